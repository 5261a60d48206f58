/*
 * Checks Windows helpers against the running test program: its version resource, the program and
 * data folders found from its module, system lower-casing, finding a running agent by window class
 * and caption, bringing a window to the front, and system error texts. Windows of the agent's
 * class come from a small helper whose lifetime each test controls with scopes.
 */
#include <gtest/gtest.h>

#include "Version.h"
#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/base/VerInfo.h"
#include "win/base/Win32VerInfo.h"
#include "win/base/WinUtils.h"

namespace {

TEST(VerInfo, ReadsOwnResource) {
  auto v = CreateVerInfo();
  // These expectations tie the test to the version resource built into the test program.
  EXPECT_EQ(v->FileVersion(), "1.1");
  EXPECT_EQ(v->ProductVersion(), "1.1");
  EXPECT_EQ(v->ProductRevision(), "46");
  EXPECT_EQ(v->FileDescription(), "Brivolan");
  EXPECT_EQ(v->ProductName(), BRIVOLAN_PRODUCT_NAME);
  EXPECT_EQ(v->ProductHomepage(), BRIVOLAN_PRODUCT_HOMEPAGE);
  EXPECT_EQ(v->LegalCopyright(), BRIVOLAN_LEGAL_COPYRIGHT);
  EXPECT_EQ(v->Comments(), "");
  TFixedFileInfo f = v->FixedFileInfo();
  EXPECT_EQ(f[0], 0xFEEF04BDu);      // signature
  // The fixed block keeps the major part of the version in the high 16 bits, so 1.1 reads as (1 <<
  // 16) | 1, that is 0x00010001.
  EXPECT_EQ(f[2], (1u << 16) | 1u);  // file version 1.1
}

TEST(VerInfo, MissingFileGivesEmpty) {
  // A path with no file gives empty strings and an all-zero fixed block instead of throwing.
  TWin32VerInfo v("C:\\no\\such\\file.exe");
  EXPECT_EQ(v.ProductName(), "");
  EXPECT_EQ(v.FixedFileInfo(), TFixedFileInfo{});
}

TEST(Folders, SetFromModule) {
  const TFolders folders = GetProgramFolders();
  EXPECT_FALSE(folders.AppDir.empty());
  EXPECT_EQ(folders.AppDir.back(), '\\');
  // DataDir is derived from AppDir, which ends in a backslash, so "data\\" is appended with no
  // separator of its own.
  EXPECT_EQ(folders.DataDir, folders.AppDir + "data\\");
  EXPECT_EQ(GetAppDir(), folders.AppDir);
}

TEST(CodePage, SystemLowerCase) { EXPECT_EQ(AnsiLowerCase("ABC"), "abc"); }

// A top-level window of the agent program's class with the given caption.
class TClassWindow {
public:
  explicit TClassWindow(const char* caption) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    // FindRunningInstance looks for windows of this class.
    wc.lpszClassName = kMainAgentFormClass;
    ::RegisterClassA(&wc);
    hwnd_ = ::CreateWindowExA(0, kMainAgentFormClass, caption, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                              nullptr, nullptr, wc.hInstance, nullptr);
  }
  // Each window is destroyed with its holder, so the scopes in the tests decide when a window
  // stops existing.
  ~TClassWindow() { ::DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }

private:
  HWND hwnd_;
};

TEST(FindRunningInstance, MatchesClassAndCaption) {
  // Nothing is found before any window exists, nor with a caption other than "Brivolan": class and
  // caption must both match.
  EXPECT_EQ(FindRunningInstance(), nullptr);
  {
    TClassWindow other("Brivolan 2");
    ASSERT_NE(other.hwnd(), nullptr);
    EXPECT_EQ(FindRunningInstance(), nullptr);
  }
  TClassWindow agent("Brivolan");
  EXPECT_EQ(FindRunningInstance(), agent.hwnd());
}

TEST(ForceForegroundWindow, WindowInFront) {
  TClassWindow w("Foreground test");
  ::ShowWindow(w.hwnd(), SW_SHOW);
  ::SetForegroundWindow(w.hwnd());
  // Some displays refuse the foreground to a test window; the test is skipped then instead of
  // failing.
  if (::GetForegroundWindow() != w.hwnd()) GTEST_SKIP() << "no foreground window on this display";
  EXPECT_TRUE(ForceForegroundWindow(w.hwnd()));
  EXPECT_EQ(::GetForegroundWindow(), w.hwnd());
}

TEST(ForceForegroundWindow, MinimisedWindowIsRestored) {
  TClassWindow w("Minimised test");
  ::ShowWindow(w.hwnd(), SW_SHOWMINIMIZED);
  ForceForegroundWindow(w.hwnd());
  EXPECT_FALSE(::IsIconic(w.hwnd()));
}

TEST(SystemErrorMessage, KnownCodeWithAndWithoutItsLineBreak) {
  const std::string message = SystemErrorMessage(ERROR_ALREADY_EXISTS);
  ASSERT_FALSE(message.empty());
  // SystemErrorMessage drops the line break the system text ends with.
  EXPECT_NE(message.back(), '\n');
  // The text as the system gives it is the same message, its line break kept.
  const std::string text = SystemErrorText(ERROR_ALREADY_EXISTS);
  EXPECT_EQ(text.substr(0, message.size()), message);
  EXPECT_GT(text.size(), message.size());
  // Only line breaks and spaces may follow the message in the full text.
  EXPECT_EQ(text.find_first_not_of("\r\n ", message.size()), std::string::npos);
  // A code the system has no text for.
  EXPECT_EQ(SystemErrorText(0x2000FFFF), "");
  EXPECT_EQ(SystemErrorMessage(0x2000FFFF), "");
}

}  // namespace
