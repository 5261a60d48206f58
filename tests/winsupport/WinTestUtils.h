#ifndef BRIVOLAN_TESTS_WINSUPPORT_WINTESTUTILS_H_
#define BRIVOLAN_TESTS_WINSUPPORT_WINTESTUTILS_H_

#include <string>

#include "win/base/Handle.h"
#include "win/base/Win.h"

// Handles the waiting messages for about ms milliseconds (through the application's
// dispatch, so key preview and dialog keys work as in the programs).
void PumpMessages(int ms = 50);
// A path of the test's environment as the Windows side reaches it: a Unix path (as ctest
// passes them) through Wine's drive Z:, every "/" as "\".
std::string WinePath(std::string path);
// The source tree's verb list (data/verbs.txt) written to file as the build's agent.dic.
void WriteSourceDictionary(const std::string& file);
// The artifacts folder of the test run as a Windows path ("" when not set); created.
std::string ArtifactsDir();
// Writes the screen's pixels under the window to a 24-bit BMP; true on success.
bool CaptureWindowToBmp(HWND hwnd, const std::string& path);
// A process a test started: its handle (empty when it could not be started) and id.
struct TStartedProcess {
  TKernelHandle Handle;
  DWORD Pid = 0;
};
// Starts program (a UTF-8 path) with args after its quoted name, in folder dir ("": the
// test's own).
TStartedProcess StartProcess(const std::string& program, const std::string& args = {},
                             const std::string& dir = {});
// Starts a program of the system under Wine (Z:\usr\bin\import ...); it gives
// Wine no exit code to wait for, so the caller waits for what it makes. False when it
// could not be started.
bool StartUnixProgram(std::string commandLine);

// A folder named with letters that no one ANSI code page holds, made in parent; its UTF-8
// path without the last "\".
inline constexpr char kUnicodeFolderName[] = "Жанна 日本";
std::string MakeUnicodeFolder(const std::string& parent);

// Posts a key message to the focused window, as another process would.
void KeyToFocus(UINT msg, WPARAM key);
// Tab, or Shift+Tab (then handled at once, while Shift is held), to the focused window.
void TabToFocus(bool backwards = false);

#endif  // BRIVOLAN_TESTS_WINSUPPORT_WINTESTUTILS_H_
