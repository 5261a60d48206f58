#include "win/tray/AgentTrayIcon.h"

#include <commctrl.h>

#include <cstring>

#include "core/agent/ITrayControl.h"
#include "core/base/Exception.h"
#include "win/base/WinUtils.h"
#include "win/ui/Application.h"

namespace {
constexpr char kTip[] = "Brivolan";

// The bitmap as an icon through an image list with white as the transparent colour.
HICON LoadOpenedIcon(HINSTANCE resources) {
  TBitmapHandle bitmap(static_cast<HBITMAP>(
      ::LoadImageA(resources, "OPENED", IMAGE_BITMAP, 16, 16, LR_CREATEDIBSECTION)));
  if (!bitmap)
    throw Exception("The tray icon's bitmap \"OPENED\" is missing: " +
                    SystemErrorMessage(::GetLastError()));
  TImageListHandle list(::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0));
  if (!list) throw Exception("Cannot create the tray icon's image list");
  ::ImageList_AddMasked(list.Get(), bitmap.Get(), RGB(255, 255, 255));
  HICON icon = ::ImageList_GetIcon(list.Get(), 0, ILD_NORMAL);
  if (!icon) throw Exception("Cannot make the tray icon");
  return icon;
}

void BuildInto(HMENU menu, const std::vector<TTrayMenuItem>& items) {
  for (const TTrayMenuItem& item : items) {
    if (!item.Visible) continue;
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    if (item.Kind == TTrayMenuItem::Separator) {
      mi.fMask = MIIM_FTYPE;
      mi.fType = MFT_SEPARATOR;
    } else {
      mi.fMask = MIIM_STRING | MIIM_STATE | MIIM_ID;
      mi.dwTypeData = const_cast<char*>(item.Caption.c_str());
      mi.wID = item.Id;
      mi.fState = (item.Checked ? MFS_CHECKED : 0) | (item.Enabled ? 0 : MFS_DISABLED) |
                  (item.Default ? MFS_DEFAULT : 0);
      if (item.Kind == TTrayMenuItem::SubMenu) {
        HMENU sub = ::CreatePopupMenu();
        BuildInto(sub, item.Items);
        mi.fMask |= MIIM_SUBMENU;
        mi.hSubMenu = sub;
        // An empty sub-menu is shown greyed, as "Choose Agent" with no brain is.
        if (item.Items.empty()) mi.fState |= MFS_DISABLED;
      }
    }
    ::InsertMenuItemA(menu, ::GetMenuItemCount(menu), TRUE, &mi);
  }
}
}  // namespace

TMenuHandle BuildTrayMenu(const TAgentMenu& menu) {
  TMenuHandle h(::CreatePopupMenu());
  BuildInto(h.Get(), menu.Items());
  return h;
}

TAgentTrayIcon::TAgentTrayIcon(std::weak_ptr<ITrayControl> tray, HINSTANCE resources)
    : tray_(std::move(tray)) {
  icon_.Reset(LoadOpenedIcon(resources));
  taskbarCreated_ = ::RegisterWindowMessageA("TaskbarCreated");
  TWindowParams p;
  p.ClassName = kTrayIconWindowClass;
  p.Caption = kTip;
  p.Style = WS_POPUP;
  p.X = p.Y = p.Width = p.Height = 0;
  Create(p);
  AddIcon();
}

TAgentTrayIcon::~TAgentTrayIcon() {
  *alive_ = false;
  if (added_) {
    NOTIFYICONDATAA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = Handle();
    nid.uID = 1;
    ::Shell_NotifyIconA(NIM_DELETE, &nid);
  }
  Destroy();
}

void TAgentTrayIcon::AddIcon() {
  NOTIFYICONDATAA nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = Handle();
  nid.uID = 1;
  nid.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
  nid.uCallbackMessage = WM_TRAYICONNOTIFY;
  nid.hIcon = icon_.Get();
  std::strncpy(nid.szTip, kTip, sizeof nid.szTip - 1);
  added_ = ::Shell_NotifyIconA(NIM_ADD, &nid) != FALSE;
}

LRESULT TAgentTrayIcon::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TRAYICONNOTIFY) {
    switch (LOWORD(lParam)) {
      case WM_LBUTTONDBLCLK:
        // Everything after the call may have been freed with the icon.
        if (auto tray = tray_.lock()) tray->ToggleAgent();
        return 0;
      case WM_RBUTTONUP:
      case WM_CONTEXTMENU:
        Popup();
        return 0;
    }
    return 0;
  }
  if (msg == WM_COMMAND && HIWORD(wParam) == 0) {
    Invoke(LOWORD(wParam));
    return 0;
  }
  if (taskbarCreated_ && msg == taskbarCreated_) {
    // The shell started again: the icon must be added anew.
    AddIcon();
    return 0;
  }
  return TWindow::HandleMessage(msg, wParam, lParam);
}

void TAgentTrayIcon::Popup() {
  if (!menu_) return;
  TMenuHandle menu = BuildTrayMenu(*menu_);
  POINT pt{};
  ::GetCursorPos(&pt);
  HWND hwnd = Handle();
  std::shared_ptr<bool> alive = alive_;
  // Without the foreground the menu would not close on a click elsewhere.
  ::SetForegroundWindow(hwnd);
  UINT id = static_cast<UINT>(::TrackPopupMenu(
      menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, pt.x, pt.y, 0, hwnd, nullptr));
  ::PostMessageA(hwnd, WM_NULL, 0, 0);
  // A shut-down may have come while the menu was open.
  if (!*alive || id == 0) return;
  Invoke(id);
}

void TAgentTrayIcon::Invoke(unsigned id) {
  if (!menu_) return;
  // The item may free the menu and this icon: nothing of either is used after it.
  menu_->Invoke(id);
}
