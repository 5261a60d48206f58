#ifndef BRIVOLAN_APPS_AGENT_AGENTROOT_H_
#define BRIVOLAN_APPS_AGENT_AGENTROOT_H_

#include <memory>
#include <string>

#include "core/base/Folders.h"
#include "core/base/PortScope.h"
#include "core/print/PrintPorts.h"
#include "win/files/Win32FileSystem.h"

// The agent program's composition root. Its construction is the modules' start-up:
// every port the program uses is built once, in the modules' order, the HTML Help
// viewer last, and all are torn down in reverse when the root goes. Run is the rest of
// the start-up: the main form (and through it the tray and the current agent), the
// message loop, and the main form's end before the modules finalise.
class TAgentRoot {
public:
  TAgentRoot();
  ~TAgentRoot();
  TAgentRoot(const TAgentRoot&) = delete;
  TAgentRoot& operator=(const TAgentRoot&) = delete;

  // Runs the program to its end with the command line's first parameter; returns its
  // exit code (0 at once when another instance won the race to start).
  int Run(const std::string& firstParameter);

private:
  // The program's file system, folders and print ports, handed to whatever needs them.
  std::shared_ptr<TWin32FileSystem> files_;
  TFolders folders_;
  TPrintPorts print_;
  TPortScope modules_;
};

#endif  // BRIVOLAN_APPS_AGENT_AGENTROOT_H_
