#include "win/base/WideText.h"
#include "win/base/WinUtils.h"
#include "win/setup/Win32SetupPorts.h"

bool TWin32SetupConfirm::Confirm(const std::string& text) {
  return ::MessageBoxW(owner_, TextToWide(text).c_str(), L"Confirm", MB_YESNO | MB_ICONQUESTION) ==
         IDYES;
}

void TWin32SetupProgress::SetRange(int min, int max) {
  ::SendMessageA(bar_, PBM_SETRANGE32, min, max);
}
void TWin32SetupProgress::SetPosition(int position) {
  ::SendMessageA(bar_, PBM_SETPOS, position, 0);
}
void TWin32SetupProgress::Show() { ::ShowWindow(bar_, SW_SHOW); }

IAgentWindows::TWindow TWin32AgentWindows::FindRunningInstance() {
  if (HWND w = ::FindRunningInstance()) return reinterpret_cast<TWindow>(w);
  if (ending_ && ::WaitForSingleObject(ending_.Get(), 0) == WAIT_TIMEOUT) return endingWindow_;
  ending_.Reset();
  endingWindow_ = 0;
  return 0;
}

void TWin32AgentWindows::PostShutdown(TWindow w) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(reinterpret_cast<HWND>(w), &pid);
  // A window of this very process cannot be waited for this way.
  ending_.Reset(pid && pid != ::GetCurrentProcessId() ? ::OpenProcess(SYNCHRONIZE, FALSE, pid)
                                                      : nullptr);
  endingWindow_ = w;
  ::PostMessageA(reinterpret_cast<HWND>(w), WM_SHUTDOWNAGENT, 0, 0);
}

uint32_t TWin32AgentWindows::TickCount() { return ::GetTickCount(); }
void TWin32AgentWindows::Sleep(uint32_t ms) {
  // Messages other threads send to this one are answered while waiting: an agent that sends
  // one on its way out would otherwise hang until the wait gave up on it. Nothing posted is
  // handled (the window does not repaint), and the wait ends early once the agent has ended.
  const DWORD start = ::GetTickCount();
  for (;;) {
    const DWORD spent = ::GetTickCount() - start;
    if (spent >= ms) return;
    HANDLE process = ending_.Get();
    const DWORD count = process ? 1 : 0;
    const DWORD r = ::MsgWaitForMultipleObjects(count, &process, FALSE, ms - spent, QS_SENDMESSAGE);
    if (r != WAIT_OBJECT_0 + count) return;
    MSG m;
    ::PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}
