/*
 * Runs the program as a separate process for end-to-end tests and watches it only from outside. It
 * builds a fresh program folder from the distribution folder named in the environment, then starts
 * or adopts the process. Windows are found by enumerating top-level windows and filtering by
 * process id, and waits poll through WaitFor. Control text is read and written with
 * SendMessageTimeout, so a hung target cannot block the test. ShutDown posts the shutdown message
 * and requires exit code 0; the destructor terminates anything still running.
 */
#include "e2e/AgentProcess.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>

#include "win/base/WidePaths.h"
#include "win/base/WideText.h"
#include "win/base/WinUtils.h"
#include "winsupport/WinTestUtils.h"

namespace {
// A reply to a message sent to the agent: long enough for a loaded machine.
constexpr DWORD kReplyWait = 10000;

// A folder named by the test's environment; Unix paths (as ctest passes them) are reached
// through Wine's drive Z:.
std::string EnvFolder(const char* name) {
  // An unset variable is passed as empty. Trailing backslashes are stripped so callers can append
  // "\\name".
  const char* v = std::getenv(name);
  std::string s = WinePath(v ? v : "");
  while (!s.empty() && s.back() == '\\') s.pop_back();
  return s;
}

// Recursive. A failed CreateDirectory on an existing folder is ignored, and CopyFileW with FALSE
// overwrites existing files.
void CopyTree(const std::string& from, const std::string& to) {
  ::CreateDirectoryW(Utf8ToWide(to).c_str(), nullptr);
  for (const TFoundFile& f : FindFiles(from + "\\*")) {
    if (f.Attributes & FILE_ATTRIBUTE_DIRECTORY)
      CopyTree(from + "\\" + f.Name, to + "\\" + f.Name);
    else
      ::CopyFileW(Utf8ToWide(from + "\\" + f.Name).c_str(), Utf8ToWide(to + "\\" + f.Name).c_str(),
                  FALSE);
  }
}

// With all null, looks for the first window matching cls (and caption when non-empty); with all
// set, collects every visible window of pid.
struct TFind {
  DWORD pid;
  std::string cls, caption;
  HWND found = nullptr;
  std::vector<HWND>* all = nullptr;
};

BOOL CALLBACK FindProc(HWND w, LPARAM lp) {
  auto* f = reinterpret_cast<TFind*>(lp);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(w, &pid);
  if (pid != f->pid) return TRUE;
  if (f->all) {
    if (::IsWindowVisible(w)) f->all->push_back(w);
    return TRUE;
  }
  if (ClassOf(w) != f->cls) return TRUE;
  if (!f->caption.empty() && TextOf(w) != f->caption) return TRUE;
  f->found = w;
  // Returning FALSE stops EnumWindows at the first match.
  return FALSE;
}
}  // namespace

// Depth-first, because RemoveDirectoryW removes only empty folders. Attributes are reset first so
// read-only files can be deleted.
void RemoveTree(const std::string& dir) {
  for (const TFoundFile& f : FindFiles(dir + "\\*")) {
    const std::string p = dir + "\\" + f.Name;
    if (f.Attributes & FILE_ATTRIBUTE_DIRECTORY) {
      RemoveTree(p);
    } else {
      ::SetFileAttributesW(Utf8ToWide(p).c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileW(Utf8ToWide(p).c_str());
    }
  }
  ::RemoveDirectoryW(Utf8ToWide(dir).c_str());
}

std::string FreshProgramFolder(const std::string& scenario) {
  std::string root = EnvFolder("BRIVOLAN_E2E_DIR");
  std::string dist = EnvFolder("BRIVOLAN_DIST_DIR");
  // Returns empty when either folder name has fewer than four characters or the distribution has
  // no Agent.exe; tests check Dir.empty().
  if (root.size() < 4 || dist.size() < 4 || !IsExistingFile(dist + "\\Agent.exe")) return {};
  ::SHCreateDirectoryExA(nullptr, root.c_str(), nullptr);
  std::string dir = root + "\\" + scenario;
  // Leftovers of an earlier run are removed before copying. Deleting agent.ini makes the agent
  // start as on a new machine.
  RemoveTree(dir);
  CopyTree(dist, dir);
  ::DeleteFileW(Utf8ToWide(dir + "\\agent.ini").c_str());
  return dir;
}

TAgentProcess::TAgentProcess(const std::string& folder, const std::string& args,
                             const std::string& program) {
  // The program runs with folder as its working directory.
  TStartedProcess p = StartProcess(folder + "\\" + program, args, folder);
  process_ = std::move(p.Handle);
  pid_ = p.Pid;
}

// If OpenProcess fails, pid_ is 0 and process_ is empty, so Running is false and WaitExit returns
// true at once.
TAgentProcess::TAgentProcess(DWORD pid)
    : process_(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION,
                             FALSE, pid)),
      pid_(process_ ? pid : 0) {}

TAgentProcess::~TAgentProcess() {
  if (Running()) {
    ::TerminateProcess(process_.Get(), 99);
    WaitExit(5000);
  }
}

// Without a handle, this counts as already ended. On timeout, code is left untouched.
bool TAgentProcess::WaitExit(DWORD ms, DWORD* code) const {
  if (!process_) return true;
  if (::WaitForSingleObject(process_.Get(), ms) != WAIT_OBJECT_0) return false;
  if (code) ::GetExitCodeProcess(process_.Get(), code);
  return true;
}

bool TAgentProcess::Running() const {
  return process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

HWND TAgentProcess::FindWindowOf(const std::string& cls, const std::string& caption) const {
  TFind f{pid_, cls, caption};
  ::EnumWindows(FindProc, reinterpret_cast<LPARAM>(&f));
  return f.found;
}

HWND TAgentProcess::WaitWindow(const std::string& cls, DWORD ms, const std::string& caption) const {
  HWND w = nullptr;
  WaitFor([&] { return (w = FindWindowOf(cls, caption)) != nullptr; }, ms);
  return w;
}

std::vector<HWND> TAgentProcess::VisibleWindows() const {
  std::vector<HWND> all;
  TFind f{pid_, "", ""};
  f.all = &all;
  ::EnumWindows(FindProc, reinterpret_cast<LPARAM>(&f));
  return all;
}

// Checks cond at least once, even with ms 0. The unsigned subtraction stays correct across
// GetTickCount wraparound.
bool WaitFor(const std::function<bool()>& cond, DWORD ms) {
  DWORD start = ::GetTickCount();
  for (;;) {
    if (cond()) return true;
    if (::GetTickCount() - start >= ms) return false;
    ::Sleep(50);
  }
}

std::string ClassOf(HWND w) {
  // Longer names are truncated to the buffer.
  char buf[256] = {};
  ::GetClassNameA(w, buf, sizeof buf);
  return buf;
}

std::string TextOf(HWND w) {
  char buf[512] = {};
  ::GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

std::string ControlText(HWND control) {
  DWORD_PTR length = 0;
  if (!::SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kReplyWait, &length))
    return {};
  // One extra char holds the terminator. Resizing to min(copied, length) drops it and guards
  // against the text growing between the two messages. Any failure returns "", the same as an
  // empty control.
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!::SendMessageTimeoutA(control, WM_GETTEXT, text.size(),
                             reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, kReplyWait,
                             &copied))
    return {};
  text.resize(std::min<size_t>(copied, length));
  return text;
}

bool WaitResponsive(HWND w, DWORD ms) {
  DWORD_PTR r = 0;
  // WM_NULL does nothing, so a reply only shows that the window's message loop is running.
  return ::SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, ms, &r) != 0;
}

bool SetControlText(HWND control, const std::string& text, DWORD ms) {
  DWORD_PTR r = 0;
  if (!::SendMessageTimeoutA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                             SMTO_NORMAL, ms, &r))
    return false;
  return ControlText(control) == text;
}

std::string DescribeWindows(const TAgentProcess& agent) {
  std::string out = "visible windows:";
  for (HWND w : agent.VisibleWindows()) {
    out += " [" + ClassOf(w) + " \"" + TextOf(w) + "\"";
    // For dialogs, each non-empty Static text is added, giving for example [#32770 "Caption" "Some
    // text"].
    if (ClassOf(w) == "#32770")
      for (HWND c = ::FindWindowExA(w, nullptr, "Static", nullptr); c;
           c = ::FindWindowExA(w, c, "Static", nullptr))
        if (!TextOf(c).empty()) out += " \"" + TextOf(c) + "\"";
    out += "]";
  }
  return out;
}

namespace {
struct TChildFind {
  std::string cls, text;
  HWND found = nullptr;
};
// EnumChildWindows also visits grandchildren, and this stops at the first match.
BOOL CALLBACK ChildProc(HWND w, LPARAM lp) {
  auto* f = reinterpret_cast<TChildFind*>(lp);
  if ((f->cls.empty() || ClassOf(w) == f->cls) && (f->text.empty() || TextOf(w) == f->text)) {
    f->found = w;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

HWND FindChild(HWND parent, const std::string& cls, const std::string& text) {
  TChildFind f{cls, text};
  ::EnumChildWindows(parent, ChildProc, reinterpret_cast<LPARAM>(&f));
  return f.found;
}

std::string Screenshot(const std::string& name) {
  std::string dir = EnvFolder("BRIVOLAN_E2E_ARTIFACTS");
  // With no artifacts folder, nothing is captured and "" is returned.
  if (dir.empty()) return {};
  ::SHCreateDirectoryExA(nullptr, dir.c_str(), nullptr);
  ::Sleep(1500);  // windows that just appeared finish painting
  std::string path = dir + "\\" + name + ".bmp";
  CaptureWindowToBmp(::GetDesktopWindow(), path);
  return path;
}

HWND WaitBox(const TAgentProcess& agent, const std::string& text, DWORD ms) {
  HWND box = nullptr;
  WaitFor(
      [&] {
        std::vector<HWND> all = agent.VisibleWindows();
        for (HWND w : all)
          if (ClassOf(w) == "#32770" && FindChild(w, "Static", text)) return (box = w) != nullptr;
        return false;
      },
      ms);
  return box;
}

bool ClickButton(HWND window, const std::string& caption) {
  HWND button = FindChild(window, "Button", caption);
  if (!button) return false;
  ::PostMessageA(button, BM_CLICK, 0, 0);
  return true;
}

void ShutDown(TAgentProcess& agent) {
  HWND main = agent.FindWindowOf(kMainAgentFormClass, kMainAgentFormCaption);
  // An ASSERT here returns from ShutDown only, not from the calling test.
  ASSERT_NE(main, nullptr);
  ::PostMessageA(main, WM_SHUTDOWNAGENT, 0, 0);
  // Starts non-zero, so a missing exit code cannot pass as 0.
  DWORD code = 1;
  ASSERT_TRUE(agent.WaitExit(10000, &code)) << "still running 10 s after WM_SHUTDOWNAGENT";
  EXPECT_EQ(code, 0u);
}
