#include "win/base/WinUtils.h"
#include "win/setup/Win32SetupPorts.h"

#include <vector>

#include "core/base/Exception.h"
#include "win/base/ComPtr.h"

namespace {

std::wstring Wide(const std::string& s) {
  int n = ::MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
  std::wstring w(n > 0 ? n : 1, L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w.data(), n);
  w.resize(w.size() - 1);
  return w;
}

void CheckHr(HRESULT hr, const std::string& what) {
  if (FAILED(hr)) throw Exception(what + ": " + SystemErrorMessage(static_cast<DWORD>(hr)));
}

}  // namespace

std::string TWin32SetupShell::SpecialFolderPath(int csidl) {
  char buf[MAX_PATH] = {};  // the size the API demands
  if (!::SHGetSpecialFolderPathA(nullptr, buf, csidl, FALSE)) return {};
  return buf;
}

void TWin32SetupShell::SaveLink(const TShellLink& link, const std::string& linkFile) {
  std::string what = "Couldn't save shortcut \"" + linkFile + "\"";
  TComPtr<IShellLinkA> sl;
  CheckHr(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, sl.PutVoid()), what);
  CheckHr(sl->SetPath(link.Target.c_str()), what);
  CheckHr(sl->SetArguments(link.Arguments.c_str()), what);
  CheckHr(sl->SetWorkingDirectory(link.WorkingDir.c_str()), what);
  TComPtr<IPersistFile> pf;
  CheckHr(sl->QueryInterface(IID_IPersistFile, pf.PutVoid()), what);
  CheckHr(pf->Save(Wide(linkFile).c_str(), FALSE), what);
}

std::string TWin32SetupShell::BrowseForFolder(const std::string& title, unsigned flags) {
  BROWSEINFOA bi{};
  bi.hwndOwner = owner_;
  bi.lpszTitle = title.c_str();
  bi.ulFlags = flags;
  LPITEMIDLIST pidl = ::SHBrowseForFolderA(&bi);
  if (!pidl) return {};
  char buf[MAX_PATH] = {};
  BOOL ok = ::SHGetPathFromIDListA(pidl, buf);
  ::CoTaskMemFree(pidl);
  return ok ? std::string(buf) : std::string();
}

std::string TWin32SetupShell::ExpandEnvironment(const std::string& s) {
  DWORD n = ::ExpandEnvironmentStringsA(s.c_str(), nullptr, 0);
  if (n == 0) return s;
  std::string r(n, '\0');
  n = ::ExpandEnvironmentStringsA(s.c_str(), r.data(), n);
  r.resize(n > 0 ? n - 1 : 0);
  return r;
}

// Every 64-bit Windows is of the NT family.
bool TWin32SetupShell::IsWindowsNT() { return true; }

std::string TWin32SetupShell::NowText() {
  SYSTEMTIME t;
  ::GetLocalTime(&t);
  auto format = [&](bool date) {
    int n = date ? ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, nullptr, 0)
                 : ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &t, nullptr, nullptr, 0);
    std::string s(n > 0 ? n : 1, '\0');
    if (n > 0) {
      if (date)
        ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, s.data(), n);
      else
        ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &t, nullptr, s.data(), n);
    }
    s.resize(s.size() - 1);
    return s;
  };
  return format(true) + " " + format(false);
}
