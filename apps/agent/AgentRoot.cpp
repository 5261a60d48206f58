#include "apps/agent/AgentRoot.h"

#include <memory>

#include "core/agent/AgentMenuItem.h"
#include "core/profile/ILauncherConfig.h"
#include "core/tray/TrayControl.h"
#include "win/agent/Win32AgentPorts.h"
#include "win/agent/Win32AgentWrapper.h"
#include "win/agent/Win32ToolWindowFactory.h"
#include "win/authoring/AuthoringWindows.h"
#include "win/base/Handle.h"
#include "win/base/WinUtils.h"
#include "win/character/Win32CharacterControl.h"
#include "win/conversation/ConversationPorts.h"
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

// Every tool window an agent's commands open.
std::shared_ptr<TWin32ToolWindowFactory> MakeToolWindows(const TFolders& folders,
                                                         const TPrintPorts& print) {
  auto windows = std::make_shared<TWin32ToolWindowFactory>(folders, print);
  RegisterAuthoringWindows(*windows, folders);
  return windows;
}

// The tray's ports: the character driver over a character control of the factory, the
// wizard, the about window and the agent list.
TTrayPorts AgentTrayPorts(std::shared_ptr<IToolWindowFactory> toolWindows,
                          std::shared_ptr<ICharacterControlFactory> controls,
                          std::shared_ptr<IFileSystem> files, const TFolders& folders,
                          const TPrintPorts& print) {
  TTrayPorts ports = MakeWin32TrayPorts(folders.DataDir);
  ports.CreateAgent = [toolWindows, controls, files, folders, print](
                          std::shared_ptr<ITrayControl> tray) -> std::shared_ptr<IAgentWrapper> {
    return CreateWin32AgentWrapper(controls->Create(), toolWindows, std::move(tray), files, folders,
                                   print);
  };
  ports.RunWizard = [folders] { return RunNewAgentWizard(folders); };
  ports.ShowAbout = [toolWindows] { return toolWindows->Open(TToolWindowKind::About, {}); };
  ports.ListAgents = [files, folders] {
    return FillAgentMenu(folders.DataDir, GetLauncherConfig()->GetCurrentAgentId(), ListBrainFiles,
                         BrainNameReader(files));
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
  InstallWin32AgentPorts(modules_);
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
  std::shared_ptr<IToolWindowFactory> toolWindows = MakeToolWindows(folders_, print_);
  auto controls = std::make_shared<TWin32CharacterControlFactory>(files_);
  TMainAgentForm form([toolWindows, controls, this] {
    return CreateTrayControl(AgentTrayPorts(toolWindows, controls, files_, folders_, print_));
  });
  form.Start(IsHiddenStart(firstParameter));
  const int code = app.Run();
  // An agent unloaded by Exit or the shut-down message is still hiding.
  FinishDepartingCharacters();
  return code;
}
