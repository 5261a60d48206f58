#ifndef BRIVOLAN_CORE_SETUP_SETUPPORTS_H_
#define BRIVOLAN_CORE_SETUP_SETUPPORTS_H_

#include "core/setup/SetupComServer.h"
#include "core/setup/SetupDialogs.h"
#include "core/setup/SetupFileSystem.h"
#include "core/setup/SetupRegistry.h"
#include "core/setup/SetupShell.h"

// The system as the installer and uninstaller see it. Not owned; every port must
// outlive the objects it is handed to. A port an operation does not use may be null.
struct TSetupPorts {
  ISetupFileSystem* Files = nullptr;
  ISetupRegistry* Registry = nullptr;
  ISetupShell* Shell = nullptr;
  ISetupComServer* Com = nullptr;
  ISetupConfirm* Confirm = nullptr;
};

#endif  // BRIVOLAN_CORE_SETUP_SETUPPORTS_H_
