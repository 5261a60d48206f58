#ifndef BRIVOLAN_CORE_PROFILE_INIFILE_H_
#define BRIVOLAN_CORE_PROFILE_INIFILE_H_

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
using TIniFileFactory = std::unique_ptr<IIniFile> (*)(const std::string& fileName);

// A plain-file implementation with the profile functions' rules: sections and keys
// matched without regard to ASCII case, blanks around keys and values trimmed, the
// first of duplicate keys wins, a write replaces the value in place or appends it.
class TNativeIniFile : public IIniFile {
public:
  explicit TNativeIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
  TNativeIniFile(const TNativeIniFile&) = delete;
  TNativeIniFile& operator=(const TNativeIniFile&) = delete;

  const std::string& FileName() const override { return fileName_; }
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const override;
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;

  static std::unique_ptr<IIniFile> Create(const std::string& fileName);

private:
  std::string fileName_;
};

#endif  // BRIVOLAN_CORE_PROFILE_INIFILE_H_
