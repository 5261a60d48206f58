#ifndef BRIVOLAN_WIN_AGENT_WIN32AGENTPORTS_H_
#define BRIVOLAN_WIN_AGENT_WIN32AGENTPORTS_H_

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/agent/AgentPorts.h"
#include "win/ui/Timer.h"
#include "win/ui/Window.h"

class TApplication;

// The idle timer over the toolkit's thread timer.
class TWin32AgentTimer : public IAgentTimer {
public:
  void SetOnTick(std::function<void()> handler) override { timer_.OnTimer = std::move(handler); }
  uint32_t Interval() const override { return timer_.Interval(); }
  void SetInterval(uint32_t milliseconds) override { timer_.SetInterval(milliseconds); }
  void SetEnabled(bool enabled) override { timer_.SetEnabled(enabled); }

private:
  TTimer timer_;
};

// The desktop through the application object: its message loop, its hidden owner window
// (pop-up menus and dialogs belong to it) and a message-only window for posted calls.
// app must outlive it.
class TWin32AgentDesktop : public IAgentDesktop {
public:
  explicit TWin32AgentDesktop(TApplication& app);
  ~TWin32AgentDesktop() override;
  void ProcessMessages() override;
  void Sleep(uint32_t milliseconds) override;
  int ScreenWidth() override;
  int ScreenHeight() override;
  void BringApplicationToFront() override;
  int TrackPopupMenu(const TMenuModel& menu, int x, int y) override;
  void Post(std::function<void()> call) override;
  void ShowHelp() override;

private:
  class TPostWindow;
  TApplication& app_;
  std::unique_ptr<TPostWindow> window_;
};

// Message boxes and the common file dialogs, owned by the application's window. app must
// outlive it.
class TWin32AgentDialogs : public IAgentDialogs {
public:
  explicit TWin32AgentDialogs(TApplication& app) : app_(app) {}
  void Information(const std::string& text) override;
  void Error(const std::string& text) override;
  TImportChoice AskImportChoice(const std::string& text) override;
  bool ChooseFile(const TBrainFileRequest& request, std::string& fileName) override;
  bool RaiseOpenDialog() override;

private:
  TApplication& app_;
};

// The brains ("*.db" exactly) of folder through FindFirstFile, UTF-8 names: the agent
// program's listing, which its root gives the drivers and the agent list.
std::vector<std::string> FindBrainFiles(const std::string& folder);

#endif  // BRIVOLAN_WIN_AGENT_WIN32AGENTPORTS_H_
