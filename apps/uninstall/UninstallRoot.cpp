#include "apps/uninstall/UninstallRoot.h"

#include "apps/uninstall/UninstallProgram.h"
#include "win/base/WinUtils.h"

TUninstallRoot::TUninstallRoot() {
  // The shell's links and folder picker want a single-threaded apartment.
  if (SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    modules_.Defer(&::CoUninitialize);
  InstallWin32BaseServices(modules_);  // code page, version information, formats
}

TUninstallRoot::~TUninstallRoot() { modules_.Clear(); }

int TUninstallRoot::Run() { return RunUninstallProgram(); }
