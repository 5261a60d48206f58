#ifndef BRIVOLAN_CORE_BASE_VERINFO_H_
#define BRIVOLAN_CORE_BASE_VERINFO_H_

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/Guid.h"

// The thirteen words of VS_FIXEDFILEINFO, in its field order.
using TFixedFileInfo = std::array<uint32_t, 13>;

// String values of the running program's own version resource. Every call reads the
// resource afresh; a missing resource or value gives an empty text.
class IVerInfo {
public:
  static constexpr TGUID IID = MakeGUID("{4E3A6174-F6EB-4AE7-BCD5-E82D297D7604}");
  virtual ~IVerInfo() = default;

  std::string CompanyName() { return GetValue("CompanyName"); }
  std::string FileDescription() { return GetValue("FileDescription"); }
  std::string FileVersion() { return GetValue("FileVersion"); }
  std::string InternalName() { return GetValue("InternalName"); }
  std::string LegalCopyright() { return GetValue("LegalCopyright"); }
  std::string LegalTradeMarks() { return GetValue("LegalTradeMarks"); }
  std::string OriginalFileName() { return GetValue("OriginalFileName"); }
  std::string ProductName() { return GetValue("ProductName"); }
  std::string ProductHomepage() { return GetValue("ProductHomepage"); }
  std::string ProductVersion() { return GetValue("ProductVersion"); }
  // "ProductRevision" reduced to the revision number ("$Revision: 46 $" gives "46").
  std::string ProductRevision();
  std::string Comments() { return GetValue("Comments"); }
  // All zero when the executable has no version resource.
  virtual TFixedFileInfo FixedFileInfo() = 0;
  // The string value named key of the first string table.
  virtual std::string GetValue(const std::string& key) = 0;
};

// Decoded header of one block of a version resource.
struct TVerInfoHeader {
  uint16_t Length = 0;
  uint16_t ValueLength = 0;
  uint16_t ValueType = 0;
  std::string Key;
};

// What the walk over a version resource's bytes finds: the fixed file information of
// a "VS_VERSION_INFO" root, and the language and code page of the first string table.
struct TVerResourceInfo {
  TFixedFileInfo Fixed{};
  uint16_t Language = 0;
  uint16_t CodePage = 0;
};

// Walks the bytes GetFileVersionInfo returns. Never reads outside them: a block that
// runs past the end leaves the remaining results zero.
TVerResourceInfo ParseVersionResource(const void* data, size_t size);

// The sub-block for VerQueryValue: "\StringFileInfo\" + language + code page as
// upper-case hexadecimal digits + "\" + key.
std::string VersionValuePath(const TVerResourceInfo& info, std::string_view key);

// Removes every "$", keeps what follows the first blank and trims both ends.
std::string ReduceProductRevision(std::string_view value);

// CreateVerInfo returns a new IVerInfo for the running executable at each call. The
// Windows programs install the system's implementation; until then it reads nothing.
std::shared_ptr<IVerInfo> CreateVerInfo();
using TVerInfoFactory = std::function<std::shared_ptr<IVerInfo>()>;
TVerInfoFactory SetVerInfoFactory(TVerInfoFactory factory);

#endif  // BRIVOLAN_CORE_BASE_VERINFO_H_
