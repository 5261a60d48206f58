#ifndef BRIVOLAN_WIN_TRAY_AGENTTRAYICON_H_
#define BRIVOLAN_WIN_TRAY_AGENTTRAYICON_H_

#include <memory>

#include "core/tray/TrayPorts.h"
#include "win/base/Handle.h"
#include "win/base/Win.h"
#include "win/ui/Window.h"

class ITrayControl;

// The icon's window class and the message the shell sends it: how the shell, and tests
// acting as the shell, reach the icon. A WM_COMMAND with a tray menu command id sent to
// this window runs that item as a click on it would.
inline constexpr char kTrayIconWindowClass[] = "TAgentTrayIcon";
inline constexpr UINT WM_TRAYICONNOTIFY = WM_APP + 0x51;

// The notification-area icon: the "OPENED" bitmap of the program's resources (white is
// transparent), the tooltip "Brivolan", the tray menu on a right click and ToggleAgent on
// a double click. Destroying it takes the icon out of the notification area.
class TAgentTrayIcon : public IAgentTrayIcon, private TWindow {
public:
  explicit TAgentTrayIcon(std::weak_ptr<ITrayControl> tray,
                          HINSTANCE resources = ::GetModuleHandleA(nullptr));
  ~TAgentTrayIcon() override;

  void SetPopupMenu(TAgentMenu* menu) override { menu_ = menu; }
  HWND Handle() const { return TWindow::Handle(); }
  // Whether the shell took the icon.
  bool IconVisible() const { return added_; }

private:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void AddIcon();
  void Popup();
  void Invoke(unsigned id);

  std::weak_ptr<ITrayControl> tray_;
  TAgentMenu* menu_ = nullptr;
  TIconHandle icon_;
  bool added_ = false;
  UINT taskbarCreated_ = 0;
  // Cleared when the object goes, for code that resumes after a nested loop.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The system menu of the model: visible items only, fixed command ids.
TMenuHandle BuildTrayMenu(const TAgentMenu& menu);

#endif  // BRIVOLAN_WIN_TRAY_AGENTTRAYICON_H_
