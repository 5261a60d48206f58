#ifndef BRIVOLAN_CORE_AGENT_ITOOLWINDOWS_H_
#define BRIVOLAN_CORE_AGENT_ITOOLWINDOWS_H_

#include <exception>
#include <memory>

class IAnimatedCharacter;
class IAgentConfig;
class IDataStore;

// The tool windows an agent's commands open. Each is modeless, owned by the application,
// and bound to the agent it was opened for: its brain, its profile and its character.
enum class TToolWindowKind {
  Properties,
  Profile,
  Distribute,
  DirectEdit,
  NotPermitted,
  About,
};

// What a tool window acts on. The window keeps these references; it never follows the
// current agent, so a window left open across a change of agent still edits its own brain.
struct TToolWindowContext {
  std::shared_ptr<IAnimatedCharacter> Character;
  std::shared_ptr<IDataStore> Store;
  std::shared_ptr<IAgentConfig> Config;
  // Why Store is empty, for a window that opens without its brain (the profile window
  // shows what it could read, then this failure).
  std::exception_ptr StoreFailure;
};

// One open tool window, as its opener tracks it. After the window closed (by the user or by
// Close) IsOpen is false and the other calls do nothing.
class IToolWindow {
public:
  virtual ~IToolWindow() = default;
  virtual TToolWindowKind Kind() const = 0;
  virtual bool IsOpen() const = 0;
  // Asks the window to close (posted, as a close box would).
  virtual void Close() = 0;
  // Makes it the foreground window; false when it is no longer open or could not be raised.
  virtual bool BringToFront() = 0;
  // Hides the window that owns it (the application's own top-level window), as a click on
  // the character does before it raises the tool window.
  virtual void HideOwner() = 0;
  // Properties windows switch to their Animations page (posted); others ignore it.
  virtual void ShowAnimationPage() = 0;
};

// Opens tool windows. The composition root builds the Win32 one; each window kind plugs in
// there. Open shows the window modeless and returns it; a kind that is not available
// raises an Exception with a clear text.
class IToolWindowFactory {
public:
  virtual ~IToolWindowFactory() = default;
  virtual std::shared_ptr<IToolWindow> Open(TToolWindowKind kind,
                                            const TToolWindowContext& context) = 0;
};

#endif  // BRIVOLAN_CORE_AGENT_ITOOLWINDOWS_H_
