#ifndef BRIVOLAN_WIN_AUTHORING_AUTHORINGWINDOWS_H_
#define BRIVOLAN_WIN_AUTHORING_AUTHORINGWINDOWS_H_

#include <optional>
#include <string>

#include "core/base/Folders.h"

class TWin32ToolWindowFactory;

// Plugs the properties window into the agent's tool-window factory (kind Properties);
// the composition root calls it when it builds the factory.
void RegisterAuthoringWindows(TWin32ToolWindowFactory& factory, const TFolders& folders);

// The new-agent wizard as the tray control asks for it: the new agent's id after OK,
// nothing otherwise.
std::optional<std::string> RunNewAgentWizard(const TFolders& folders);

#endif  // BRIVOLAN_WIN_AUTHORING_AUTHORINGWINDOWS_H_
