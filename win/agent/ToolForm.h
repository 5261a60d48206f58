#ifndef BRIVOLAN_WIN_AGENT_TOOLFORM_H_
#define BRIVOLAN_WIN_AGENT_TOOLFORM_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/agent/IToolWindows.h"
#include "win/base/Handle.h"
#include "win/ui/Buttons.h"
#include "win/ui/Form.h"
#include "win/ui/Label.h"

class IShell;

// What an open tool window shares with the IToolWindow its opener keeps: cleared when the
// window is destroyed, so a handle the system reuses later is never acted on.
struct TToolWindowState {
  HWND Window = nullptr;
  bool Alive = false;
};

// IToolWindow over a window of this process, for every kind of tool window.
std::shared_ptr<IToolWindow> MakeToolWindow(TToolWindowKind kind,
                                            std::shared_ptr<TToolWindowState> state);

// A label drawn as a link: underlined, the hot-light colour, the hand cursor. A click
// opens Target(text) through the shell, and nothing when that is empty.
class TLinkLabel : public TLabel {
public:
  std::function<std::string(const std::string& text)> Target;
  std::shared_ptr<IShell> Shell;
  void CreateLink(const TControlParams& params, HFONT font);
};

// The read-only tool windows: a dialog-bordered form owned by the application, centred,
// one font of the window's design for every control, a Close button that is both default
// and cancel (Enter and Escape close too), shown modeless. It frees itself once closed.
class TToolForm : public TForm {
public:
  ~TToolForm() override;
  // Shows the window and hands it over to the list of open tool windows.
  static std::shared_ptr<IToolWindow> Open(std::unique_ptr<TToolForm> form, TToolWindowKind kind);

protected:
  // shell opens the form's links.
  explicit TToolForm(std::shared_ptr<IShell> shell) : shell_(std::move(shell)) {}
  void CreateForm(const std::string& caption, int clientWidth, int clientHeight, int fontHeight);
  HFONT Font() const { return font_.Get(); }
  // A control of the form in its font.
  template <typename T>
  T& Add(std::unique_ptr<T> control) {
    T& c = *control;
    controls_.push_back(std::move(control));
    return c;
  }
  TLabel& AddLabel(const std::string& text, int x, int y, int w, int h, DWORD style = SS_LEFT);
  void AddValue(const std::string& text, int x, int y, int w);
  TLinkLabel& AddLink(const std::string& text, int x, int y, int w,
                      std::function<std::string(const std::string&)> target, HFONT font = nullptr);
  void AddGroup(const std::string& caption, int x, int y, int w, int h);
  void AddCloseButton(int x, int y);

  // Closing destroys the window; the object goes at the next opening of a tool window.
  void OnClose() override { Destroy(); }
  void OnDestroy() override;

private:
  std::shared_ptr<TToolWindowState> state_ = std::make_shared<TToolWindowState>();
  std::shared_ptr<IShell> shell_;
  TFontHandle font_;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::vector<TFontHandle> linkFonts_;
};

#endif  // BRIVOLAN_WIN_AGENT_TOOLFORM_H_
