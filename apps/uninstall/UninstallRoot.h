#ifndef BRIVOLAN_APPS_UNINSTALL_UNINSTALLROOT_H_
#define BRIVOLAN_APPS_UNINSTALL_UNINSTALLROOT_H_

#include "core/base/PortScope.h"
#include "core/setup/SetupPorts.h"
#include "win/setup/SetupPortsWin.h"

// The uninstall program's composition root: the base services and the setup's ports,
// built once at start-up and torn down in reverse. The setup and uninstall windows
// get the ports by constructor (Ports()).
class TUninstallRoot {
public:
  TUninstallRoot();
  ~TUninstallRoot();
  TUninstallRoot(const TUninstallRoot&) = delete;
  TUninstallRoot& operator=(const TUninstallRoot&) = delete;

  TSetupPorts Ports();
  // Runs the program to its end; returns its exit code.
  int Run();

private:
  TPortScope modules_;
  TWin32SetupSystem system_;
};

#endif  // BRIVOLAN_APPS_UNINSTALL_UNINSTALLROOT_H_
