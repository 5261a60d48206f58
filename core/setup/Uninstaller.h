#ifndef BRIVOLAN_CORE_SETUP_UNINSTALLER_H_
#define BRIVOLAN_CORE_SETUP_UNINSTALLER_H_

#include <string>

#include "core/base/Exception.h"
#include "core/setup/SetupPorts.h"

// Raised by the COM unregistration.
BRIVOLAN_EXCEPTION(EUninstallException, Exception);

// Undoes an installation by replaying the journal of its folder from the last line to
// the first, then deletes the journal. A step that fails is passed over. Uses the file
// system, registry and COM ports.
class TUninstaller {
public:
  // appDir: the installation folder (the running uninstall program's folder).
  TUninstaller(const TSetupPorts& ports, const std::string& appDir);
  TUninstaller(const TUninstaller&) = delete;
  TUninstaller& operator=(const TUninstaller&) = delete;

  // Without a journal nothing happens. A journal that cannot be read or deleted raises
  // EInstallException with the underlying message.
  void Uninstall();

  void RemoveFolder(const std::string& folder);
  void RemoveFile(const std::string& fileName);
  // "root|key|name"; only HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE are touched.
  void DeleteRegValue(const std::string& argument);
  // "root|key"; never a root itself.
  void DeleteRegKey(const std::string& argument);
  // Raises EUninstallException. Only libraries inside the installation folder are
  // loaded: the journal is a file anyone may have edited.
  void UnregisterServer(const std::string& fileName);

private:
  void Undo(const std::string& line);

  TSetupPorts ports_;
  std::string appDir_;
};

#endif  // BRIVOLAN_CORE_SETUP_UNINSTALLER_H_
