#include "win/base/Win.h"

#include "win/authoring/AuthoringWindows.h"

#include "win/agent/Win32ToolWindowFactory.h"
#include "win/authoring/CreateAgentForm.h"
#include "win/authoring/PropertyForm.h"

void RegisterAuthoringWindows(TWin32ToolWindowFactory& factory) {
  factory.Register(TToolWindowKind::Properties, &OpenPropertyForm);
}

std::optional<std::string> RunNewAgentWizard() {
  std::string id = RunCreateAgentWizard();
  if (id.empty()) return std::nullopt;
  return id;
}
