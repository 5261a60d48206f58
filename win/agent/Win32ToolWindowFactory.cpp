/*
 * Keeps one opener for each tool-window kind in a map. The constructor registers the kinds it can
 * build from the ports, each lambda capturing only the ports it uses. Open looks up the kind and
 * calls its opener, and throws for any kind that has no opener.
 */
#include "win/agent/Win32ToolWindowFactory.h"

#include <string>

#include "core/base/Exception.h"
#include "win/agent/AboutForm.h"
#include "win/agent/NotPermittedForm.h"
#include "win/agent/ProfileForm.h"
#include "win/distribute/DistributeForm.h"
#include "win/editor/DirectEditForm.h"

TWin32ToolWindowFactory::TWin32ToolWindowFactory(TToolWindowPorts ports) {
  auto shell = ports.Shell;
  Register(TToolWindowKind::Profile, [shell, speech = ports.Speech](const TToolWindowContext& c) {
    return TProfileForm::Open(c, shell, speech);
  });
  Register(TToolWindowKind::NotPermitted,
           [shell](const TToolWindowContext&) { return TNotPermittedForm::Open(shell); });
  Register(TToolWindowKind::About,
           [shell](const TToolWindowContext&) { return TAboutForm::Open(shell); });
  Register(
      TToolWindowKind::Distribute,
      [files = ports.Files, dialogs = ports.FileDialogs, appDir = ports.Folders.AppDir](
          const TToolWindowContext& c) { return OpenDistributeForm(c, files, dialogs, appDir); });
  Register(TToolWindowKind::DirectEdit, [print = ports.Print](const TToolWindowContext& c) {
    return OpenDirectEditForm(c, print);
  });
}

void TWin32ToolWindowFactory::Register(TToolWindowKind kind, TToolWindowOpener opener) {
  // An empty opener removes the kind instead of storing a function that cannot be called.
  if (opener)
    openers_[kind] = std::move(opener);
  else
    openers_.erase(kind);
}

bool TWin32ToolWindowFactory::IsAvailable(TToolWindowKind kind) const {
  return openers_.count(kind) != 0;
}

std::shared_ptr<IToolWindow> TWin32ToolWindowFactory::Open(TToolWindowKind kind,
                                                           const TToolWindowContext& context) {
  auto it = openers_.find(kind);
  // A kind with no opener throws an error naming it, for example "The properties window is not
  // available in this version".
  if (it == openers_.end())
    throw Exception(std::string("The ") + ToolWindowKindName(kind) +
                    " window is not available in this version");
  // The opener is copied before it is called, so the call still has a valid function even if the
  // opener re-registers its own kind.
  auto opener = it->second;
  return opener(context);
}

const char* ToolWindowKindName(TToolWindowKind kind) {
  switch (kind) {
    case TToolWindowKind::Properties:
      return "properties";
    case TToolWindowKind::Profile:
      return "profile";
    case TToolWindowKind::Distribute:
      return "distribution";
    case TToolWindowKind::DirectEdit:
      return "brain editor";
    case TToolWindowKind::NotPermitted:
      return "not permitted";
    case TToolWindowKind::About:
      return "about";
  }
  // Reached only for a value outside the listed kinds.
  return "tool";
}
