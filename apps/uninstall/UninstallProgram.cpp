// The uninstall program's two faces: the setup window when run as a setup file, the
// uninstall window when run as "uninstall.exe" or with "-uninstall".
#include "apps/uninstall/UninstallProgram.h"

#include "core/base/VerInfo.h"
#include "core/setup/ProgramMode.h"
#include "core/setup/SetupFlow.h"
#include "core/setup/SetupWindowTexts.h"
#include "core/setup/UninstallFlow.h"
#include "win/base/WideText.h"
#include "win/base/WinUtils.h"
#include "win/setup/FormUninstall.h"
#include "win/setup/SetupForm.h"
#include "win/setup/Win32SetupPorts.h"
#include "win/setup/Win32SetupWindowHost.h"
#include "win/ui/Application.h"

namespace {
// Reads the licence from this program's own resource named LICENSE of type 10 (RT_RCDATA). If any
// step finds nothing, the text is empty. The length comes from SizeofResource, because the data
// need not end in a null.
std::string LicenceText() {
  HMODULE self = ::GetModuleHandleA(nullptr);
  HRSRC res = ::FindResourceA(self, "LICENSE", MAKEINTRESOURCEA(10));  // RT_RCDATA
  HGLOBAL data = res ? ::LoadResource(self, res) : nullptr;
  const char* p = data ? static_cast<const char*>(::LockResource(data)) : nullptr;
  return p ? std::string(p, ::SizeofResource(self, res)) : std::string();
}

// The first command-line argument, or empty when there is none.
std::string FirstParameter() { return __argc > 1 && __argv ? __argv[1] : ""; }

int RunUninstall(TWin32SetupSystem& sys, TWin32AgentWindows& agents, TWin32SetupWindowHost& host) {
  TApplication& app = TApplication::Instance();
  TUninstallFlow flow(sys.Ports(), agents, host, GetAppDir());
  // The form's close callback ends the message loop, and Run returns the loop's exit code.
  TFormUninstall form(flow, [&app] { app.Terminate(); });
  form.Open();
  // The form's handle exists only after Open, so the host gets its owner and title after the form
  // is shown.
  host.SetOwner(form.Handle());
  app.SetTitle(form.GetText());
  host.SetTitle(app.Title());
  return app.Run();
}

int RunSetup(TWin32SetupSystem& sys, TWin32AgentWindows& agents, TWin32SetupWindowHost& host) {
  TApplication& app = TApplication::Instance();
  app.SetTitle(setup_window_text::kSetupCaption);
  host.SetTitle(app.Title());
  TSetupFlow flow(sys.Ports(), agents, host, GetModuleFileNameText());
  // A failed requirements check ends the program with 0 before any window opens.
  if (!flow.CheckRequirements()) return 0;
  // A failure the setup does not handle ends it once the user has seen it.
  app.SetExceptionBox([&app](const std::string& text) {
    ::MessageBoxW(::GetActiveWindow(), TextToWide(text).c_str(), TextToWide(app.Title()).c_str(),
                  MB_OK | MB_ICONERROR | MB_TASKMODAL);
    // Ends the message loop with exit code 1 after the task-modal error box is dismissed.
    app.Terminate(1);
  });
  TSetupForm form(flow, LicenceText(), [&app] { app.Terminate(); });
  form.Open(TSetupFlow::Caption(*CreateVerInfo()));
  host.SetOwner(form.Handle());
  return app.Run();
}
}  // namespace

int RunUninstallProgram() {
  TApplication::Instance().Initialize();
  TWin32SetupSystem sys;
  TWin32AgentWindows agents;
  TWin32SetupWindowHost host;
  // The module's file name and the first parameter choose the mode; any mode other than Uninstall
  // runs the setup. The three system objects live through either run.
  return ChooseProgramMode(GetModuleFileNameText(), FirstParameter()) == TProgramMode::Uninstall
             ? RunUninstall(sys, agents, host)
             : RunSetup(sys, agents, host);
}
