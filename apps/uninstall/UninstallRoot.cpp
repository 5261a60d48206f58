#include "apps/uninstall/UninstallRoot.h"

#include "win/base/WinUtils.h"
#include "win/db/Win32FileSystem.h"
#include "win/ui/Application.h"

TUninstallRoot::TUninstallRoot() {
  // COM for the shell's links and folders and the servers it registers.
  if (SUCCEEDED(::OleInitialize(nullptr))) modules_.Defer(&::OleUninitialize);
  InstallWin32FileSystem(modules_);
  InstallWin32BaseServices(modules_);  // code page, version information, folders, formats
}

TUninstallRoot::~TUninstallRoot() { modules_.Clear(); }

TSetupPorts TUninstallRoot::Ports() { return system_.Ports(); }

int TUninstallRoot::Run() {
  TApplication::Instance().Initialize();
  // The setup and uninstall windows join here.
  return 0;
}
