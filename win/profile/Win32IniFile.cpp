#include "win/profile/Win32IniFile.h"

#include <vector>

#include "win/base/Win.h"

std::string TWin32IniFile::ReadString(const std::string& section, const std::string& key,
                                      const std::string& def) const {
  std::vector<char> buf(256);
  for (;;) {
    DWORD n = ::GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buf.data(),
                                         static_cast<DWORD>(buf.size()), fileName_.c_str());
    // n == size - 1 means the value may have been cut short.
    if (n + 1 < buf.size()) return std::string(buf.data(), n);
    buf.resize(buf.size() * 4);
  }
}

void TWin32IniFile::WriteString(const std::string& section, const std::string& key,
                                const std::string& value) {
  if (!::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), fileName_.c_str()))
    throw EIniFileException("Unable to write to " + fileName_);
}

std::unique_ptr<IIniFile> TWin32IniFile::Create(const std::string& fileName) {
  return std::make_unique<TWin32IniFile>(fileName);
}
