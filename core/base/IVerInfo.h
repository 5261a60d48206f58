#ifndef BRIVOLAN_CORE_BASE_IVERINFO_H_
#define BRIVOLAN_CORE_BASE_IVERINFO_H_

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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

// CreateVerInfo returns a new IVerInfo for the running executable at each call. The
// Windows programs install the system's implementation; until then it reads nothing.
std::shared_ptr<IVerInfo> CreateVerInfo();
using TVerInfoFactory = std::function<std::shared_ptr<IVerInfo>()>;
TVerInfoFactory SetVerInfoFactory(TVerInfoFactory factory);

#endif  // BRIVOLAN_CORE_BASE_IVERINFO_H_
