/*
 * Drives a question the way a user asks it, from another process. Ask double clicks the character
 * until the question balloon comes, types into its edit, presses Ask, and waits for a balloon that
 * holds "Answer:". This WaitBalloon matches a balloon by any child's text, not by its title.
 */
#include "e2e/AskDriver.h"

#include "e2e/AgentWizardDriver.h"

namespace {
constexpr DWORD kWait = 15000;
}  // namespace

std::string Describe(HWND balloon) {
  std::string out;
  for (HWND c = ::GetWindow(balloon, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    char text[512] = {};
    DWORD_PTR r = 0;
    ::SendMessageTimeoutA(c, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &r);
    out += ClassOf(c) + " \"" + text + "\"\n";
  }
  return out;
}

HWND WaitBalloon(const TAgentProcess& agent, const std::string& text, DWORD ms) {
  HWND found = nullptr;
  WaitFor([&] {
    for (HWND w : agent.VisibleWindows())
      if (ClassOf(w) == "TBalloonFrm" && FindChild(w, "", text)) return (found = w) != nullptr;
    return false;
  }, ms);
  return found;
}

HWND Ask(const TAgentProcess& agent, const std::string& question) {
  HWND character = VisibleCharacter(agent);
  if (!character) return nullptr;
  HWND ask = nullptr;
  // The character takes no double click while it is busy (still showing itself).
  WaitFor([&] {
    ::PostMessageA(character, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 20));
    ::PostMessageA(character, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    // Each round posts one double click and waits up to a second for the balloon, repeating until
    // kWait runs out.
    return (ask = WaitBalloon(agent, "Type your Question below and press Ask button", 1000)) != nullptr;
  }, kWait);
  if (!ask) return nullptr;
  HWND memo = FindChild(ask, "Edit", "");
  if (!memo) return nullptr;
  SetText(memo, question);
  Screenshot("e2e_ask");
  ClickButton(ask, "&Ask");
  return WaitBalloon(agent, "Answer:");
}
