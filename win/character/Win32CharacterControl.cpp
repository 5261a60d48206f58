#include "win/character/Win32CharacterControl.h"

#include <algorithm>
#include <vector>

#include "core/character/AnimationSequencer.h"
#include "core/files/IFileSystem.h"
#include "win/character/CharacterWindow.h"

namespace {
// A character file larger than this is refused unread.
constexpr int64_t kMaxFileBytes = int64_t(256) << 20;

class TTickClock : public IAnimationClock {
public:
  uint64_t NowMs() const override { return ::GetTickCount64(); }
};

class TRequest : public ICharacterRequest {
public:
  explicit TRequest(TCharacterLoadStatus s) : status_(s) {}
  TCharacterLoadStatus GetStatus() const override { return status_; }

private:
  TCharacterLoadStatus status_;
};

// The whole file, or false when it cannot be read.
bool ReadCharacterBytes(IFileSystem& files, const std::string& path, std::string& bytes) {
  try {
    auto f = files.OpenFile(path, TFileMode::Read);
    const int64_t size = f->Size();
    if (size > kMaxFileBytes) return false;
    bytes.resize(static_cast<size_t>(size));
    return f->ReadAt(0, bytes.data(), bytes.size()) == bytes.size();
  } catch (const EStreamError&) {
    return false;
  }
}
}  // namespace

struct TLoadedCharacter {
  TLoadedCharacter(std::string id, TCharacterFile f)
      : Id(std::move(id)), File(std::move(f)), Sequencer(File, Clock) {}
  std::string Id;
  TCharacterFile File;
  TTickClock Clock;
  TAnimationSequencer Sequencer;
  std::unique_ptr<TCharacterWindow> Window;
  // Its control has gone; it only finishes hiding.
  bool Departed = false;
};

namespace {
// The character object the driver holds. It reaches its character only while the control
// keeps it loaded; afterwards every call fails with ECharacterError.
class TWin32Character : public ICharacter {
public:
  explicit TWin32Character(std::weak_ptr<TLoadedCharacter> c) : c_(std::move(c)) {}

  int16_t GetLeft() const override { return static_cast<int16_t>(Get().Window->Position().x); }
  int16_t GetTop() const override { return static_cast<int16_t>(Get().Window->Position().y); }
  void SetLeft(int16_t left) override {
    TLoadedCharacter& c = Get();
    c.Window->MoveTo(left, c.Window->Position().y);
  }
  void SetTop(int16_t top) override {
    TLoadedCharacter& c = Get();
    c.Window->MoveTo(c.Window->Position().x, top);
  }
  int16_t GetWidth() const override { return static_cast<int16_t>(Get().File.Width); }
  int16_t GetHeight() const override { return static_cast<int16_t>(Get().File.Height); }
  // Ours has no menu, idle animations, help mode or word balloon of its own.
  void SetAutoPopupMenu(bool) override { Get(); }
  void SetIdleOn(bool) override { Get(); }
  void SetHelpModeOn(bool) override { Get(); }
  void SetBalloonStyle(int) override { Get(); }

  void Activate(int state) override {
    TLoadedCharacter& c = Get();
    if (state == kCharacterActivateTopmost) c.Window->BringToTop();
  }
  void Show(bool fast) override {
    Run([fast](TAnimationSequencer& s) { s.Show(fast); });
  }
  void Hide(bool fast) override {
    Run([fast](TAnimationSequencer& s) { s.Hide(fast); });
  }
  void Play(const std::string& animation) override {
    Run([&](TAnimationSequencer& s) { s.Play(animation); });
  }
  void StopAll() override {
    Run([](TAnimationSequencer& s) { s.StopAll(); });
  }
  std::vector<std::string> AnimationNames() const override {
    std::vector<std::string> names;
    for (const TCharacterAnimation& a : Get().File.Animations) names.push_back(a.Name);
    return names;
  }

private:
  TLoadedCharacter& Get() const {
    std::shared_ptr<TLoadedCharacter> c = c_.lock();
    if (!c || c->Departed) throw ECharacterError("The character is no longer loaded");
    // The control keeps the shared object; the reference stays valid for this call.
    return *c;
  }
  template <typename F>
  void Run(F f) {
    TLoadedCharacter& c = Get();
    f(c.Sequencer);
    c.Window->Sync();
  }

  std::weak_ptr<TLoadedCharacter> c_;
};
}  // namespace

// Characters whose control went while they were hiding. Each plays the rest of its
// hiding animation on its own frame timer and goes once hidden, or at its deadline, so
// a long animation cannot keep a window of a released agent on the screen.
namespace {
constexpr ULONGLONG kDepartureMs = 3000;
constexpr UINT kDepartureCheckMs = 50;

struct TDeparture {
  std::shared_ptr<TLoadedCharacter> Character;
  ULONGLONG Deadline = 0;
};

std::vector<TDeparture>& Departures() {
  static auto* departures = new std::vector<TDeparture>();  // windows go with the process
  return *departures;
}

UINT_PTR departureTimer = 0;

// Drops the departures that are done; the timer stops with the last one.
void DropFinishedDepartures() {
  const ULONGLONG now = ::GetTickCount64();
  // Moved out first: destroying a window may dispatch messages that come back here.
  std::vector<TDeparture> done;
  auto& all = Departures();
  for (auto it = all.begin(); it != all.end();) {
    if (!it->Character->Sequencer.Visible() || now >= it->Deadline) {
      done.push_back(std::move(*it));
      it = all.erase(it);
    } else {
      ++it;
    }
  }
  if (all.empty() && departureTimer) {
    ::KillTimer(nullptr, departureTimer);
    departureTimer = 0;
  }
  done.clear();
}

void CALLBACK OnDepartureTimer(HWND, UINT, UINT_PTR, DWORD) { DropFinishedDepartures(); }

void Depart(std::shared_ptr<TLoadedCharacter> c) {
  c->Departed = true;
  // Its events went to the control, which is gone.
  c->Window->SetHandler(nullptr);
  Departures().push_back({std::move(c), ::GetTickCount64() + kDepartureMs});
  if (!departureTimer)
    departureTimer = ::SetTimer(nullptr, 0, kDepartureCheckMs, &OnDepartureTimer);
}
}  // namespace

void FinishDepartingCharacters() {
  while (!Departures().empty()) {
    uint64_t wait = kDepartureCheckMs;
    for (TDeparture& d : Departures()) {
      d.Character->Sequencer.Advance();
      d.Character->Window->Sync();
      if (auto due = d.Character->Sequencer.NextChangeInMs()) wait = std::min(wait, *due);
    }
    DropFinishedDepartures();
    if (!Departures().empty()) ::Sleep(static_cast<DWORD>(std::max<uint64_t>(wait, 1)));
  }
}

TWin32CharacterControl::TWin32CharacterControl(std::shared_ptr<IFileSystem> files)
    : files_(std::move(files)) {}

TWin32CharacterControl::~TWin32CharacterControl() {
  // A character told to hide plays its hiding animation before it goes.
  if (loaded_ && loaded_->Sequencer.Visible() && !loaded_->Sequencer.EndsVisible())
    Depart(std::move(loaded_));
}

std::shared_ptr<ICharacterRequest> TWin32CharacterControl::Load(const std::string& id,
                                                                const std::string& path) {
  auto failed = std::make_shared<TRequest>(TCharacterLoadStatus::Failed);
  if (loaded_) return failed;  // one character per control
  std::string bytes;
  if (!ReadCharacterBytes(*files_, path, bytes)) return failed;
  try {
    auto c = std::make_shared<TLoadedCharacter>(id, ReadCharacterFile(bytes));
    TLoadedCharacter* raw = c.get();
    c->Window = std::make_unique<TCharacterWindow>(
        c->File, c->Sequencer, [this, raw](TCharacterWindow::TEvent e, const TCharacterMouse& m) {
          if (!events_) return;
          TCharacterMouse mouse = m;
          mouse.CharacterId = raw->Id;
          switch (e) {
            case TCharacterWindow::TEvent::Click:
              events_->OnClick(mouse);
              break;
            case TCharacterWindow::TEvent::DblClick:
              events_->OnDblClick(mouse);
              break;
            case TCharacterWindow::TEvent::DragStart:
              events_->OnDragStart(mouse);
              break;
            case TCharacterWindow::TEvent::DragComplete:
              events_->OnDragComplete(mouse);
              break;
          }
        });
    c->Window->Sync();
    loaded_ = c;
    character_ = std::make_shared<TWin32Character>(c);
  } catch (const Exception&) {
    return failed;
  }
  return std::make_shared<TRequest>(TCharacterLoadStatus::Complete);
}

std::shared_ptr<ICharacter> TWin32CharacterControl::Character(const std::string& id) {
  if (!loaded_ || loaded_->Id != id)
    throw ECharacterError("No character is loaded as \"" + id + "\"");
  return character_;
}

void TWin32CharacterControl::Unload(const std::string& id) {
  if (!loaded_ || loaded_->Id != id) return;
  // Held until the window is gone, in case the unload comes from one of its own events.
  std::shared_ptr<TLoadedCharacter> c = std::move(loaded_);
  character_.reset();
  c->Window.reset();
}

size_t TWin32CharacterControl::QueuedAnimations() const {
  return loaded_ ? loaded_->Sequencer.Queued() : 0;
}

std::string TWin32CharacterControl::CurrentAnimation() const {
  if (!loaded_) return {};
  int i = loaded_->Sequencer.Current();
  return i == kCharacterNoAnimation ? std::string()
                                    : loaded_->File.Animations[static_cast<size_t>(i)].Name;
}
