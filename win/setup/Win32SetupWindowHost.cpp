/*
 * Implements the setup's window host over message boxes and the shell. Boxes are owned by the
 * window set through SetOwner. ShowMessage takes its caption from the title set through SetTitle,
 * while InformationBox has no owner and takes the caption it is given.
 */
#include "win/setup/Win32SetupWindowHost.h"

#include <shlobj.h>

#include "core/base/Exception.h"
#include "core/base/Utils.h"
#include "win/base/WidePaths.h"
#include "win/base/WideText.h"
#include "win/base/WinUtils.h"
#include "win/ui/MessageBoxes.h"

void TWin32SetupWindowHost::ErrorBox(const std::string& text) { ::ErrorBox(text, owner_); }

bool TWin32SetupWindowHost::ConfirmBox(const std::string& text) {
  return ConfirmationBox(text, owner_);
}

void TWin32SetupWindowHost::ShowMessage(const std::string& text) {
  ::MessageBoxW(owner_, TextToWide(text).c_str(), TextToWide(title_).c_str(), MB_OK);
}

void TWin32SetupWindowHost::InformationBox(const std::string& text, const std::string& caption) {
  ::MessageBoxW(nullptr, TextToWide(text).c_str(), TextToWide(caption).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

std::string TWin32SetupWindowHost::UserProgramsFolder() {
  std::string result = KnownFolderPath(FOLDERID_UserProgramFiles, KF_FLAG_CREATE);
  // Falls back only when the known folder gives an empty path, so a local app-data folder <local>
  // gives <local>\Programs. If both lookups are empty, the result is empty.
  if (!result.empty()) return result;
  // Systems without that known folder keep per-user programs in the same place.
  std::string local = ShellFolderPath(CSIDL_LOCAL_APPDATA);
  return local.empty() ? std::string() : local + "\\Programs";
}

void TWin32SetupWindowHost::StartProgram(const std::string& fileName) {
  // The program is started in its own folder. A bare file name has no folder, so the current one
  // is used.
  const std::wstring file = Utf8ToWide(fileName), folder = Utf8ToWide(ExtractFilePath(fileName));
  auto r = reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, nullptr, file.c_str(), nullptr,
                                                     folder.empty() ? nullptr : folder.c_str(),
                                                     SW_SHOWNORMAL));
  // ShellExecuteW reports failure with a value of 32 or less, and the thread's last error then
  // supplies the message.
  if (r <= 32) throw Exception(SystemErrorMessage(::GetLastError()));
}
