// Agent.exe entry: one instance per desktop, a hidden main window that other processes
// find by class and caption, the tray icon with its menu, and the current agent.
#include <memory>

#include "core/base/Utils.h"
#include "core/tray/TrayControl.h"
#include "win/base/Handle.h"
#include "win/base/WinUtils.h"
#include "win/help/HtmlHelpViewer.h"
#include "win/tray/MainAgentForm.h"
#include "win/tray/Win32TrayPorts.h"
#include "win/ui/Application.h"

namespace {
// Held for the program's life: two starts racing past the window search still make one.
constexpr char kInstanceMutex[] = "Local\\Brivolan.TMainAgentForm";

std::string FirstParameter() { return __argc > 1 && __argv[1] ? __argv[1] : ""; }

TTrayPorts AgentTrayPorts() {
  TTrayPorts ports = MakeWin32TrayPorts();
  return ports;
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  InitWin32Services();
  THtmlHelpViewer::Initialize();
  if (FindRunningInstance()) return 0;
  TKernelHandle instance(::CreateMutexA(nullptr, FALSE, kInstanceMutex));
  if (!instance || ::GetLastError() == ERROR_ALREADY_EXISTS) return 0;

  TApplication& app = TApplication::Instance();
  app.Initialize();
  THtmlHelpViewer::SetOwner(app.Handle());
  app.HelpFile() = AppDir + "Agent.chm";
  int code = 0;
  {
    TMainAgentForm form([] { return CreateTrayControl(AgentTrayPorts()); });
    form.Start(IsHiddenStart(FirstParameter()));
    code = app.Run();
  }
  THtmlHelpViewer::Finalize();
  return code;
}
