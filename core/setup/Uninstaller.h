#ifndef BRIVOLAN_CORE_SETUP_UNINSTALLER_H_
#define BRIVOLAN_CORE_SETUP_UNINSTALLER_H_

#include <string>

#include "core/base/Exception.h"
#include "core/setup/InstallLayout.h"
#include "core/setup/SetupPorts.h"

// Raised by the COM unregistration.
BRIVOLAN_EXCEPTION(EUninstallException, Exception);

// Undoes an installation by replaying the journal of its folder from the last line to
// the first, then deletes the journal. A step that fails is passed over. Uses the file
// system, registry, shell (for the shortcut folders) and COM ports.
// The journal is a file anyone may have edited: a step is carried out only when it
// names the installation's own things (TInstallFootprint): files and folders inside the
// installation folder, the layout's shortcuts and their sub-folders, the uninstall
// entry, the Run value, the menu key and the bridge's class. Other steps are skipped,
// counted in Skipped(), and the rest of the journal is still replayed.
class TUninstaller {
public:
  // appDir: the installation folder (the running uninstall program's folder).
  TUninstaller(const TSetupPorts& ports, const std::string& appDir);
  TUninstaller(const TSetupPorts& ports, const std::string& appDir, TInstallLayout layout);
  TUninstaller(const TUninstaller&) = delete;
  TUninstaller& operator=(const TUninstaller&) = delete;

  // Without a journal nothing happens. A journal that cannot be read or deleted raises
  // EInstallException with the underlying message.
  void Uninstall();

  void RemoveFolder(const std::string& folder);
  void RemoveFile(const std::string& fileName);
  // "root|key|name".
  void DeleteRegValue(const std::string& argument);
  // "root|key".
  void DeleteRegKey(const std::string& argument);
  // Raises EUninstallException. Only libraries inside the installation folder are loaded.
  void UnregisterServer(const std::string& fileName);

  // The steps refused so far because they named something not the installation's own
  // (or could not be read as a path or key).
  int Skipped() const { return skipped_; }

private:
  void Undo(const std::string& line);

  TSetupPorts ports_;
  std::string appDir_;
  TInstallFootprint own_;
  int skipped_ = 0;
};

#endif  // BRIVOLAN_CORE_SETUP_UNINSTALLER_H_
