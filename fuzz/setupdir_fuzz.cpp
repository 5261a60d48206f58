// The installer's reading of a setup file's tail and directory, and the entries' data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/files/MemoryFileSystem.h"
#include "core/files/NullStream.h"
#include "core/setup/SetupReader.h"
#include "core/setup/SetupUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryFileSystem fs;
  fs.PutFile("C:\\setup.exe", std::vector<uint8_t>(data, data + size));
  auto f = OpenToRead(fs, "C:\\setup.exe");
  try {
    ReadSetupSignature(*f);
    TSetupDirectory dir = ReadSetupDirectory(*f);
    for (size_t i = 0; i < dir.Entries.size(); ++i) {
      const TFileData& e = dir.Entries[i];
      TFileCursor sink(std::make_unique<TNullStream>());  // counts what the entry inflates to
      try {
        CopySetupEntry(*f, e, SetupEntryEnd(dir, i), sink);
        if (sink.Size() != e.Size) __builtin_trap();
      } catch (const EInstallException&) {
      }
    }
  } catch (const EInstallException&) {
  }
  return 0;
}
