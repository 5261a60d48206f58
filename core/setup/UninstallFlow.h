#ifndef BRIVOLAN_CORE_SETUP_UNINSTALLFLOW_H_
#define BRIVOLAN_CORE_SETUP_UNINSTALLFLOW_H_

#include <string>

#include "core/setup/IAgentWindows.h"
#include "core/setup/ISetupWindowHost.h"
#include "core/setup/SetupPorts.h"

// The uninstall window's logic. User-interface thread only; the ports must outlive it.
class TUninstallFlow {
public:
  enum class TResult {
    Close,  // the agent program still runs: the window closes (after its question)
    Done,   // uninstalled and reported: the program ends
  };
  // appDir: the installation folder, where the running uninstall program lies.
  TUninstallFlow(const TSetupPorts& ports, IAgentWindows& agents, ISetupWindowHost& host,
                 std::string appDir);
  TUninstallFlow(const TUninstallFlow&) = delete;
  TUninstallFlow& operator=(const TUninstallFlow&) = delete;

  // Asks a running agent program to end, replays the journal and reports it in a box
  // captioned caption. A journal that cannot be read or deleted raises.
  TResult Uninstall(const std::string& caption);
  bool ConfirmClose();

private:
  TSetupPorts ports_;
  IAgentWindows& agents_;
  ISetupWindowHost& host_;
  std::string appDir_;
};

#endif  // BRIVOLAN_CORE_SETUP_UNINSTALLFLOW_H_
