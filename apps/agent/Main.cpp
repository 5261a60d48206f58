// Agent.exe entry and composition root: the services in start-up order, the help viewer,
// one instance per desktop, the hidden main window that other processes find by class and
// caption, the tray icon with its menu, and the current agent.
#include <memory>
#include <optional>

#include "core/agent/AgentMenu.h"
#include "core/base/Utils.h"
#include "core/profile/LauncherConfig.h"
#include "core/tray/TrayControl.h"
#include "win/agent/Win32AgentPorts.h"
#include "win/agent/Win32AgentWrapper.h"
#include "win/agent/Win32ToolWindowFactory.h"
#include "win/authoring/CreateAgentForm.h"
#include "win/authoring/PropertyForm.h"
#include "win/base/Handle.h"
#include "win/base/WinUtils.h"
#include "win/character/Win32CharacterControl.h"
#include "win/conversation/ConversationPorts.h"
#include "win/distribute/DistributeForm.h"
#include "win/editor/DirectEditForm.h"
#include "win/help/HtmlHelpViewer.h"
#include "win/speech/SapiSpeech.h"
#include "win/tray/MainAgentForm.h"
#include "win/tray/Win32TrayPorts.h"
#include "win/ui/Application.h"

namespace {
// Held for the program's life: two starts racing past the window search still make one.
constexpr char kInstanceMutex[] = "Local\\Brivolan.TMainAgentForm";

std::string FirstParameter() { return __argc > 1 && __argv[1] ? __argv[1] : ""; }

std::shared_ptr<TWin32ToolWindowFactory> MakeToolWindows() {
  auto windows = std::make_shared<TWin32ToolWindowFactory>();
  windows->Register(TToolWindowKind::Properties, &OpenPropertyForm);
  windows->Register(TToolWindowKind::Distribute, &OpenDistributeForm);
  windows->Register(TToolWindowKind::DirectEdit, &OpenDirectEditForm);
  return windows;
}

TTrayPorts AgentTrayPorts(std::shared_ptr<IToolWindowFactory> toolWindows) {
  TTrayPorts ports = MakeWin32TrayPorts();
  ports.CreateAgent = [toolWindows](std::shared_ptr<ITrayControl> tray) -> std::shared_ptr<IAgentWrapper> {
    return CreateWin32AgentWrapper(std::make_unique<TWin32CharacterControl>(), toolWindows, std::move(tray));
  };
  ports.RunWizard = []() -> std::optional<std::string> {
    std::string id = RunCreateAgentWizard();
    if (id.empty()) return std::nullopt;
    return id;
  };
  ports.ShowAbout = [toolWindows] { return toolWindows->Open(TToolWindowKind::About, {}); };
  ports.ListAgents = [] { return FillAgentMenu(DataDir, GetLauncherConfig()->GetCurrentAgentId()); };
  return ports;
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  InitWin32Services();
  InstallWin32AgentPorts();
  InstallWin32ConversationPorts();
  UseSapiSpeech();
  // Last of the modules: its warning comes before the single-instance test.
  THtmlHelpViewer::Initialize();
  if (FindRunningInstance()) return 0;
  TKernelHandle instance(::CreateMutexA(nullptr, FALSE, kInstanceMutex));
  if (!instance || ::GetLastError() == ERROR_ALREADY_EXISTS) return 0;
  ::OleInitialize(nullptr);

  TApplication& app = TApplication::Instance();
  app.Initialize();
  THtmlHelpViewer::SetOwner(app.Handle());
  app.HelpFile() = AppDir + "Agent.chm";
  int code = 0;
  {
    std::shared_ptr<IToolWindowFactory> toolWindows = MakeToolWindows();
    TMainAgentForm form([toolWindows] { return CreateTrayControl(AgentTrayPorts(toolWindows)); });
    form.Start(IsHiddenStart(FirstParameter()));
    code = app.Run();
  }
  THtmlHelpViewer::Finalize();
  ReleaseLauncherConfig();
  ::OleUninitialize();
  return code;
}
