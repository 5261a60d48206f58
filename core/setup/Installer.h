#ifndef BRIVOLAN_CORE_SETUP_INSTALLER_H_
#define BRIVOLAN_CORE_SETUP_INSTALLER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/setup/InstallLayout.h"
#include "core/setup/SetupPorts.h"
#include "core/setup/SetupReader.h"
#include "core/setup/SetupUtils.h"

// The Microsoft Agent 2.0 control's class.
inline constexpr TGUID kAgentControlCLSID = MakeGUID("{D45FD31B-5C6E-11D1-9EC1-00C04FD7081F}");

// Installs the entries of a setup file into a target folder, makes shortcuts, registry
// values, the browser's context-menu entry and COM registrations, and records every
// change in the journal "install.log" of the target folder (an existing journal is kept
// and appended to). Runs on one thread; the ports must outlive it.
class TInstaller {
public:
  // Opens the setup file (sourceFile: the running program's own file) and the journal,
  // and adds the header line. targetDir is kept as passed (normally with its "\").
  // Raises the file system's Exception when the setup file cannot be opened.
  TInstaller(const TSetupPorts& ports, const std::string& sourceFile, const std::string& targetDir);
  // Saves the journal unless SaveJournal already did; a failure there is lost. When the
  // target folder was never made nothing was installed into it, and nothing is saved.
  ~TInstaller();
  TInstaller(const TInstaller&) = delete;
  TInstaller& operator=(const TInstaller&) = delete;

  // Checks the signature and the whole directory before writing anything, then
  // installs every entry in order, the bar's position set before each.
  void Install(ISetupProgress& progress);
  void CreateShortcut(int folder, const std::string& target, const std::string& arguments,
                      const std::string& linkName, const std::string& subFolder);
  // The uninstall entry under HKEY_CURRENT_USER: installations are per user.
  void RegisterUninstall(const std::string& displayName, const std::string& uninstallString);
  void RegisterAutoRun(const std::string& agentExe);
  void AddIEMenuExtension(const std::string& menuText, const std::string& scriptFile, uint32_t contexts);
  // Raises Exception (not EInstallException) when the server does not register.
  void RegisterServer(const std::string& fileName);
  // Writes the journal now; raises the file system's Exception.
  void SaveJournal();

  void ReadSignature();
  TSetupDirectory ReadDirectory();
  void InstallFile(const TFileData& entry, int64_t dataEnd);
  bool ForceFolder(const std::string& folder);
  void WriteRegString(uint32_t root, const std::string& key, const std::string& name, const std::string& value,
                      bool canCreate);
  void Log(const std::string& action, const std::string& argument);
  void LogHeader(const std::string& text);

  const std::vector<std::string>& Journal() const { return log_; }
  const std::string& TargetDir() const { return targetDir_; }

  // The sign of the installed Internet Explorer version minus required.
  static int CompareIEVersion(ISetupRegistry& registry, const std::string& required);
  static bool IsIEVersionAtLeast(ISetupRegistry& registry, const std::string& required);
  static bool IsMSAgentInstalled(ISetupComServer& com);

private:
  std::string JournalFile() const;

  TSetupPorts ports_;
  std::unique_ptr<ISetupFile> source_;
  std::string targetDir_;
  std::vector<std::string> log_;
  bool replaceBrains_ = false;
  bool dirty_ = false;
};

// The setup window's installation into dir (with its trailing "\"): the entries, the
// desktop and Programs-menu shortcuts, the uninstall entry, the Run value, the context
// menu entry and the bridge's registration, in that order; the journal is saved even
// after a failure, whose exception then propagates.
void RunInstallation(const TSetupPorts& ports, const std::string& sourceFile, const std::string& dir,
                     ISetupProgress& progress);

// HKEY_LOCAL_MACHINE Key's "ProgramFilesDir" (or else "ProgramFilesPath"); empty on any failure.
std::string ReadProgramFilesDir(ISetupRegistry& registry, const std::string& key);
// The Program Files folder from the registry, else "%SystemDrive%\Program Files", expanded.
std::string GetProgramFilesDir(ISetupRegistry& registry, ISetupShell& shell);
std::string BrowseForFolder(ISetupShell& shell, const std::string& title, unsigned flags = kBifReturnOnlyFsDirs);

#endif  // BRIVOLAN_CORE_SETUP_INSTALLER_H_
