#ifndef BRIVOLAN_CORE_SETUP_SETUPPORTS_H_
#define BRIVOLAN_CORE_SETUP_SETUPPORTS_H_

#include "core/files/IFileTree.h"
#include "core/setup/ISetupComServer.h"
#include "core/setup/ISetupConfirm.h"
#include "core/setup/ISetupProgress.h"
#include "core/setup/ISetupRegistry.h"
#include "core/setup/ISetupShell.h"

// The system as the installer and uninstaller see it. Not owned; every port must
// outlive the objects it is handed to. A port an operation does not use may be null.
struct TSetupPorts {
  IFileTree* Files = nullptr;
  ISetupRegistry* Registry = nullptr;
  ISetupShell* Shell = nullptr;
  ISetupComServer* Com = nullptr;
  ISetupConfirm* Confirm = nullptr;
};

#endif  // BRIVOLAN_CORE_SETUP_SETUPPORTS_H_
