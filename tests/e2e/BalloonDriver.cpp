/*
 * Drives the character and its balloons from another process. Mouse and key messages are posted to
 * the character or its menu. Each effect is then polled through the process's visible windows and
 * their children. Balloon controls are told apart by class and ordered by screen position, so the
 * first label is taken as the title and edits are indexed top to bottom.
 */
#include "e2e/BalloonDriver.h"

#include <windowsx.h>

#include <algorithm>

#include "win/character/CharacterWindow.h"

namespace {
// "#32768" is the system class of popup menus.
constexpr char kBalloonClass[] = "TBalloonFrm";
constexpr char kMenuClass[] = "#32768";
// kEditWait bounds a text send to a balloon edit; kRetry is one double-click round's wait for the
// ask balloon.
constexpr DWORD kEditWait = 10000;
constexpr DWORD kRetry = 1000;

// The children of a window of one class, top to bottom (then left to right).
std::vector<HWND> ChildrenOf(HWND parent, bool (*wanted)(HWND)) {
  // The enumeration callback cannot capture anything, so the predicate and the results travel to
  // it through the LPARAM.
  struct TCollect {
    bool (*wanted)(HWND);
    std::vector<HWND> found;
  } c{wanted, {}};
  ::EnumChildWindows(
      parent,
      [](HWND w, LPARAM lp) -> BOOL {
        auto* c = reinterpret_cast<TCollect*>(lp);
        if (c->wanted(w)) c->found.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&c));
  // EnumChildWindows also reaches grandchildren. The stable sort keeps enumeration order for
  // controls at the same top-left corner.
  std::stable_sort(c.found.begin(), c.found.end(), [](HWND a, HWND b) {
    RECT ra{}, rb{};
    ::GetWindowRect(a, &ra);
    ::GetWindowRect(b, &rb);
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  return c.found;
}

// Static controls without text are skipped, so an empty static cannot become a balloon's title.
bool IsLabel(HWND w) { return ClassOf(w) == "Static" && !TextOf(w).empty(); }
bool IsEdit(HWND w) { return ClassOf(w) == "Edit"; }
// A case-insensitive prefix test, so any rich-edit class name such as "RichEdit20A" or
// "RICHEDIT50W" matches.
bool IsRichText(HWND w) {
  std::string cls = ClassOf(w);
  std::transform(cls.begin(), cls.end(), cls.begin(),
                 [](unsigned char ch) { return static_cast<char>(::tolower(ch)); });
  return cls.rfind("richedit", 0) == 0;
}

POINT ClientCentre(HWND w) {
  RECT r{};
  ::GetClientRect(w, &r);
  // Client coordinates, as mouse messages expect: a 100 by 80 client area gives (50, 40).
  return POINT{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
}

HWND VisibleMenu(const TAgentProcess& agent) {
  for (HWND w : agent.VisibleWindows())
    if (ClassOf(w) == kMenuClass) return w;
  return nullptr;
}
}  // namespace

HWND VisibleCharacter(const TAgentProcess& agent) {
  HWND w = agent.FindWindowOf(kCharacterWindowClass);
  return w && ::IsWindowVisible(w) ? w : nullptr;
}

POINT CharacterPosition(HWND character) {
  RECT r{};
  ::GetWindowRect(character, &r);
  return POINT{r.left, r.top};
}

// Gives false when the window does not respond within ms. It gives true on any change of position,
// not only on a move of exactly (dx, dy).
bool DragCharacter(HWND character, int dx, int dy, DWORD ms) {
  if (!WaitResponsive(character, ms)) return false;
  const POINT from = CharacterPosition(character);
  const POINT at = ClientCentre(character);
  // One move by the whole distance: each posted point is read against the window where
  // it stands when the message arrives, and the window moves only with this one.
  ::PostMessageA(character, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  ::PostMessageA(character, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + dx, at.y + dy));
  ::PostMessageA(character, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  return WaitFor(
      [&] {
        POINT now = CharacterPosition(character);
        return now.x != from.x || now.y != from.y;
      },
      ms);
}

std::vector<HWND> Balloons(const TAgentProcess& agent) {
  std::vector<HWND> out;
  for (HWND w : agent.VisibleWindows())
    if (ClassOf(w) == kBalloonClass) out.push_back(w);
  return out;
}

// Returns the first match in the order VisibleWindows gives.
HWND FindBalloon(const TAgentProcess& agent, const std::string& title) {
  for (HWND w : Balloons(agent)) {
    if (title.empty() || BalloonTitle(w) == title) return w;
  }
  return nullptr;
}

HWND WaitBalloon(const TAgentProcess& agent, const std::string& title, DWORD ms) {
  HWND found = nullptr;
  WaitFor([&] { return (found = FindBalloon(agent, title)) != nullptr; }, ms);
  return found;
}

std::vector<std::string> BalloonTexts(HWND balloon) {
  std::vector<std::string> out;
  for (HWND w : ChildrenOf(balloon, IsLabel)) out.push_back(TextOf(w));
  return out;
}

// The title is the topmost label, or empty for a balloon without labels.
std::string BalloonTitle(HWND balloon) {
  std::vector<std::string> texts = BalloonTexts(balloon);
  return texts.empty() ? std::string() : texts.front();
}

HWND BalloonAnswerView(HWND balloon) {
  std::vector<HWND> views = ChildrenOf(balloon, IsRichText);
  return views.empty() ? nullptr : views.front();
}

std::string BalloonAnswerText(HWND balloon) {
  HWND view = BalloonAnswerView(balloon);
  return view ? ControlText(view) : std::string();
}

// An index outside the edits gives false: with two edits, index 2 fails.
bool SetBalloonEdit(HWND balloon, const std::string& text, int index) {
  std::vector<HWND> edits = ChildrenOf(balloon, IsEdit);
  if (index < 0 || index >= static_cast<int>(edits.size())) return false;
  return SetControlText(edits[index], text, kEditWait);
}

std::string BalloonEditText(HWND balloon, int index) {
  std::vector<HWND> edits = ChildrenOf(balloon, IsEdit);
  if (index < 0 || index >= static_cast<int>(edits.size())) return {};
  return ControlText(edits[index]);
}

bool SetBalloonEditWide(HWND balloon, const std::wstring& text, int index) {
  std::vector<HWND> edits = ChildrenOf(balloon, IsEdit);
  if (index < 0 || index >= static_cast<int>(edits.size())) return false;
  DWORD_PTR r = 0;
  // Sent as Unicode, so the conversion to the box's code page happens in the agent's window. True
  // when the message was handled within kEditWait.
  return ::SendMessageTimeoutW(edits[index], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                               SMTO_NORMAL, kEditWait, &r) != 0;
}

bool PressBalloonButton(HWND balloon, const std::string& caption) {
  return ClickButton(balloon, caption);
}

bool ClickBalloonLink(HWND balloon, const std::string& caption) {
  HWND link = FindChild(balloon, "Static", caption);
  if (!link) return false;
  // What the label tells its window when it is clicked.
  ::PostMessageA(balloon, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(link), STN_CLICKED),
                 reinterpret_cast<LPARAM>(link));
  // True once the message is posted, not when the balloon has acted on it.
  return true;
}

namespace {
// The visible character once it takes messages, or null.
HWND ReadyCharacter(const TAgentProcess& agent, DWORD ms) {
  HWND character = nullptr;
  if (!WaitFor([&] { return (character = VisibleCharacter(agent)) != nullptr; }, ms))
    return nullptr;
  // A character that is visible but does not answer within ms counts as not ready.
  return WaitResponsive(character, ms) ? character : nullptr;
}
}  // namespace

HWND OpenCharacterMenu(const TAgentProcess& agent, DWORD ms) {
  HWND character = ReadyCharacter(agent, ms);
  if (!character) return nullptr;
  const POINT at = ClientCentre(character);
  ::PostMessageA(character, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  ::PostMessageA(character, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  HWND menu = nullptr;
  WaitFor([&] { return (menu = VisibleMenu(agent)) != nullptr; }, ms);
  return menu;
}

bool CloseMenu(const TAgentProcess& agent, DWORD ms) {
  HWND menu = VisibleMenu(agent);
  // Without an open menu there is nothing to close, so the call succeeds at once.
  if (!menu) return true;
  // The menu's loop reads the keys of its thread.
  ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  ::PostMessageA(menu, WM_KEYUP, VK_ESCAPE, 0);
  return WaitFor([&] { return VisibleMenu(agent) == nullptr; }, ms);
}

HWND OpenAskBalloon(const TAgentProcess& agent, TAskFrom from, DWORD ms) {
  if (from == TAskFrom::DoubleClick) {
    HWND character = ReadyCharacter(agent, ms);
    if (!character) return nullptr;
    const POINT at = ClientCentre(character);
    const LPARAM point = MAKELPARAM(at.x, at.y);
    // A character still showing itself takes no double click: again, as a user would.
    HWND ask = nullptr;
    // Each round posts one double click at the client centre and waits kRetry for the ask title,
    // until ms runs out.
    WaitFor(
        [&] {
          ::PostMessageA(character, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
          ::PostMessageA(character, WM_LBUTTONUP, 0, point);
          return (ask = WaitBalloon(agent, kAskTitle, kRetry)) != nullptr;
        },
        ms);
    return ask;
  }
  HWND menu = OpenCharacterMenu(agent, ms);
  if (!menu) return nullptr;
  // The menu's loop reads the keys of its thread: the first item, "Ask Question".
  ::PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  ::PostMessageA(menu, WM_KEYUP, VK_DOWN, 0);
  ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  ::PostMessageA(menu, WM_KEYUP, VK_RETURN, 0);
  return WaitBalloon(agent, kAskTitle, ms);
}

HWND AskQuestion(const TAgentProcess& agent, const std::string& question, DWORD ms, TAskFrom from) {
  HWND ask = OpenAskBalloon(agent, from, ms);
  if (!ask || !SetBalloonEdit(ask, question) || !PressBalloonButton(ask, "&Ask")) return nullptr;
  // The next state's balloon replaces the ask balloon.
  HWND next = nullptr;
  WaitFor(
      [&] {
        // Looking only after the ask balloon is destroyed keeps the ask balloon itself from being
        // returned as the answer.
        if (::IsWindow(ask)) return false;
        return (next = FindBalloon(agent)) != nullptr;
      },
      ms);
  return next;
}

HWND TeachAnswer(const TAgentProcess& agent, const std::string& question, const std::string& answer,
                 DWORD ms) {
  HWND notFound = AskQuestion(agent, question, ms);
  // A question the brain already knows gives null: teaching starts only from the not-found
  // balloon.
  if (!notFound || BalloonTitle(notFound) != kNotFoundTitle) return nullptr;
  if (!PressBalloonButton(notFound, "&Teach")) return nullptr;
  HWND teach = WaitBalloon(agent, kTeachTitle, ms);
  if (!teach || !SetBalloonEdit(teach, answer) || !PressBalloonButton(teach, "&OK")) return nullptr;
  return WaitBalloon(agent, kTaughtTitle, ms);
}
