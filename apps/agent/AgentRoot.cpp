#include "apps/agent/AgentRoot.h"

#include <memory>

#include "core/agent/AgentMenuItem.h"
#include "core/profile/ILauncherConfig.h"
#include "core/speech/SpeechWrapper.h"
#include "core/store/IDataStoreFactory.h"
#include "core/tray/TrayControl.h"
#include "win/agent/Win32AgentPorts.h"
#include "win/agent/Win32AgentWrapper.h"
#include "win/agent/Win32ToolWindowFactory.h"
#include "win/authoring/AuthoringWindows.h"
#include "win/authoring/Win32AuthoringDialogs.h"
#include "win/base/Handle.h"
#include "win/base/WinUtils.h"
#include "win/character/Win32CharacterControl.h"
#include "win/conversation/Win32ConversationPorts.h"
#include "win/files/Win32FileSystem.h"
#include "win/help/HtmlHelpViewer.h"
#include "win/print/GdiPrinter.h"
#include "win/profile/Win32Registry.h"
#include "win/speech/SapiSpeech.h"
#include "win/store/Win32StorePorts.h"
#include "win/tray/MainAgentForm.h"
#include "win/tray/Win32TrayPorts.h"
#include "win/ui/Application.h"

namespace {
// Held for the program's life: two starts racing past the window search still make one.
constexpr char kInstanceMutex[] = "Local\\Brivolan.TMainAgentForm";

// What the program's windows and agents reach the system through, each built once.
struct TAgentWindowPorts {
  TWin32AgentServices Agents;
  TAuthoringWindowPorts Authoring;
};

TAgentWindowPorts MakeWindowPorts(TApplication& app, std::shared_ptr<TWin32FileSystem> files,
                                  const TFolders& folders, const TPrintPorts& print) {
  TAgentWindowPorts w;
  auto stores = GetDataStoreFactory();
  auto speech = [] { return GetSpeechWrapper(); };
  w.Authoring.Stores = stores;
  w.Authoring.Speech = speech;
  w.Authoring.Files = files;
  w.Authoring.Folders = folders;
  w.Authoring.Dialogs = [](std::function<HWND()> owner) -> std::shared_ptr<IAuthoringDialogs> {
    return std::make_shared<TWin32AuthoringDialogs>(std::move(owner));
  };
  TWin32AgentServices& a = w.Agents;
  a.Conversation = MakeWin32ConversationPorts(app.Handle());
  a.Desktop = std::make_shared<TWin32AgentDesktop>(app);
  a.Dialogs = std::make_shared<TWin32AgentDialogs>(app);
  a.Settings = [] { return GetLauncherConfig(); };
  a.Stores = stores;
  a.Speech = speech;
  a.Files = files;
  a.Folders = folders;
  a.Print = print;
  a.ListBrains = &FindBrainFiles;
  // Every tool window an agent's commands open.
  auto toolWindows = std::make_shared<TWin32ToolWindowFactory>(
      TToolWindowPorts{a.Conversation.Shell, speech, files, print.Dialogs, folders, print});
  RegisterAuthoringWindows(*toolWindows, w.Authoring);
  a.ToolWindows = toolWindows;
  return w;
}

// The tray's ports: the character driver over a character control of the factory, the
// wizard, the about window and the agent list.
TTrayPorts AgentTrayPorts(TApplication& app, const TAgentWindowPorts& windows,
                          std::shared_ptr<ICharacterControlFactory> controls) {
  const TWin32AgentServices& agents = windows.Agents;
  TTrayPorts ports =
      MakeWin32TrayPorts(app, agents.Folders.DataDir, agents.Settings, agents.Stores);
  ports.CreateAgent =
      [agents, controls](std::shared_ptr<ITrayControl> tray) -> std::shared_ptr<IAgentWrapper> {
    return CreateWin32AgentWrapper(controls->Create(), agents, std::move(tray));
  };
  ports.RunWizard = [authoring = windows.Authoring, &app] {
    return RunNewAgentWizard(authoring, app);
  };
  ports.ShowWizard = &BringNewAgentWizardToFront;
  ports.ShowAbout = [toolWindows = agents.ToolWindows] {
    return toolWindows->Open(TToolWindowKind::About, {});
  };
  ports.ListAgents = [settings = agents.Settings, files = agents.Files,
                      dataDir = agents.Folders.DataDir, list = agents.ListBrains] {
    return FillAgentMenu(dataDir, settings()->GetCurrentAgentId(), list, BrainNameReader(files));
  };
  return ports;
}
}  // namespace

TAgentRoot::TAgentRoot()
    : files_(std::make_shared<TWin32FileSystem>()),
      folders_(GetProgramFolders()),
      print_(Win32PrintPorts(files_, folders_.AppDir)) {
  // COM for the speech engine, the shell's dialogs and the rich-edit views.
  if (SUCCEEDED(::OleInitialize(nullptr))) modules_.Defer(&::OleUninitialize);
  InstallWin32BaseServices(modules_);  // code page, version information, formats
  InstallWin32SettingsPorts(modules_, folders_.AppDir);
  // The store and the normalisation queue.
  InstallWin32StorePorts(modules_, files_, folders_.DataDir);
  InstallSapiSpeech(modules_);
  InstallWin32ConversationPorts(modules_);
  // Last: it warns here when the HTML Help library is missing.
  THtmlHelpViewer::Initialize();
  modules_.Defer(&THtmlHelpViewer::Finalize);
}

TAgentRoot::~TAgentRoot() { modules_.Clear(); }

int TAgentRoot::Run(const std::string& firstParameter) {
  TKernelHandle instance(::CreateMutexA(nullptr, FALSE, kInstanceMutex));
  if (!instance || ::GetLastError() == ERROR_ALREADY_EXISTS) return 0;

  TApplication& app = TApplication::Instance();
  app.Initialize();
  THtmlHelpViewer::SetOwner(app.Handle());
  app.HelpFile() = folders_.AppDir + "Agent.chm";
  // The program's windows: the main form, which makes the tray and loads the agent.
  const TAgentWindowPorts windows = MakeWindowPorts(app, files_, folders_, print_);
  auto controls = std::make_shared<TWin32CharacterControlFactory>(files_);
  TMainAgentForm form(
      [&app, &windows, controls] {
        return CreateTrayControl(AgentTrayPorts(app, windows, controls));
      },
      app);
  form.Start(IsHiddenStart(firstParameter));
  const int code = app.Run();
  // An agent unloaded by Exit or the shut-down message is still hiding.
  FinishDepartingCharacters();
  return code;
}
