#ifndef BRIVOLAN_CORE_PROFILE_NATIVEINIFILE_H_
#define BRIVOLAN_CORE_PROFILE_NATIVEINIFILE_H_

#include <memory>
#include <string>

#include "core/files/IFileSystem.h"
#include "core/profile/IIniFile.h"

// A plain-file implementation with the profile functions' rules: sections and keys
// matched without regard to ASCII case, blanks around keys and values trimmed, the
// first of duplicate keys wins, a write replaces the value in place or appends it.
class TNativeIniFile : public IIniFile {
public:
  TNativeIniFile(std::shared_ptr<IFileSystem> files, std::string fileName)
      : files_(std::move(files)), fileName_(std::move(fileName)) {}
  TNativeIniFile(const TNativeIniFile&) = delete;
  TNativeIniFile& operator=(const TNativeIniFile&) = delete;

  const std::string& FileName() const override { return fileName_; }
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const override;
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;

  // Makes ini objects of files of that file system.
  static TIniFileFactory Factory(std::shared_ptr<IFileSystem> files);

private:
  std::shared_ptr<IFileSystem> files_;
  std::string fileName_;
};

#endif  // BRIVOLAN_CORE_PROFILE_NATIVEINIFILE_H_
