#ifndef BRIVOLAN_CORE_AGENT_AGENTPORTS_H_
#define BRIVOLAN_CORE_AGENT_AGENTPORTS_H_

#include <cstdint>
#include <functional>
#include <string>

struct TMenuModel;

// The idle timer: a timer of the user-interface thread.
class IAgentTimer {
public:
  virtual ~IAgentTimer() = default;
  virtual void SetOnTick(std::function<void()> handler) = 0;
  virtual uint32_t Interval() const = 0;
  // Takes the interval and starts counting anew.
  virtual void SetInterval(uint32_t milliseconds) = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

// What the character driver needs of the desktop and the message loop.
class IAgentDesktop {
public:
  virtual ~IAgentDesktop() = default;
  // Handles the messages waiting in the queue and returns.
  virtual void ProcessMessages() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
  // The primary screen's full size in pixels (not its work area).
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // Makes the application's window the foreground window, so a pop-up menu closes when
  // the user clicks elsewhere.
  virtual void BringApplicationToFront() = 0;
  // Shows the menu at the screen point and returns the command of the entry chosen, 0 for
  // none. Runs a modal loop.
  virtual int TrackPopupMenu(const TMenuModel& menu, int x, int y) = 0;
  // Runs call from the message loop, after the current handler has returned.
  virtual void Post(std::function<void()> call) = 0;
  virtual void ShowHelp() = 0;
};

// A request for the system's file dialog.
struct TBrainFileRequest {
  bool Save = false;
  std::string Title;
  std::string Filter;      // "Description|pattern" pairs joined by "|"
  std::string DefaultExt;  // without the dot
  std::string InitialDir;
  bool OverwritePrompt = false;
  bool CreatePrompt = false;
  bool NoReadOnlyReturn = false;
  bool FileMustExist = false;
};

enum class TImportChoice { Overwrite, Merge, Cancel };

// The driver's modal dialogs, owned by the application's window. Each runs a modal loop.
class IAgentDialogs {
public:
  virtual ~IAgentDialogs() = default;
  virtual void Information(const std::string& text) = 0;
  virtual void Error(const std::string& text) = 0;
  // The question box with Yes captioned "&Overwrite", No "&Merge" and Cancel, brought to
  // the foreground; the close box gives Cancel.
  virtual TImportChoice AskImportChoice(const std::string& text) = 0;
  // The chosen full path; false when the user cancelled.
  virtual bool ChooseFile(const TBrainFileRequest& request, std::string& fileName) = 0;
  // Brings the modal dialog the driver has open to the front; false when none is open.
  virtual bool RaiseOpenDialog() = 0;
};

#endif  // BRIVOLAN_CORE_AGENT_AGENTPORTS_H_
