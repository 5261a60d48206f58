/*
 * Checks the message-only window that carries conversation state events: posted events reach its
 * callback only when the message loop is pumped, in the order posted, and are dropped once the
 * window is destroyed. Also checks how SplitOpenFileNames turns a file dialog's NUL-separated
 * result into full paths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/conversation/StateEvent.h"
#include "win/conversation/Win32ConversationPorts.h"
#include "win/conversation/Win32FilePicker.h"
#include "win/conversation/Win32StateWindow.h"

namespace {

// Drains the queue without blocking; messages posted while dispatching are handled before it
// returns.
void PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

TEST(Win32StateWindow, PostedEventsArriveFromTheMessageLoopInOrder) {
  TPortScope ports;
  // CreateStateWindow is called after the Win32 conversation ports are installed in the scope, and
  // must then give a TWin32StateWindow.
  InstallWin32ConversationPorts(ports);
  std::vector<intptr_t> seen;
  auto window = CreateStateWindow([&seen](intptr_t lp) { seen.push_back(lp); });
  auto* win32 = dynamic_cast<TWin32StateWindow*>(window.get());
  ASSERT_NE(win32, nullptr);
  // Message-only windows share one parent, so matching the parent of a fresh HWND_MESSAGE window
  // shows this window is one too.
  EXPECT_EQ(::GetAncestor(win32->Handle(), GA_PARENT),
            ::GetAncestor(::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                            nullptr, nullptr),
                          GA_PARENT))
      << "a message-only window";
  window->PostStateEvent(evStart);
  window->PostStateEvent(evAsk);
  window->PostStateEvent(evClose);
  EXPECT_TRUE(seen.empty()) << "never handled inside the post";
  PumpMessages();
  EXPECT_EQ(seen, (std::vector<intptr_t>{evStart, evAsk, evClose}));
}

TEST(Win32StateWindow, MessagesForADestroyedWindowAreDropped) {
  int calls = 0;
  auto window = std::make_unique<TWin32StateWindow>([&calls](intptr_t) { ++calls; });
  window->PostStateEvent(evDone);
  window.reset();
  PumpMessages();
  // No callback runs for an event posted before the window was destroyed.
  EXPECT_EQ(calls, 0);
}

TEST(Win32StateWindow, OtherMessagesGoToTheDefaultProcedure) {
  TWin32StateWindow window([](intptr_t) {});
  EXPECT_EQ(::SendMessageA(window.Handle(), WM_USER + 1, 0, 0), 0);
  EXPECT_EQ(::SendMessageA(window.Handle(), WM_STATEEVENT, 0, evOk), 0);
}

TEST(OpenFileNames, OnePathOrAFolderWithNames) {
  const char one[] = "C:\\docs\\a.txt\0";
  EXPECT_EQ(SplitOpenFileNames(one, sizeof one), std::vector<std::string>{"C:\\docs\\a.txt"});
  // The first string is the folder and each later one a name in it; the literal's own terminator
  // ends the list with a double NUL.
  const char many[] = "C:\\docs\0b.txt\0a b.doc\0";
  EXPECT_EQ(SplitOpenFileNames(many, sizeof many),
            (std::vector<std::string>{"C:\\docs\\b.txt", "C:\\docs\\a b.doc"}));
  const char root[] = "C:\\\0x.txt\0";
  EXPECT_EQ(SplitOpenFileNames(root, sizeof root), std::vector<std::string>{"C:\\x.txt"});
  // A buffer of a single NUL gives no paths.
  EXPECT_TRUE(SplitOpenFileNames("", 1).empty());
}

}  // namespace
