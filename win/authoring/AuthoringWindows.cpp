#include "win/base/Win.h"

#include "win/authoring/AuthoringWindows.h"

#include "win/agent/Win32ToolWindowFactory.h"
#include "win/authoring/CreateAgentForm.h"
#include "win/authoring/PropertyForm.h"

void RegisterAuthoringWindows(TWin32ToolWindowFactory& factory, const TFolders& folders) {
  factory.Register(TToolWindowKind::Properties, [folders](const TToolWindowContext& context) {
    return OpenPropertyForm(context, folders);
  });
}

std::optional<std::string> RunNewAgentWizard(const TFolders& folders) {
  std::string id = RunCreateAgentWizard(folders);
  if (id.empty()) return std::nullopt;
  return id;
}
