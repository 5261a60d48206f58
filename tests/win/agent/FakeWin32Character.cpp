/*
 * Fakes a character control for Windows tests with a real top-level window. Load accepts any path
 * that exists on disk and makes one TCharacter, which owns a TCharacterWindow. The window handle
 * and the events sink live in file-scope globals, so the static Window() and the window's message
 * handler reach them without an instance. The window turns double-clicks, right-button releases
 * and the test's WM_TEST_DRAG message into ICharacterEvents calls. Unload marks the character dead
 * before destroying its window, so callers still holding it get ECharacterError.
 */
#include "tests/win/agent/FakeWin32Character.h"

#include "win/ui/Window.h"

namespace {
// Set by SetEvents and read again on each message, so a sink given after Load still receives
// events.
ICharacterEvents* events = nullptr;
HWND window = nullptr;

// A request that is finished when made: Load answers Failed or Complete at once.
class TDoneRequest : public ICharacterRequest {
public:
  explicit TDoneRequest(TCharacterLoadStatus s) : s_(s) {}
  TCharacterLoadStatus GetStatus() const override { return s_; }

private:
  TCharacterLoadStatus s_;
};

// The client coordinates in lParam are read as signed shorts, so a point left of the client area
// (low word 0xFFFB) gives -5 rather than 65531. ClientToScreen then makes them screen coordinates.
TCharacterMouse Mouse(HWND hwnd, int button, WPARAM keys, LPARAM lParam) {
  POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ::ClientToScreen(hwnd, &pt);
  // Shift alone gives 1, Ctrl alone 2, and both together 3.
  int shift = (keys & MK_SHIFT ? 1 : 0) | (keys & MK_CONTROL ? 2 : 0);
  return {"CurrentCharacter", button, shift, pt.x, pt.y};
}

class TCharacterWindow : public TWindow {
public:
  TCharacterWindow() {
    TWindowParams p;
    p.ClassName = "BrivolanTestCharacter";
    p.Style = WS_POPUP;
    p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    p.X = 0, p.Y = 0, p.Width = 100, p.Height = 120;
    p.Background = COLOR_HIGHLIGHT;
    Create(p);
  }
  ~TCharacterWindow() override { Destroy(); }

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Each case calls the sink only when one is set, but returns 0 either way, so the message
    // counts as handled.
    ICharacterEvents* e = events;
    switch (msg) {
      case WM_LBUTTONDBLCLK:
        if (e) e->OnDblClick(Mouse(Handle(), 1, wParam, lParam));
        return 0;
      case WM_RBUTTONDBLCLK:
        if (e) e->OnDblClick(Mouse(Handle(), 2, wParam, lParam));
        return 0;
      case WM_RBUTTONUP:
        if (e) e->OnClick(Mouse(Handle(), 2, wParam, lParam));
        return 0;
      // Replays a whole drag: a start at the origin, a move of the window to (wParam, lParam) that
      // neither resizes nor activates it, then a completion at that point.
      case WM_TEST_DRAG:
        if (e) e->OnDragStart({"CurrentCharacter", 1, 0, 0, 0});
        ::SetWindowPos(Handle(), nullptr, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (e)
          e->OnDragComplete(
              {"CurrentCharacter", 1, 0, static_cast<int>(wParam), static_cast<int>(lParam)});
        return 0;
    }
    return TWindow::HandleMessage(msg, wParam, lParam);
  }
};
}  // namespace

class TFakeWin32CharacterControl::TCharacter : public ICharacter {
public:
  TCharacterWindow Wnd;
  // Set by Unload. All the overridden members except GetWidth and GetHeight call Check first,
  // either directly or through R or Move.
  bool Dead = false;
  RECT R() const {
    Check();
    RECT r;
    ::GetWindowRect(Wnd.Handle(), &r);
    return r;
  }
  int16_t GetLeft() const override { return static_cast<int16_t>(R().left); }
  int16_t GetTop() const override { return static_cast<int16_t>(R().top); }
  // These match the size the window is created with, and they still answer after unload.
  int16_t GetWidth() const override { return 100; }
  int16_t GetHeight() const override { return 120; }
  // Passes the current top, so a move along one axis leaves the other where it was.
  void SetLeft(int16_t v) override { Move(v, GetTop()); }
  void SetTop(int16_t v) override { Move(GetLeft(), v); }
  void SetAutoPopupMenu(bool) override { Check(); }
  void SetIdleOn(bool) override { Check(); }
  void SetHelpModeOn(bool) override { Check(); }
  void SetBalloonStyle(int) override { Check(); }
  void Activate(int) override {
    Check();
    ::SetWindowPos(Wnd.Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  void Show(bool) override { Check(), ::ShowWindow(Wnd.Handle(), SW_SHOWNOACTIVATE); }
  void Hide(bool) override { Check(), ::ShowWindow(Wnd.Handle(), SW_HIDE); }
  // Plays are only recorded, appended to the static log that every control shares.
  void Play(const std::string& a) override { Check(), Played().push_back(a); }
  void StopAll() override { Check(); }
  std::vector<std::string> AnimationNames() const override {
    Check();
    return {"Initial", "Fail", "Success", "Idle", "Think", "Ask"};
  }

private:
  void Check() const {
    if (Dead) throw ECharacterError("The character was unloaded");
  }
  void Move(int x, int y) {
    Check();
    ::SetWindowPos(Wnd.Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
};

TFakeWin32CharacterControl::TFakeWin32CharacterControl() = default;
// Unloading here destroys the window and clears the globals along with the control.
TFakeWin32CharacterControl::~TFakeWin32CharacterControl() { Unload("CurrentCharacter"); }

std::shared_ptr<ICharacterRequest> TFakeWin32CharacterControl::Load(const std::string&,
                                                                    const std::string& path) {
  // Only one character at a time: a second Load fails while one is loaded, and so does a path that
  // does not exist.
  if (character_ || ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
    return std::make_shared<TDoneRequest>(TCharacterLoadStatus::Failed);
  character_ = std::make_shared<TCharacter>();
  window = character_->Wnd.Handle();
  return std::make_shared<TDoneRequest>(TCharacterLoadStatus::Complete);
}

// The id is not compared; while a character is loaded, any id returns it.
std::shared_ptr<ICharacter> TFakeWin32CharacterControl::Character(const std::string& id) {
  if (!character_) throw ECharacterError("No character " + id);
  return character_;
}

void TFakeWin32CharacterControl::Unload(const std::string&) {
  if (!character_) return;
  // Marked dead before the window goes, so a TCharacter still held elsewhere throws instead of
  // reaching the destroyed window.
  character_->Dead = true;
  character_->Wnd.Destroy();
  character_.reset();
  window = nullptr;
}

void TFakeWin32CharacterControl::SetEvents(ICharacterEvents* e) { events = e; }
HWND TFakeWin32CharacterControl::Window() { return window; }
std::vector<std::string>& TFakeWin32CharacterControl::Played() {
  static std::vector<std::string> played;
  return played;
}
