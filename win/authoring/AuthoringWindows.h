#ifndef BRIVOLAN_WIN_AUTHORING_AUTHORINGWINDOWS_H_
#define BRIVOLAN_WIN_AUTHORING_AUTHORINGWINDOWS_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/authoring/AuthoringPorts.h"
#include "core/base/Folders.h"
#include "win/base/Win.h"

class IDataStoreFactory;
class ISpeechWrapper;
class TApplication;
class TWin32ToolWindowFactory;

// What the properties window and the wizard reach outside their agent, built once by the
// composition root.
struct TAuthoringWindowPorts {
  // The wizard makes its brain here; a properties window opened without a brain edits
  // the current one.
  std::shared_ptr<IDataStoreFactory> Stores;
  // The process's speech engine, asked when a window opens.
  std::function<std::shared_ptr<ISpeechWrapper>()> Speech;
  // The character files of the data folder.
  std::shared_ptr<IFileTree> Files;
  // The characters are in DataDir; file choices start in AppDir.
  TFolders Folders;
  // The boxes and dialogs of one window, owned by owner(), which is asked at every call
  // (the window exists only after its model is made).
  std::function<std::shared_ptr<IAuthoringDialogs>(std::function<HWND()> owner)> Dialogs;

  // The model's ports for the window whose handle owner() gives.
  TAuthoringPorts For(std::function<HWND()> owner) const;
};

// Plugs the properties window into the agent's tool-window factory (kind Properties);
// the composition root calls it when it builds the factory.
void RegisterAuthoringWindows(TWin32ToolWindowFactory& factory, TAuthoringWindowPorts ports);

// The new-agent wizard as the tray control asks for it, over the application's windows:
// the new agent's id after OK, nothing otherwise.
std::optional<std::string> RunNewAgentWizard(const TAuthoringWindowPorts& ports, TApplication& app);
// The wizard this thread has open, brought to the front; nothing when none is open.
void BringNewAgentWizardToFront();

#endif  // BRIVOLAN_WIN_AUTHORING_AUTHORINGWINDOWS_H_
