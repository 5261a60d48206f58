#ifndef BRIVOLAN_TESTS_WIN_MAILSLOT_MAILSLOTTESTUTIL_H_
#define BRIVOLAN_TESTS_WIN_MAILSLOT_MAILSLOTTESTUTIL_H_

#include <functional>
#include <string>

#include "win/base/Win.h"

// Runs this thread's message loop until done() or about timeoutMs have passed.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  DWORD start = ::GetTickCount();
  for (;;) {
    MSG m;
    while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&m);
      ::DispatchMessageA(&m);
    }
    if (done()) return true;
    if (::GetTickCount() - start > timeoutMs) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Writes one message to the local mailslot of that full name; false when it is not there.
inline bool WriteMailslot(const std::string& fullName, const std::string& message) {
  HANDLE h = ::CreateFileA(fullName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = ::WriteFile(h, message.data(), static_cast<DWORD>(message.size()), &written, nullptr);
  ::CloseHandle(h);
  return ok && written == message.size();
}

// A mailslot name of this test process only.
inline std::string TestSlotName(const char* what) {
  return std::string("brivolan_test_") + what + "_" + std::to_string(::GetCurrentProcessId());
}

#endif  // BRIVOLAN_TESTS_WIN_MAILSLOT_MAILSLOTTESTUTIL_H_
