#ifndef BRIVOLAN_CORE_SETUP_SETUPSTRUCTS_H_
#define BRIVOLAN_CORE_SETUP_SETUPSTRUCTS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One directory record of a setup file, exactly as stored (137 bytes, no padding).
// Name and Path are short strings: a length byte and 63 bytes of code-page text.
#pragma pack(push, 1)
struct TFileData {
  uint8_t NameLength;
  char Name[63];
  uint8_t PathLength;
  char Path[63];
  uint8_t Compressed;  // bit 0: the entry is one zlib stream
  int32_t Offset;      // first byte of the entry, from the start of the setup file
  int32_t Size;        // length of the installed file
};
#pragma pack(pop)
static_assert(sizeof(TFileData) == 137, "TFileData is a 137-byte record");

using TFileDataDynArray = std::vector<TFileData>;

// The last four bytes of every setup file: "[L=.".
inline constexpr uint32_t BundleSignature = 0x2E3D4C5B;
inline constexpr size_t kFileDataSize = sizeof(TFileData);
// Count and signature behind the directory.
inline constexpr size_t kBundleTailSize = 8;
// The most entries an installer accepts.
inline constexpr int32_t kMaxSetupEntries = 20000;

// A zeroed record.
TFileData EmptyFileData();
// The texts of a record (a length byte above 63 is read as 63).
std::string FileDataName(const TFileData& d);
std::string FileDataPath(const TFileData& d);
// Stores a text cut to its first 63 characters; the bytes behind it stay zero.
void SetFileDataName(TFileData& d, std::string_view name);
void SetFileDataPath(TFileData& d, std::string_view path);

// Little-endian record bytes whatever the host's byte order.
void EncodeFileData(const TFileData& d, uint8_t out[kFileDataSize]);
TFileData DecodeFileData(const uint8_t in[kFileDataSize]);

void PutInt32LE(uint8_t* p, uint32_t v);
uint32_t GetInt32LE(const uint8_t* p);

#endif  // BRIVOLAN_CORE_SETUP_SETUPSTRUCTS_H_
