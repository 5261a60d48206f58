#include "win/setup/Win32SetupWindowHost.h"

#include <shlobj.h>

#include "core/base/Exception.h"
#include "core/base/Utils.h"
#include "win/base/WinUtils.h"
#include "win/ui/Application.h"
#include "win/ui/MessageBoxes.h"

void TWin32SetupWindowHost::ErrorBox(const std::string& text) { ::ErrorBox(text, owner_); }

bool TWin32SetupWindowHost::ConfirmBox(const std::string& text) { return ConfirmationBox(text, owner_); }

void TWin32SetupWindowHost::ShowMessage(const std::string& text) {
  ::MessageBoxA(owner_, text.c_str(), TApplication::Instance().Title().c_str(), MB_OK);
}

void TWin32SetupWindowHost::InformationBox(const std::string& text, const std::string& caption) {
  ::MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

std::string TWin32SetupWindowHost::UserProgramsFolder() {
  std::string result;
  PWSTR path = nullptr;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_UserProgramFiles, KF_FLAG_CREATE, nullptr, &path)) && path) {
    int n = ::WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
    if (n > 1) {
      result.resize(static_cast<size_t>(n));
      ::WideCharToMultiByte(CP_ACP, 0, path, -1, result.data(), n, nullptr, nullptr);
      result.resize(static_cast<size_t>(n - 1));
    }
  }
  ::CoTaskMemFree(path);
  if (!result.empty()) return result;
  // Systems without that known folder keep per-user programs in the same place.
  char local[MAX_PATH] = {};
  if (SUCCEEDED(::SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local)) && *local)
    return std::string(local) + "\\Programs";
  return {};
}

void TWin32SetupWindowHost::StartProgram(const std::string& fileName) {
  std::string folder = ExtractFilePath(fileName);
  auto r = reinterpret_cast<INT_PTR>(::ShellExecuteA(nullptr, nullptr, fileName.c_str(), nullptr,
                                                     folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL));
  if (r <= 32) throw Exception(SystemErrorMessage(::GetLastError()));
}
