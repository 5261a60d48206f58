// The installer's reading of a setup file's tail and directory, and the entries' data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/setup/MemFileSystem.h"
#include "core/setup/SetupReader.h"
#include "core/setup/SetupUtils.h"

namespace {
// Swallows what an entry inflates to, counting it.
class TSink : public ISetupFile {
public:
  int64_t Size() override { return size_; }
  int64_t Position() override { return size_; }
  void Seek(int64_t) override {}
  size_t Read(void*, size_t) override { return 0; }
  void Write(const void*, size_t n) override { size_ += static_cast<int64_t>(n); }
  void Close() override {}
  int64_t size_ = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemFileSystem fs;
  fs.PutFile("C:\\setup.exe", std::vector<uint8_t>(data, data + size));
  auto f = fs.OpenRead("C:\\setup.exe");
  try {
    ReadSetupSignature(*f);
    TSetupDirectory dir = ReadSetupDirectory(*f);
    for (size_t i = 0; i < dir.Entries.size(); ++i) {
      const TFileData& e = dir.Entries[i];
      TSink sink;
      try {
        CopySetupEntry(*f, e, SetupEntryEnd(dir, i), sink);
        if (sink.size_ != e.Size) __builtin_trap();
      } catch (const EInstallException&) {
      }
    }
  } catch (const EInstallException&) {
  }
  return 0;
}
