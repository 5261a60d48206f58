#ifndef BRIVOLAN_CORE_SETUP_SETUPFLOW_H_
#define BRIVOLAN_CORE_SETUP_SETUPFLOW_H_

#include <optional>
#include <string>

#include "core/setup/IAgentWindows.h"
#include "core/setup/ISetupWindowHost.h"
#include "core/setup/SetupPorts.h"

class IVerInfo;

// The setup window's logic: the requirement check, the agreement, the target folder,
// the installation and the done page. Installs for the current user only: the proposed
// folder is the per-user programs folder + "Brivolan". User-interface thread only; the
// ports must outlive it.
class TSetupFlow {
public:
  enum class TPage { Agreement, Folder, Done };
  enum class TInstallResult {
    Stay,   // nothing installed; the page stays as it is
    Close,  // the user chose to end the setup
    Done,   // installed; the done page follows
  };

  // ownFile: the running setup file, which carries what it installs.
  TSetupFlow(const TSetupPorts& ports, IAgentWindows& agents, ISetupWindowHost& host,
             std::string ownFile);
  TSetupFlow(const TSetupFlow&) = delete;
  TSetupFlow& operator=(const TSetupFlow&) = delete;

  // "Brivolan Installer  - Version " + product version + "." + revision.
  static std::string Caption(IVerInfo& version);
  // False after an error box when the system lacks what Brivolan needs; the program
  // then ends. The character control is part of Agent.exe and needs no check.
  bool CheckRequirements();
  std::string ProposedFolder();

  TPage Page() const { return page_; }
  // The licence is accepted; there is no way back.
  void Accept();
  bool InstallEnabled() const { return page_ == TPage::Folder; }
  // The folder picker; the chosen folder + "\Brivolan", or nothing when cancelled.
  std::optional<std::string> ChangeFolder();

  // Asks a running agent program to end, then installs into the folder typed. A folder
  // that is empty or no full path is refused with an error box before anything else.
  // Failures of the installation raise; what was installed is in the journal.
  TInstallResult Install(const std::string& folderText, ISetupProgress& progress);
  // The installed folder with its "\", once Install returned Done.
  const std::string& InstalledDir() const { return dir_; }
  // Starts the installed Agent.exe by its full path when run is set.
  void Finish(bool run);
  // The closing question; true when the setup may end.
  bool ConfirmClose();

private:
  TSetupPorts ports_;
  IAgentWindows& agents_;
  ISetupWindowHost& host_;
  std::string ownFile_;
  std::string dir_;
  TPage page_ = TPage::Agreement;
};

// A folder an installation can go to: a drive letter with its root ("C:\...") or a share
// ("\\server\share\..."), after trimming.
bool IsFullFolderPath(const std::string& text);

#endif  // BRIVOLAN_CORE_SETUP_SETUPFLOW_H_
