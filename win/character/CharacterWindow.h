#ifndef BRIVOLAN_WIN_CHARACTER_CHARACTERWINDOW_H_
#define BRIVOLAN_WIN_CHARACTER_CHARACTERWINDOW_H_

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/character/AnimationSequencer.h"
#include "core/character/ICharacterControl.h"
#include "win/base/Handle.h"
#include "win/base/Win.h"
#include "win/ui/Window.h"

// The window class of every character window, fixed so that tests and tools can find it.
constexpr char kCharacterWindowClass[] = "BrivolanCharacter";

// The character on the desktop: a layered, top-most tool window with per-pixel alpha that
// shows the sequencer's image. It is never activated (showing, clicking and dragging leave
// the focus where it is), has no taskbar button, and takes the mouse only on pixels that
// are not (nearly) transparent. The left button moved past the system's drag threshold
// drags the window.
class TCharacterWindow : public TWindow {
public:
  enum class TEvent { Click, DblClick, DragStart, DragComplete };
  // Mouse events; the handler may destroy this window.
  using THandler = std::function<void(TEvent, const TCharacterMouse&)>;

  // The file and the sequencer must outlive the window; its frame timer advances the sequencer.
  TCharacterWindow(const TCharacterFile& file, TAnimationSequencer& sequencer, THandler handler);
  ~TCharacterWindow() override;

  // Shows the sequencer's state: image, visibility, and the timer for its next frame.
  void Sync();
  void MoveTo(int left, int top);
  POINT Position() const;
  void BringToTop();
  // Replaces the mouse handler (null: the mouse does nothing).
  void SetHandler(THandler handler) { handler_ = std::move(handler); }
  // Pixels that take the mouse: alpha above this.
  static constexpr uint8_t kOpaqueAlpha = 24;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;

private:
  const std::vector<uint8_t>& ImagePixels(int image);
  void Paint();
  bool Opaque(POINT client);
  // Fires the event; false when the handler destroyed this window.
  bool Fire(TEvent event, int button, WPARAM keys, LPARAM clientPoint);
  POINT ScreenPoint(LPARAM clientPoint) const;

  const TCharacterFile& file_;
  TAnimationSequencer& sequencer_;
  THandler handler_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::map<int, std::vector<uint8_t>> images_;
  size_t cachedBytes_ = 0;
  int shownImage_ = -1;
  TBitmapHandle bitmap_;  // a top-down 32-bit DIB section, bits_ its pixels
  void* bits_ = nullptr;
  // Mouse: the left button's press, and the drag it may become.
  bool pressed_ = false, dragging_ = false, afterDblClick_ = false;
  POINT pressScreen_{}, pressWindow_{};
};

#endif  // BRIVOLAN_WIN_CHARACTER_CHARACTERWINDOW_H_
