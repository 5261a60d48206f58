#ifndef BRIVOLAN_CORE_PROFILE_IINIFILE_H_
#define BRIVOLAN_CORE_PROFILE_IINIFILE_H_

#include <functional>
#include <memory>
#include <string>

#include "core/base/Exception.h"

// The class library's error of a failed ini-file write ("Unable to write to %s").
BRIVOLAN_EXCEPTION(EIniFileException, Exception);

// One ini file, every call going to the file at once (nothing is cached), so another
// program's change is seen at the next read. The file is made by the first write.
class IIniFile {
public:
  virtual ~IIniFile() = default;
  virtual const std::string& FileName() const = 0;
  // The key's value, or def when the file, the section or the key is missing.
  virtual std::string ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const = 0;
  // Raises EIniFileException when the file cannot be written.
  virtual void WriteString(const std::string& section, const std::string& key,
                           const std::string& value) = 0;
};

// Makes the ini object of a file: the system's profile functions on Windows.
using TIniFileFactory = std::function<std::unique_ptr<IIniFile>(const std::string& fileName)>;

#endif  // BRIVOLAN_CORE_PROFILE_IINIFILE_H_
