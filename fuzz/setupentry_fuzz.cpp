// One setup entry's data, raw or one zlib stream, copied until its Size.
// Input: a flags byte (bit 0: compressed), the int32 Size, then the entry's bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/files/MemoryFileSystem.h"
#include "core/setup/SetupReader.h"
#include "core/setup/SetupUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  TFileData e = EmptyFileData();
  SetFileDataName(e, "entry.bin");
  SetFileDataPath(e, ".\\");
  e.Compressed = data[0] & 1;
  // Bounded so a claimed length cannot make the target slow.
  e.Size = static_cast<int32_t>(GetInt32LE(data + 1) & 0xFFFFF);
  TMemoryFileSystem fs;
  fs.PutFile("C:\\setup.exe", std::vector<uint8_t>(data + 5, data + size));
  auto in = OpenToRead(fs, "C:\\setup.exe");
  auto out = CreateToWrite(fs, "C:\\entry.bin");
  try {
    CopySetupEntry(*in, e, static_cast<int64_t>(size - 5), *out);
    if (out->Size() != e.Size) __builtin_trap();
  } catch (const EInstallException&) {
  }
  return 0;
}
