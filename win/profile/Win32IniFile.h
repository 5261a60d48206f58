/*
 * Declares an IIniFile that reads and writes one ini file by its UTF-8 path through the system's
 * profile functions. The path is its only state, so each read or write goes to the file anew.
 * Create returns a new instance behind the IIniFile interface, in the form the launcher settings
 * ports take.
 */
#ifndef BRIVOLAN_WIN_PROFILE_WIN32INIFILE_H_
#define BRIVOLAN_WIN_PROFILE_WIN32INIFILE_H_

#include "core/profile/IIniFile.h"

// An ini file through the system's profile functions, by its UTF-8 path.
class TWin32IniFile : public IIniFile {
public:
  explicit TWin32IniFile(std::string fileName) : fileName_(std::move(fileName)) {}
  TWin32IniFile(const TWin32IniFile&) = delete;
  TWin32IniFile& operator=(const TWin32IniFile&) = delete;

  const std::string& FileName() const override { return fileName_; }
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const override;
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;

  static std::unique_ptr<IIniFile> Create(const std::string& fileName);

private:
  std::string fileName_;
};

#endif  // BRIVOLAN_WIN_PROFILE_WIN32INIFILE_H_
