#include "win/profile/Win32IniFile.h"

#include <vector>

#include "core/base/CodePage.h"
#include "win/base/WideText.h"
#include "win/base/Win.h"

// The W calls for the file's UTF-8 path; sections, keys and values stay code-page texts,
// which the system stores in the file in the same code page as the A calls did.
std::string TWin32IniFile::ReadString(const std::string& section, const std::string& key,
                                      const std::string& def) const {
  const std::wstring file = Utf8ToWide(fileName_), s = CodePageToWide(section),
                     k = CodePageToWide(key), d = CodePageToWide(def);
  std::vector<wchar_t> buf(256);
  for (;;) {
    DWORD n = ::GetPrivateProfileStringW(s.c_str(), k.c_str(), d.c_str(), buf.data(),
                                         static_cast<DWORD>(buf.size()), file.c_str());
    // n == size - 1 means the value may have been cut short.
    if (n + 1 < buf.size()) return WideToCodePage(std::wstring_view(buf.data(), n));
    buf.resize(buf.size() * 4);
  }
}

void TWin32IniFile::WriteString(const std::string& section, const std::string& key,
                                const std::string& value) {
  if (!::WritePrivateProfileStringW(CodePageToWide(section).c_str(), CodePageToWide(key).c_str(),
                                    CodePageToWide(value).c_str(), Utf8ToWide(fileName_).c_str()))
    throw EIniFileException("Unable to write to " + PathInText(fileName_));
}

std::unique_ptr<IIniFile> TWin32IniFile::Create(const std::string& fileName) {
  return std::make_unique<TWin32IniFile>(fileName);
}
