/*
 * Drives the setup window through its pages, agreement, folder and done, moving forward only.
 * Install refuses a folder that is not a full path, waits for the agent program to close or for
 * the user to give up, installs, and only then records the folder and the done page. Finish uses
 * that folder to start the agent.
 */
#include "core/setup/SetupFlow.h"

#include "core/base/Utils.h"
#include "core/base/VerInfo.h"
#include "core/setup/Installer.h"
#include "core/setup/SetupWindowTexts.h"

namespace text = setup_window_text;

bool IsFullFolderPath(const std::string& text) {
  std::string t = Trim(text);
  // A drive letter, a colon and a delimiter: "c:\x" and "C:/x" pass, while "C:" and "C:x" do not;
  // OR-ing with 0x20 lowers an ASCII capital.
  if (t.size() >= 3 && t[1] == ':' && (t[2] == '\\' || t[2] == '/')) {
    char d = static_cast<char>(t[0] | 0x20);
    return d >= 'a' && d <= 'z';
  }
  // "\\server\share" and more below it.
  std::string share = windows_path::FileDrive(t);
  return share.size() > 2 && share[1] != ':' && share.back() != '\\' && share.back() != '/';
}

TSetupFlow::TSetupFlow(const TSetupPorts& ports, IAgentWindows& agents, ISetupWindowHost& host,
                       std::string ownFile)
    : ports_(ports), agents_(agents), host_(host), ownFile_(std::move(ownFile)) {}

std::string TSetupFlow::Caption(IVerInfo& version) {
  return std::string(text::kSetupCaption) + " - Version " + version.ProductVersion() + "." +
         version.ProductRevision();
}

bool TSetupFlow::CheckRequirements() {
  if (TInstaller::IsIEVersionAtLeast(*ports_.Registry, "4.71.1712.6")) return true;
  host_.ErrorBox(text::kIENeeded);
  return false;
}

std::string TSetupFlow::ProposedFolder() {
  std::string base = host_.UserProgramsFolder();
  if (base.empty()) return {};
  return IncludeTrailingDelimiter(base) + "Brivolan";
}

void TSetupFlow::Accept() {
  if (page_ == TPage::Agreement) page_ = TPage::Folder;
}

std::optional<std::string> TSetupFlow::ChangeFolder() {
  std::string s = BrowseForFolder(*ports_.Shell, text::kSelectFolder);
  if (s.empty()) return std::nullopt;
  return IncludeTrailingDelimiter(s) + "Brivolan";
}

TSetupFlow::TInstallResult TSetupFlow::Install(const std::string& folderText,
                                               ISetupProgress& progress) {
  if (page_ != TPage::Folder) return TInstallResult::Stay;
  // An empty or relative folder would install wherever the current folder happens to be.
  if (!IsFullFolderPath(folderText)) {
    host_.ErrorBox(text::kFolderNotFull);
    return TInstallResult::Stay;
  }
  // Each failed wait asks the user: Yes ends the setup, No waits again.
  while (!WaitForAgentToClose(agents_))
    if (host_.ConfirmBox(text::kAgentRunningSetup)) return TInstallResult::Close;
  std::string dir = IncludeTrailingDelimiter(folderText);
  // Should RunInstallation raise, dir_ and page_ stay as they were and the folder page remains.
  RunInstallation(ports_, ownFile_, dir, progress);
  dir_ = dir;
  page_ = TPage::Done;
  return TInstallResult::Done;
}

void TSetupFlow::Finish(bool run) {
  // An empty dir_ means Install never returned Done; a failure to start the program goes to an
  // error box instead of ending the setup.
  if (!run || dir_.empty()) return;
  try {
    host_.StartProgram(dir_ + "Agent.exe");
  } catch (const std::exception& e) {
    host_.ErrorBox(e.what());
  }
}

bool TSetupFlow::ConfirmClose() { return host_.ConfirmBox(text::kTerminateSetup); }
