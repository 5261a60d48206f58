#ifndef BRIVOLAN_WIN_MAILSLOT_MAILSLOTSERVER_H_
#define BRIVOLAN_WIN_MAILSLOT_MAILSLOTSERVER_H_

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "core/mailslot/MailslotException.h"
#include "win/base/Handle.h"
#include "win/base/Win.h"

// "ErrorCode: %d(0x%x) ErrorMessage: %s" for the calling thread's last error,
// with the system's message text as it gives it.
std::string LastErrorText();

using TMailslotMessageEvent = std::function<void(const std::string& text)>;
// A text, and whether the mailslot may have cut it short.
using TMailslotTextEvent = std::function<void(const std::string& text, bool cut)>;

// Wine reports no message size above this (a longer message waits whole all the same).
inline constexpr uint32_t kMailslotReportedSizeCap = 65536;
// What a read takes when the reported size may be the cap: more than Wine lets a writer
// put into one message (212,992 bytes here). A message that fills it may be cut.
inline constexpr uint32_t kMailslotLargestRead = 1024 * 1024;

class TMailslotServer;

// The reader thread of one server: polls every 100 ms (alertable) and reads every
// waiting message before it sleeps again.
class TMailSlotThread {
public:
  // Created suspended; Start lets it run.
  explicit TMailSlotThread(TMailslotServer& server);
  // Ends and waits for the thread when it still runs.
  ~TMailSlotThread();
  TMailSlotThread(const TMailSlotThread&) = delete;
  TMailSlotThread& operator=(const TMailSlotThread&) = delete;

  void Start();
  // Tells the thread to end and wakes it from its sleep.
  void Terminate();
  void WaitFor();
  bool Terminated() const { return terminated_; }

  TMailslotServer& Server;

private:
  static DWORD WINAPI ThreadProc(void* self);
  void Execute();
  void ReadIfRunning();

  std::atomic<bool> terminated_{false};
  TKernelHandle handle_;
};

// The mailslot "\\.\mailslot\" + name, read on a thread of its own; each message's
// text is handed to the thread that created the server (the user-interface
// thread, which must run a message loop) and given to OnMessage there.
// Create, Open, Close, the destructor and setting OnMessage: creating thread only.
class TMailslotServer {
public:
  // largestRead: what a read takes when the size reported may be Wine's cap.
  explicit TMailslotServer(const std::string& name, uint32_t largestRead = kMailslotLargestRead);
  // After it returns OnMessage is never called again, also for texts on their way.
  ~TMailslotServer();
  TMailslotServer(const TMailslotServer&) = delete;
  TMailslotServer& operator=(const TMailslotServer&) = delete;

  // Creates the mailslot; EMailslotException with LastErrorText when that fails.
  void Open();
  void Close();
  // Without the lock: a stale answer only makes the next count fail.
  bool IsClosed() const { return !open_; }
  // Messages waiting; EMailslotException on failure.
  int32_t MessageCount();
  // With the lock held: the next message's text; false (text empty) when none waits.
  // cut: the message filled the largest read, so the mailslot may have dropped its end.
  bool ReadMessage(std::string& text, bool* cut = nullptr);
  // Reads one message and hands its text over to the creating thread.
  void DoRead();

  const std::string& Name() const { return name_; }

  // The handler; an exception it raises is swallowed. OnText, when set, takes every text
  // with its cut flag in place of OnMessage.
  TMailslotMessageEvent OnMessage;
  TMailslotTextEvent OnText;

private:
  static LRESULT CALLBACK WindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
  void HandOver(std::string text, bool cut);
  void DeliverWaiting();

  std::string name_;
  uint32_t largestRead_;
  TFileHandle handle_;
  std::atomic<bool> open_{false};
  std::mutex lock_;  // every use of handle_
  // Hand-over: the reader queues texts and posts a wake-up to a message-only window.
  HWND window_ = nullptr;
  std::mutex queueLock_;
  std::deque<std::pair<std::string, bool>> queue_;
  std::shared_ptr<bool> alive_;
  std::unique_ptr<TMailSlotThread> thread_;
};

#endif  // BRIVOLAN_WIN_MAILSLOT_MAILSLOTSERVER_H_
