#ifndef BRIVOLAN_TESTS_E2E_AGENTPROCESS_H_
#define BRIVOLAN_TESTS_E2E_AGENTPROCESS_H_

#include <functional>
#include <string>
#include <vector>

#include "win/base/Handle.h"
#include "win/base/Win.h"

// A fresh copy of the program folder for one scenario (any letters): Agent.exe, its data
// folder and no agent.ini, so the agent starts as on a new machine.
std::string FreshProgramFolder(const std::string& scenario);
// Removes the folder with everything in it (UTF-8 path, without the last "\").
void RemoveTree(const std::string& dir);

// One started program of the folder (Agent.exe unless named; UTF-8), seen only from outside: its
// process, its windows, its files.
class TAgentProcess {
public:
  TAgentProcess(const std::string& folder, const std::string& args,
                const std::string& program = "Agent.exe");
  // A process another program started, found by its id.
  explicit TAgentProcess(DWORD pid);
  ~TAgentProcess();  // ends it when a scenario left it running

  DWORD Id() const { return pid_; }
  HANDLE Process() const { return process_.Get(); }
  // Waits for the end; false on timeout. code gets the exit code.
  bool WaitExit(DWORD ms, DWORD* code = nullptr) const;
  bool Running() const;

  // The process's top-level window of this class (and caption, when given), polling.
  HWND WaitWindow(const std::string& cls, DWORD ms, const std::string& caption = "") const;
  HWND FindWindowOf(const std::string& cls, const std::string& caption = "") const;
  // Every visible top-level window of the process.
  std::vector<HWND> VisibleWindows() const;

private:
  TKernelHandle process_;
  DWORD pid_ = 0;
};

// Polls cond every 50 ms until true or ms passed.
bool WaitFor(const std::function<bool()>& cond, DWORD ms);
std::string ClassOf(HWND w);
// The text the window was made with or last given by SetWindowText: enough for captions
// and labels. A control's current text (an edit the user typed into) is ControlText.
std::string TextOf(HWND w);
std::string ControlText(HWND control);
// Waits until the window's thread handles messages (it may still be starting up); false
// when it did not within ms. A message sent before that, with the system's hung-window
// test, can be dropped.
bool WaitResponsive(HWND w, DWORD ms);
// Puts text into a control and reads it back; false when the control did not take it.
bool SetControlText(HWND control, const std::string& text, DWORD ms);
// The process's visible windows with their classes and texts, and the texts of its
// message boxes: what a failed wait saw instead.
std::string DescribeWindows(const TAgentProcess& agent);
// A child window of parent with this class and text (either may be empty: any).
HWND FindChild(HWND parent, const std::string& cls, const std::string& text);
// The process's message box ("#32770") showing text, polling.
HWND WaitBox(const TAgentProcess& agent, const std::string& text, DWORD ms);
// Presses the button of the window captioned caption (BM_CLICK, posted); false without one.
bool ClickButton(HWND window, const std::string& caption);
// The desktop as a BMP artifact; returns its path.
std::string Screenshot(const std::string& name);

// Ends the agent as the setup program does (WM_SHUTDOWNAGENT to its main window) and fails
// the test unless it ended within 10 s with code 0.
void ShutDown(TAgentProcess& agent);

#endif  // BRIVOLAN_TESTS_E2E_AGENTPROCESS_H_
