#include "win/mailslot/MailslotServer.h"

#include <algorithm>
#include <vector>

#include "core/mailslot/MailslotMessage.h"
#include "win/base/WinUtils.h"

namespace {

constexpr UINT WM_MAILSLOTTEXT = WM_APP + 1;
constexpr char kWindowClass[] = "TMailslotServerWindow";

ATOM RegisterWindowClass(WNDPROC proc) {
  static ATOM atom = [proc] {
    WNDCLASSEXA wc = {sizeof wc};
    wc.lpfnWndProc = proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kWindowClass;
    return ::RegisterClassExA(&wc);
  }();
  return atom;
}

void CALLBACK WakeUp(ULONG_PTR) {}

// Wine counts an empty message as none (count 0, next size 0 rather than
// MAILSLOT_NO_MESSAGE): taken at its word, it would hide every later message.
DWORD Waiting(DWORD next, DWORD count) {
  return count == 0 && next != MAILSLOT_NO_MESSAGE ? 1 : count;
}

}  // namespace

std::string LastErrorText() {
  DWORD code = ::GetLastError();
  return FormatErrorText(code, SystemErrorText(code));
}

// --- TMailSlotThread

TMailSlotThread::TMailSlotThread(TMailslotServer& server) : Server(server) {
  handle_.Reset(::CreateThread(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, nullptr));
  if (!handle_) throw EMailslotException(LastErrorText());
}

TMailSlotThread::~TMailSlotThread() {
  Terminate();
  WaitFor();
}

void TMailSlotThread::Start() { ::ResumeThread(handle_.Get()); }

void TMailSlotThread::Terminate() {
  terminated_ = true;
  // Cuts the alertable sleep short, so destruction does not wait out a poll.
  ::QueueUserAPC(WakeUp, handle_.Get(), 0);
}

void TMailSlotThread::WaitFor() {
  // A thread never started would never end: let it run into its exit.
  DWORD previous;
  do {
    previous = ::ResumeThread(handle_.Get());
  } while (previous != static_cast<DWORD>(-1) && previous > 1);
  ::WaitForSingleObject(handle_.Get(), INFINITE);
}

DWORD WINAPI TMailSlotThread::ThreadProc(void* self) {
  try {
    static_cast<TMailSlotThread*>(self)->Execute();
  } catch (...) {
    return 1;  // an exception must not end the process from a thread of ours
  }
  return 0;
}

void TMailSlotThread::Execute() {
  while (!Terminated()) {
    try {
      if (!Server.IsClosed() && Server.MessageCount() > 0) {
        ReadIfRunning();
        continue;  // the next waiting message at once
      }
    } catch (...) {
      // A failed call is tried again after the pause: a lasting failure must not spin.
    }
    ::SleepEx(100, TRUE);
  }
}

void TMailSlotThread::ReadIfRunning() {
  if (!Terminated()) Server.DoRead();
}

// --- TMailslotServer

TMailslotServer::TMailslotServer(const std::string& name, uint32_t largestRead)
    : name_(kMailslotPrefix + name),
      largestRead_(std::max(largestRead, kMailslotReportedSizeCap)),
      alive_(std::make_shared<bool>(true)) {
  if (RegisterWindowClass(WindowProc) || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
    window_ = ::CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                ::GetModuleHandleA(nullptr), nullptr);
    if (window_) ::SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  thread_ = std::make_unique<TMailSlotThread>(*this);
  thread_->Start();
}

TMailslotServer::~TMailslotServer() {
  *alive_ = false;
  thread_->Terminate();
  thread_->WaitFor();
  thread_.reset();
  Close();
  if (window_) {
    // Wake-ups still queued for the window go with it.
    ::SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
  }
}

void TMailslotServer::Open() {
  std::lock_guard<std::mutex> guard(lock_);
  HANDLE h = ::CreateMailslotA(name_.c_str(), 0, MAILSLOT_WAIT_FOREVER, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw EMailslotException(LastErrorText());
  handle_.Reset(h);
  open_ = true;
}

void TMailslotServer::Close() {
  std::lock_guard<std::mutex> guard(lock_);
  open_ = false;
  handle_.Reset();
}

int32_t TMailslotServer::MessageCount() {
  std::lock_guard<std::mutex> guard(lock_);
  DWORD next = 0, count = 0;
  if (!::GetMailslotInfo(handle_.Get(), nullptr, &next, &count, nullptr))
    throw EMailslotException(LastErrorText());
  return static_cast<int32_t>(Waiting(next, count));
}

bool TMailslotServer::ReadMessage(std::string& text, bool* cut) {
  text.clear();
  if (cut) *cut = false;
  DWORD next = 0, count = 0;
  if (!::GetMailslotInfo(handle_.Get(), nullptr, &next, &count, nullptr))
    throw EMailslotException(LastErrorText());
  if (Waiting(next, count) == 0 || next == MAILSLOT_NO_MESSAGE) return false;
  // At least one byte: a read of nothing may leave an empty message in the slot. Wine
  // caps the size it reports and cuts a read that is shorter than the message without a
  // word, so a message of the cap's size or more is read with room to spare.
  const bool guessed = next >= kMailslotReportedSizeCap;
  std::vector<char> buf(guessed ? std::max<DWORD>(next, largestRead_) : std::max<DWORD>(next, 1));
  DWORD read = 0;
  while (!::ReadFile(handle_.Get(), buf.data(), static_cast<DWORD>(buf.size()), &read, nullptr)) {
    // Wine takes an empty message out but reports a broken pipe.
    if (next == 0) return true;
    // Windows keeps a message too long for the buffer: read it again with more room.
    const DWORD error = ::GetLastError();
    if ((error != ERROR_INSUFFICIENT_BUFFER && error != ERROR_MORE_DATA) ||
        buf.size() >= (size_t{1} << 30)) {
      ::SetLastError(error);
      throw EMailslotException(LastErrorText());
    }
    buf.resize(buf.size() * 2);
  }
  if (cut) *cut = guessed && read >= buf.size();
  text = MailslotMessageText(std::string_view(buf.data(), read));
  return true;
}

void TMailslotServer::DoRead() {
  std::string text;
  bool got, cut = false;
  {
    std::lock_guard<std::mutex> guard(lock_);
    got = ReadMessage(text, &cut);
  }
  if (got) HandOver(std::move(text), cut);
}

void TMailslotServer::HandOver(std::string text, bool cut) {
  if (!window_) return;  // nobody to deliver to
  {
    std::lock_guard<std::mutex> guard(queueLock_);
    queue_.emplace_back(std::move(text), cut);
  }
  ::PostMessageA(window_, WM_MAILSLOTTEXT, 0, 0);
}

void TMailslotServer::DeliverWaiting() {
  // The handler may run a message loop that destroys this server.
  std::shared_ptr<bool> alive = alive_;
  while (*alive) {
    std::pair<std::string, bool> message;
    {
      std::lock_guard<std::mutex> guard(queueLock_);
      if (queue_.empty()) return;
      message = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      if (OnText)
        OnText(message.first, message.second);
      else if (OnMessage)
        OnMessage(message.first);
    } catch (...) {
      // No message box from here; the next text comes as usual.
    }
  }
}

LRESULT CALLBACK TMailslotServer::WindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MAILSLOTTEXT) {
    auto* server = reinterpret_cast<TMailslotServer*>(::GetWindowLongPtrA(w, GWLP_USERDATA));
    if (server) server->DeliverWaiting();
    return 0;
  }
  return ::DefWindowProcA(w, msg, wp, lp);
}
