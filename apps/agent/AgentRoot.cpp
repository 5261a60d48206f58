#include "apps/agent/AgentRoot.h"

#include "core/base/Utils.h"
#include "win/base/WinUtils.h"
#include "win/conversation/ConversationPorts.h"
#include "win/db/Win32FileSystem.h"
#include "win/print/GdiPrinter.h"
#include "win/profile/RegistryWin.h"
#include "win/speech/SapiSpeech.h"
#include "win/store/StorePortsWin.h"
#include "win/ui/Application.h"

namespace {

// The main window until the main form replaces it: never shown; WM_SHUTDOWNAGENT ends
// the program.
class THiddenMainWindow : public TWindow {
public:
  THiddenMainWindow() {
    TWindowParams p;
    p.ClassName = kMainAgentFormClass;
    p.Caption = kMainAgentFormCaption;
    p.Style = WS_OVERLAPPED;
    p.X = p.Y = p.Width = p.Height = 0;
    Create(p);
  }
  ~THiddenMainWindow() override { Destroy(); }

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_SHUTDOWNAGENT) {
      TApplication::Instance().Terminate();
      return 0;
    }
    return TWindow::HandleMessage(msg, wParam, lParam);
  }
};

}  // namespace

TAgentRoot::TAgentRoot() {
  // COM for the speech engine, the shell's dialogs and the rich-edit views.
  if (SUCCEEDED(::OleInitialize(nullptr))) modules_.Defer(&::OleUninitialize);
  InstallWin32FileSystem(modules_);
  InstallWin32BaseServices(modules_);  // code page, version information, folders, formats
  InstallWin32SettingsPorts(modules_);
  InstallWin32StorePorts(modules_);  // the store and the normalisation queue
  InstallWin32PrintPorts(modules_);
  InstallSapiSpeech(modules_);
  InstallWin32ConversationPorts(modules_);
  // The character control and the HTML Help viewer (last: it warns when its library is
  // missing) join here.
}

TAgentRoot::~TAgentRoot() {
  main_.reset();
  modules_.Clear();
}

void TAgentRoot::CreateWindows() { main_ = std::make_unique<THiddenMainWindow>(); }

int TAgentRoot::Run() {
  TApplication& app = TApplication::Instance();
  app.Initialize();
  CreateWindows();
  app.HelpFile() = AppDir + "Agent.chm";
  int code = app.Run();
  main_.reset();
  return code;
}
