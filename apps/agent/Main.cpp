// Agent.exe entry: the modules start up in the root; a second instance ends at once and
// silently; otherwise the root runs the program.
#include "apps/agent/AgentRoot.h"
#include "win/base/WinUtils.h"
#include "win/ui/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    TAgentRoot root;
    if (FindRunningInstance()) return 0;
    return root.Run(__argc > 1 && __argv[1] ? __argv[1] : "");
  } catch (...) {
    TApplication::Instance().HandleException(std::current_exception());
    return 1;
  }
}
