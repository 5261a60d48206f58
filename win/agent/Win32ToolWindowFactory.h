#ifndef BRIVOLAN_WIN_AGENT_WIN32TOOLWINDOWFACTORY_H_
#define BRIVOLAN_WIN_AGENT_WIN32TOOLWINDOWFACTORY_H_

#include <functional>
#include <map>
#include <memory>

#include "core/agent/IToolWindows.h"
#include "core/base/Folders.h"
#include "core/print/PrintPorts.h"

class IFileDialogs;
class IFileTree;
class IShell;
class ISpeechWrapper;

// What the tool windows reach outside their agent, built once by the composition root.
struct TToolWindowPorts {
  // Opens the links of the profile, about and not-permitted windows.
  std::shared_ptr<IShell> Shell;
  // The process's speech engine, asked when the profile window names its voice.
  std::function<std::shared_ptr<ISpeechWrapper>()> Speech;
  // The distribution writes its setup file through these and asks for its name.
  std::shared_ptr<IFileTree> Files;
  std::shared_ptr<IFileDialogs> FileDialogs;
  // The windows' files are in the program's folders; the brain editor's reports go
  // through print.
  TFolders Folders;
  TPrintPorts Print;
};

// Opens one kind of tool window bound to context and returns it shown.
using TToolWindowOpener =
    std::function<std::shared_ptr<IToolWindow>(const TToolWindowContext& context)>;

// The tool windows of the agent program, one opener per kind. The profile, not-permitted,
// about, distribution and brain editor windows are registered from the start; the others are
// registered by the composition root once their windows exist, and until then opening them raises.
class TWin32ToolWindowFactory : public IToolWindowFactory {
public:
  explicit TWin32ToolWindowFactory(TToolWindowPorts ports);
  // Replaces the kind's opener; an empty one makes the kind unavailable again.
  void Register(TToolWindowKind kind, TToolWindowOpener opener);
  bool IsAvailable(TToolWindowKind kind) const;
  std::shared_ptr<IToolWindow> Open(TToolWindowKind kind,
                                    const TToolWindowContext& context) override;

private:
  std::map<TToolWindowKind, TToolWindowOpener> openers_;
};

// "properties", "profile", "distribution", "brain editor", "not permitted", "about".
const char* ToolWindowKindName(TToolWindowKind kind);

#endif  // BRIVOLAN_WIN_AGENT_WIN32TOOLWINDOWFACTORY_H_
