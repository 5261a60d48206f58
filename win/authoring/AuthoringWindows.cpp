/*
 * Links the authoring windows to the agent program. It builds each window's TAuthoringPorts from
 * the shared ports, registers the properties window's opener with the tool-window factory, and
 * runs or finds the new-agent wizard.
 */
#include "win/base/Win.h"

#include <string>

#include "win/authoring/AuthoringWindows.h"

#include "core/base/Exception.h"
#include "win/agent/Win32ToolWindowFactory.h"
#include "win/authoring/CreateAgentForm.h"
#include "win/authoring/PropertyForm.h"
#include "win/base/WinUtils.h"

TAuthoringPorts TAuthoringWindowPorts::For(std::function<HWND()> owner) const {
  // Both providers are required, so a missing one throws before any window is built.
  if (!Dialogs || !Files) throw EAssertionFailed("An authoring window needs its dialogs and files");
  // owner is passed on as a function, so the window handle is looked up at each dialog call.
  return TAuthoringPorts{Dialogs(std::move(owner)), Files, Folders};
}

void RegisterAuthoringWindows(TWin32ToolWindowFactory& factory, TAuthoringWindowPorts ports) {
  factory.Register(TToolWindowKind::Properties,
                   [ports = std::move(ports)](const TToolWindowContext& context) {
                     return OpenPropertyForm(context, ports);
                   });
}

namespace {
BOOL CALLBACK FindWizard(HWND w, LPARAM found) {
  char cls[64] = {};
  ::GetClassNameA(w, cls, sizeof cls);
  // Windows of another class and hidden wizards are skipped, and returning TRUE carries on the
  // enumeration.
  if (std::string(cls) != TCreateAgentForm::kClassName || !::IsWindowVisible(w)) return TRUE;
  *reinterpret_cast<HWND*>(found) = w;
  // Returning FALSE stops at the first visible wizard found.
  return FALSE;
}
}  // namespace

void BringNewAgentWizardToFront() {
  HWND wizard = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindWizard, reinterpret_cast<LPARAM>(&wizard));
  if (wizard) ForceForegroundWindow(wizard);
}

std::optional<std::string> RunNewAgentWizard(const TAuthoringWindowPorts& ports,
                                             TApplication& app) {
  std::string id = RunCreateAgentWizard(ports, app);
  // An empty id means the wizard was not confirmed, so nothing is returned.
  if (id.empty()) return std::nullopt;
  return id;
}
