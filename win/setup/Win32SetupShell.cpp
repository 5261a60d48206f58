/*
 * Implements the shell port, with UTF-8 text in and out: special folders, shortcuts, the folder
 * picker, environment expansion and the local date and time as text. SaveLink throws an Exception
 * naming the shortcut when any COM step fails. SpecialFolderPath and BrowseForFolder return an
 * empty string on failure, and ExpandEnvironment returns its input unchanged.
 */
#include "win/base/WinUtils.h"
#include "win/setup/Win32SetupPorts.h"

#include <vector>

#include "core/base/CodePage.h"
#include "core/base/Exception.h"
#include "win/base/ComPtr.h"
#include "win/base/WideText.h"
#include "win/ui/Dialogs.h"

namespace {

void CheckHr(HRESULT hr, const std::string& what) {
  if (FAILED(hr)) throw Exception(what + ": " + SystemErrorMessage(static_cast<DWORD>(hr)));
}

}  // namespace

std::string TWin32SetupShell::SpecialFolderPath(int csidl) {
  wchar_t buf[MAX_PATH] = {};  // the size the API demands
  // The create flag is FALSE, so a folder that does not exist gives an empty string.
  if (!::SHGetSpecialFolderPathW(nullptr, buf, csidl, FALSE)) return {};
  return WideToUtf8(buf);
}

void TWin32SetupShell::SaveLink(const TShellLink& link, const std::string& linkFile) {
  std::string what = "Couldn't save shortcut \"" + PathInText(linkFile) + "\"";
  TComPtr<IShellLinkW> sl;
  CheckHr(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                             sl.PutVoid()),
          what);
  CheckHr(sl->SetPath(Utf8ToWide(link.Target).c_str()), what);
  CheckHr(sl->SetArguments(Utf8ToWide(link.Arguments).c_str()), what);
  CheckHr(sl->SetWorkingDirectory(Utf8ToWide(link.WorkingDir).c_str()), what);
  TComPtr<IPersistFile> pf;
  CheckHr(sl->QueryInterface(IID_IPersistFile, pf.PutVoid()), what);
  CheckHr(pf->Save(Utf8ToWide(linkFile).c_str(), FALSE), what);
}

std::string TWin32SetupShell::BrowseForFolder(const std::string& title, unsigned flags) {
  return ::BrowseForFolder(owner_, title, flags).value_or("");
}

std::string TWin32SetupShell::ExpandEnvironment(const std::string& s) {
  const std::wstring w = Utf8ToWide(s);
  // The first call returns the needed length, including the null. If it fails, the input is
  // returned unchanged.
  DWORD n = ::ExpandEnvironmentStringsW(w.c_str(), nullptr, 0);
  if (n == 0) return s;
  std::wstring r(n, L'\0');
  n = ::ExpandEnvironmentStringsW(w.c_str(), r.data(), n);
  // Drops the terminating null that n counts: x expands with n = 2 and keeps 1 character.
  r.resize(n > 0 ? n - 1 : 0);
  return WideToUtf8(r);
}

// Every 64-bit Windows is of the NT family.
bool TWin32SetupShell::IsWindowsNT() { return true; }

std::string TWin32SetupShell::NowText() {
  SYSTEMTIME t;
  ::GetLocalTime(&t);
  // Each part is measured first and then written. When the measured size is zero, the buffer is a
  // single null, so that part comes back empty.
  auto format = [&](bool date) {
    int n = date ? ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, nullptr, 0)
                 : ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, nullptr, nullptr, 0);
    std::wstring s(n > 0 ? n : 1, L'\0');
    if (n > 0) {
      if (date)
        ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, s.data(), n);
      else
        ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, nullptr, s.data(), n);
    }
    s.resize(s.size() - 1);
    return WideToUtf8(s);
  };
  // The short date, a space, then the time, both in the user's locale.
  return format(true) + " " + format(false);
}
