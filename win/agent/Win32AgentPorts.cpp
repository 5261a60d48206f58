/*
 * Win32 versions of the agent's desktop and dialog ports, plus the listing of brain files. The
 * desktop builds a pop-up menu from a TMenuModel, shows it on the application's window and returns
 * the command chosen. It also queues posted calls on a message-only window, so they run later from
 * the message loop, first in first out, one per posted message. The dialogs are owned by the
 * application's window. ChooseFile splits a bar-separated filter into caption and pattern pairs
 * and turns the request's flags into the common dialog's flags.
 */
#include "win/agent/Win32AgentPorts.h"

#include "core/agent/AgentMenuItem.h"
#include "core/agent/MenuModel.h"
#include "core/base/CodePage.h"
#include "win/base/WidePaths.h"
#include "win/base/WinUtils.h"
#include "win/ui/Application.h"
#include "win/ui/Dialogs.h"
#include "win/ui/Menu.h"
#include "win/ui/MessageBoxes.h"

namespace {
// A private message of the post window: each one runs at most one queued call.
constexpr UINT kRunPosted = WM_APP + 15;

// Recursive: an entry with items becomes a submenu filled the same way. A leaf entry's handler
// writes its command into chosen, which the caller reads after Popup returns.
void AddEntries(TPopupMenu& menu, const std::vector<TMenuEntry>& entries, int& chosen) {
  for (const TMenuEntry& e : entries) {
    if (e.Separator) {
      menu.AddSeparator();
      continue;
    }
    if (!e.Items.empty()) {
      TMenuItem& item = menu.Add(e.Caption);
      item.SubMenu = std::make_unique<TPopupMenu>();
      item.Enabled = e.Enabled;
      AddEntries(*item.SubMenu, e.Items, chosen);
      continue;
    }
    const int command = e.Command;
    TMenuItem& item = menu.Add(e.Caption, [&chosen, command] { chosen = command; });
    item.Checked = e.Checked;
    item.Enabled = e.Enabled;
    item.Default = e.Default;
  }
}

}  // namespace

class TWin32AgentDesktop::TPostWindow : public TWindow {
public:
  TPostWindow() {
    TWindowParams p;
    p.ClassName = "BrivolanAgentPost";
    p.Style = 0;
    // HWND_MESSAGE makes a message-only window: it is never shown and only receives messages.
    p.Parent = HWND_MESSAGE;
    Create(p);
  }
  ~TPostWindow() override { Destroy(); }
  void Post(std::function<void()> call) {
    // The call is queued before its message is posted, so each message finds at least its own call
    // waiting.
    calls_.push_back(std::move(call));
    ::PostMessageA(Handle(), kRunPosted, 0, 0);
  }

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != kRunPosted) return TWindow::HandleMessage(msg, wParam, lParam);
    // A message that finds the queue empty does nothing.
    if (calls_.empty()) return 0;
    // The call is taken off the queue before it runs, so a call that posts further calls only
    // appends behind it.
    auto call = std::move(calls_.front());
    calls_.pop_front();
    call();
    return 0;
  }

private:
  std::deque<std::function<void()>> calls_;
};

TWin32AgentDesktop::TWin32AgentDesktop(TApplication& app)
    : app_(app), window_(std::make_unique<TPostWindow>()) {}
TWin32AgentDesktop::~TWin32AgentDesktop() = default;

void TWin32AgentDesktop::ProcessMessages() { app_.ProcessMessages(); }
void TWin32AgentDesktop::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }
int TWin32AgentDesktop::ScreenWidth() { return ::GetSystemMetrics(SM_CXSCREEN); }
int TWin32AgentDesktop::ScreenHeight() { return ::GetSystemMetrics(SM_CYSCREEN); }
void TWin32AgentDesktop::BringApplicationToFront() { ::SetForegroundWindow(app_.Handle()); }

int TWin32AgentDesktop::TrackPopupMenu(const TMenuModel& model, int x, int y) {
  TPopupMenu menu;
  // Stays 0 when the menu closes without a choice.
  int chosen = 0;
  AddEntries(menu, model.Items, chosen);
  menu.Popup(app_.Handle(), POINT{x, y});
  return chosen;
}

void TWin32AgentDesktop::Post(std::function<void()> call) { window_->Post(std::move(call)); }
void TWin32AgentDesktop::ShowHelp() { ::ShowHelp(); }

void TWin32AgentDialogs::Information(const std::string& text) {
  InformationBox(text, app_.Handle());
}

void TWin32AgentDialogs::Error(const std::string& text) { ErrorBox(text, app_.Handle()); }

TImportChoice TWin32AgentDialogs::AskImportChoice(const std::string& text) {
  int r = ShowMessageBox(TMessageKind::Choice, text, app_.Handle(), {"&Overwrite", "&Merge"});
  // IDYES from the first button means overwrite and IDNO from the second means merge; any other
  // result, such as closing the box, is Cancel.
  return r == IDYES  ? TImportChoice::Overwrite
         : r == IDNO ? TImportChoice::Merge
                     : TImportChoice::Cancel;
}

bool TWin32AgentDialogs::ChooseFile(const TBrainFileRequest& r, std::string& fileName) {
  TFileDialogParams p;
  p.Owner = app_.Handle();
  p.Title = r.Title;
  // "Text|pattern|Text|pattern" into pairs.
  std::vector<std::string> parts;
  size_t start = 0;
  // Splits at each '|': "Brains|*.db|All|*.*" gives four parts, which become two caption and
  // pattern pairs.
  for (size_t bar; (bar = r.Filter.find('|', start)) != std::string::npos; start = bar + 1)
    parts.push_back(r.Filter.substr(start, bar - start));
  parts.push_back(r.Filter.substr(start));
  // An odd last part has no partner and is dropped: "Brains|*.db|Extra" gives one pair.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) p.Filter.emplace_back(parts[i], parts[i + 1]);
  p.DefaultExt = r.DefaultExt;
  p.InitialDir = r.InitialDir;
  p.OverwritePrompt = r.OverwritePrompt;
  p.ExtraFlags = (r.CreatePrompt ? OFN_CREATEPROMPT : 0) |
                 (r.NoReadOnlyReturn ? OFN_NOREADONLYRETURN : 0) |
                 (r.FileMustExist ? OFN_FILEMUSTEXIST : 0);
  if (r.Save) {
    auto chosen = SaveFileDialog(p);
    if (!chosen) return false;
    fileName = *chosen;
    return true;
  }
  auto chosen = OpenFileDialog(p);
  // Only the first file chosen is returned.
  if (chosen.empty()) return false;
  fileName = chosen.front();
  return true;
}

bool TWin32AgentDialogs::RaiseOpenDialog() {
  HWND owner = app_.Handle();
  HWND popup = ::GetLastActivePopup(owner);
  // False when the application's window has no active pop-up other than itself, or when it cannot
  // be brought to the front.
  return popup && popup != owner && ForceForegroundWindow(popup);
}

std::vector<std::string> FindBrainFiles(const std::string& folder) {
  std::vector<std::string> names;
  // The pattern is appended straight to folder, so folder must end with a path separator.
  for (TFoundFile& f : FindFiles(folder + "*.db")) {
    // The pattern also matches the short names of longer extensions: only ".db" itself.
    if (f.Name.size() > 3 &&
        AsciiCompareText(std::string_view(f.Name).substr(f.Name.size() - 3), ".db") == 0)
      names.push_back(std::move(f.Name));
  }
  return names;
}
