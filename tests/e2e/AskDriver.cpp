#include "e2e/AskDriver.h"

#include "e2e/BalloonDriver.h"

namespace {
constexpr DWORD kWait = 30000;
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

HWND WaitBalloonShowing(const TAgentProcess& agent, const std::string& text, DWORD ms) {
  HWND found = nullptr;
  WaitFor([&] {
    for (HWND w : agent.VisibleWindows())
      if (ClassOf(w) == "TBalloonFrm" && FindChild(w, "", text)) return (found = w) != nullptr;
    return false;
  }, ms);
  return found;
}

HWND Ask(const TAgentProcess& agent, const std::string& question) {
  HWND ask = OpenAskBalloon(agent, TAskFrom::DoubleClick, kWait);
  if (!ask || !SetBalloonEdit(ask, question)) return nullptr;
  Screenshot("e2e_ask");
  if (!PressBalloonButton(ask, "&Ask")) return nullptr;
  return WaitBalloonShowing(agent, "Answer:");
}
