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
// and appended to; one written in the code page is first rewritten whole in UTF-8, as
// the lines added to it are). Each line goes into the journal before the change it records is
// made, so an installation ended at any moment leaves a journal that covers what it
// made; only the target folder and its missing parents come before the journal can
// exist. Runs on one thread; the ports must outlive it.
class TInstaller {
public:
  // Opens the setup file (sourceFile: the running program's own file) and the journal,
  // and adds the header line, which goes into the file with the first change.
  // targetDir is kept as passed (normally with its "\"). Raises the file system's
  // Exception when the setup file cannot be opened.
  TInstaller(const TSetupPorts& ports, const std::string& sourceFile, const std::string& targetDir);
  // Writes what is left of the journal and closes it; a failure there is lost.
  ~TInstaller();
  TInstaller(const TInstaller&) = delete;
  TInstaller& operator=(const TInstaller&) = delete;

  // The signature, the directory as the writer lays it out and every entry's data
  // (inflated to exactly its Size with a good checksum, ending where the next entry
  // begins), read without writing anything; raises as Install would.
  TSetupDirectory Verify();
  // From now on Verify also requires the entries a Brivolan installation needs
  // (FindInstallationEntries), with a brain whose profile names the packed character.
  void RequireInstallationEntries() { requireEntries_ = true; }
  // Verifies the whole setup file, then makes the target folder and installs every
  // entry in order, the bar's position set before each. Folders made before the journal
  // could be written are removed again when the installation fails there.
  void Install(ISetupProgress& progress);
  void CreateShortcut(int folder, const std::string& target, const std::string& arguments,
                      const std::string& linkName, const std::string& subFolder);
  // The uninstall entry under HKEY_CURRENT_USER: installations are per user.
  void RegisterUninstall(const std::string& displayName, const std::string& uninstallString);
  // The Run value: agentExe in quotes, then " -hidden".
  void RegisterAutoRun(const std::string& agentExe);
  void AddIEMenuExtension(const std::string& menuText, const std::string& scriptFile,
                          uint32_t contexts);
  // Raises Exception (not EInstallException) when the server does not register.
  void RegisterServer(const std::string& fileName);
  // Writes the lines not yet in the journal and closes it; raises the file system's
  // Exception.
  void SaveJournal();
  // A line of this installation is in the journal file: it may have changed something.
  bool Started() const { return written_ > loaded_; }

  void ReadSignature();
  TSetupDirectory ReadDirectory();
  void InstallFile(const TFileData& entry, int64_t dataEnd);
  bool ForceFolder(const std::string& folder);
  // Keys it creates are journalled with their missing parents, top first.
  void WriteRegString(uint32_t root, const std::string& key, const std::string& name,
                      const std::string& value, bool canCreate);
  // Puts the line into the journal file; raises when it cannot, and the change it
  // records must then not be made.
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
  // Writes the lines not yet in the file, once the target folder exists.
  void WriteJournal();
  // Opens the journal behind its last line; what must precede the first new line (the
  // UTF-8 mark of a new journal, a missing line break).
  std::string OpenJournal();
  // Rewrites a journal of the code page in UTF-8 behind the mark, through a copy.
  void ConvertJournal();
  void LogMissingParents(uint32_t root, const std::string& key);
  void RemoveUnjournalledFolders();

  TSetupPorts ports_;
  std::unique_ptr<TFileCursor> source_;
  std::unique_ptr<TFileCursor> journal_;
  std::string targetDir_;
  std::vector<std::string> log_;
  bool journalExisted_ = false;
  size_t loaded_ = 0;   // lines the journal held before
  size_t written_ = 0;  // lines of log_ in the file
  bool replaceBrains_ = false;
  bool requireEntries_ = false;
};

// A path as one argument of a command line: in double quotes.
std::string QuotedPath(const std::string& path);

// The setup window's installation into dir (with its trailing "\"): the entries (those a
// Brivolan installation needs, checked before anything is written), the desktop and
// Programs-menu shortcuts, the uninstall entry, the Run value, the context menu entry
// and the bridge's registration, in that order. A failure after something
// was made raises EInstallException with the failure's message followed by where the
// program was partly installed and how to remove it; the journal covers what was made.
void RunInstallation(const TSetupPorts& ports, const std::string& sourceFile,
                     const std::string& dir, ISetupProgress& progress);

// HKEY_LOCAL_MACHINE Key's "ProgramFilesDir" (or else "ProgramFilesPath"); empty on any failure.
std::string ReadProgramFilesDir(ISetupRegistry& registry, const std::string& key);
// The Program Files folder from the registry, else "%SystemDrive%\Program Files", expanded.
std::string GetProgramFilesDir(ISetupRegistry& registry, ISetupShell& shell);
std::string BrowseForFolder(ISetupShell& shell, const std::string& title,
                            unsigned flags = kBifReturnOnlyFsDirs);

#endif  // BRIVOLAN_CORE_SETUP_INSTALLER_H_
