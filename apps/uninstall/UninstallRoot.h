#ifndef BRIVOLAN_APPS_UNINSTALL_UNINSTALLROOT_H_
#define BRIVOLAN_APPS_UNINSTALL_UNINSTALLROOT_H_

#include "core/base/PortScope.h"

// The uninstall program's composition root: COM and the base services, built once at
// start-up and torn down in reverse. Run builds the setup's ports and hands them to the
// setup or uninstall window by constructor (UninstallProgram).
class TUninstallRoot {
public:
  TUninstallRoot();
  ~TUninstallRoot();
  TUninstallRoot(const TUninstallRoot&) = delete;
  TUninstallRoot& operator=(const TUninstallRoot&) = delete;

  // Runs the program to its end; returns its exit code.
  int Run();

private:
  TPortScope modules_;
};

#endif  // BRIVOLAN_APPS_UNINSTALL_UNINSTALLROOT_H_
