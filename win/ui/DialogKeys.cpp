#include "win/ui/DialogKeys.h"

#include <algorithm>

#include "win/base/WideText.h"
#include "win/ui/WindowRef.h"

namespace dialog_keys {
namespace {

struct TWalk {
  std::vector<HWND> all;
};

BOOL CALLBACK Collect(HWND child, LPARAM data) {
  reinterpret_cast<TWalk*>(data)->all.push_back(child);
  return TRUE;
}

// Every descendant, parents before their children, siblings in creation order.
std::vector<HWND> Descendants(HWND root) {
  TWalk walk;
  if (root) ::EnumChildWindows(root, Collect, reinterpret_cast<LPARAM>(&walk));
  return walk.all;
}

// Usable from the keyboard: visible and enabled up to root.
bool Usable(HWND root, HWND h) {
  for (HWND w = h; w && w != root; w = ::GetParent(w))
    if (!::IsWindowVisible(w) || !::IsWindowEnabled(w)) return false;
  return true;
}

bool IsTabStop(HWND root, HWND h) {
  return (TWindowRef(h).Style() & WS_TABSTOP) && Usable(root, h);
}

// The position in list of the entry that is from or holds it.
std::ptrdiff_t IndexOf(const std::vector<HWND>& list, HWND from) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (from && (list[i] == from || ::IsChild(list[i], from)))
      return static_cast<std::ptrdiff_t>(i);
  return -1;
}

bool ClassIs(HWND h, const char* name) {
  return ::lstrcmpiA(TWindowRef(h).ClassName().c_str(), name) == 0;
}

LONG_PTR ButtonType(HWND h) { return TWindowRef(h).Style() & BS_TYPEMASK; }

bool IsPushButton(HWND h) {
  if (!h || !ClassIs(h, "Button")) return false;
  LONG_PTR type = ButtonType(h);
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// The access key of a caption: the character after a single "&"; 0 when none.
char AccessKeyOf(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1];
    ++i;  // "&&" is a plain ampersand
  }
  return 0;
}

char Upper(char c) {
  return static_cast<char>(reinterpret_cast<UINT_PTR>(
      ::CharUpperA(reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(static_cast<unsigned char>(c))))));
}

// Buttons and labels carry access keys; an edit's text is its content.
bool CarriesAccessKey(HWND h) {
  if (ClassIs(h, "Button")) return true;
  return ClassIs(h, "Static") && !(TWindowRef(h).Style() & SS_NOPREFIX);
}

UINT DialogCode(HWND h, const MSG* msg) {
  return h ? static_cast<UINT>(::SendMessageA(h, WM_GETDLGCODE, msg ? msg->wParam : 0,
                                              reinterpret_cast<LPARAM>(msg)))
           : 0;
}

// A drop-down list that is open keeps Enter and Escape to close itself.
bool DroppedDown(HWND focus) {
  for (HWND w = focus; w; w = ::GetParent(w))
    if (ClassIs(w, "ComboBox")) return ::SendMessageA(w, CB_GETDROPPEDSTATE, 0, 0) != 0;
  return false;
}

bool Down(int key) { return ::GetKeyState(key) < 0; }

bool ClickIfUsable(HWND root, HWND button) {
  if (!button || !::IsWindow(button) || !Usable(root, button)) return false;
  ClickButton(button);
  return true;
}

void FocusTabStop(HWND h) {
  ::SetFocus(h);
  // As in dialogs: an edit reached by Tab has its text selected.
  if (DialogCode(h, nullptr) & DLGC_HASSETSEL) ::SendMessageA(h, EM_SETSEL, 0, -1);
}

}  // namespace

std::vector<HWND> TabStops(HWND root) {
  std::vector<HWND> stops;
  for (HWND h : Descendants(root))
    if (IsTabStop(root, h)) stops.push_back(h);
  return stops;
}

HWND NextTabStop(HWND root, HWND from, bool backwards) {
  std::vector<HWND> stops = TabStops(root);
  if (stops.empty()) return nullptr;
  auto n = static_cast<std::ptrdiff_t>(stops.size());
  std::ptrdiff_t i = IndexOf(stops, from);
  if (i < 0) return backwards ? stops.back() : stops.front();
  return stops[static_cast<std::size_t>((i + (backwards ? n - 1 : 1)) % n)];
}

HWND FindAccessKey(HWND root, char key, HWND from) {
  if (!key) return nullptr;
  std::vector<HWND> all = Descendants(root);
  auto n = static_cast<std::ptrdiff_t>(all.size());
  std::ptrdiff_t start = IndexOf(all, from);
  char wanted = Upper(key);
  for (std::ptrdiff_t k = 1; k <= n; ++k) {
    HWND h = all[static_cast<std::size_t>((start + k + n) % n)];
    if (!CarriesAccessKey(h) || !Usable(root, h)) continue;
    char own = AccessKeyOf(TWindowRef(h).GetText());
    if (own && Upper(own) == wanted) return h;
  }
  return nullptr;
}

void ActivateAccessKey(HWND root, HWND control) {
  bool label = ClassIs(control, "Static") ||
               (ClassIs(control, "Button") && ButtonType(control) == BS_GROUPBOX);
  if (label) {
    // The control a label names follows it in creation order.
    std::vector<HWND> all = Descendants(root);
    auto at = std::find(all.begin(), all.end(), control);
    for (auto it = at == all.end() ? all.end() : at + 1; it != all.end(); ++it)
      if (IsTabStop(root, *it)) {
        FocusTabStop(*it);
        return;
      }
    return;
  }
  ::SetFocus(control);
  // A check box or option button changes its own state on a click; a push button
  // only reports it.
  if (IsPushButton(control))
    ClickButton(control);
  else
    ::SendMessageA(control, BM_CLICK, 0, 0);
}

void ClickButton(HWND button) {
  if (HWND parent = ::GetParent(button))
    ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
}

bool Handle(HWND root, const MSG& msg, HWND defaultButton, HWND cancelButton) {
  if (!root || !msg.hwnd || (msg.hwnd != root && !::IsChild(root, msg.hwnd))) return false;
  HWND focus = ::GetFocus();
  if (focus && focus != root && !::IsChild(root, focus)) focus = nullptr;
  switch (msg.message) {
    case WM_KEYDOWN:
      switch (msg.wParam) {
        case VK_TAB: {
          if (Down(VK_CONTROL) || Down(VK_MENU) || (DialogCode(focus, &msg) & DLGC_WANTTAB))
            return false;
          HWND next = NextTabStop(root, focus, Down(VK_SHIFT));
          if (next) FocusTabStop(next);
          return true;
        }
        case VK_RETURN: {
          if (DroppedDown(focus)) return false;
          if (focus && ClassIs(focus, "Edit") && (TWindowRef(focus).Style() & ES_MULTILINE) &&
              (TWindowRef(focus).Style() & ES_WANTRETURN))
            return false;
          if (IsPushButton(focus)) return ClickIfUsable(root, focus);
          return ClickIfUsable(root, defaultButton);
        }
        case VK_ESCAPE:
          if (DroppedDown(focus)) return false;
          return ClickIfUsable(root, cancelButton);
        default:
          return false;
      }
    case WM_SYSCHAR:
    case WM_CHAR: {
      // The loop takes messages as Unicode; access keys are letters of code-page captions.
      bool exact = false;
      const std::string text =
          WideToCodePage(std::wstring(1, static_cast<wchar_t>(msg.wParam)), &exact);
      if (!exact || text.size() != 1) return false;
      const char key = text[0];
      if (static_cast<unsigned char>(key) < ' ') return false;
      if (msg.message == WM_CHAR &&
          (DialogCode(focus ? focus : msg.hwnd, &msg) & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)))
        return false;
      HWND target = FindAccessKey(root, key, focus);
      if (!target) return false;
      ActivateAccessKey(root, target);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace dialog_keys
