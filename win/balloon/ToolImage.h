#ifndef BRIVOLAN_WIN_BALLOON_TOOLIMAGE_H_
#define BRIVOLAN_WIN_BALLOON_TOOLIMAGE_H_

#include <functional>

#include "core/balloon/BalloonShape.h"
#include "core/balloon/IBalloonObject.h"
#include "win/ui/Window.h"

// One of the balloon's two 10 x 10 tool images (close, menu). Any mouse button pressed on
// it moves it one pixel right and down until released; a press and release of the left
// button on it is a click.
class TToolImage : public TWindow, public IBalloonObject {
public:
  TToolImage(const TToolImageMask& mask) : mask_(mask) {}
  ~TToolImage() override { Destroy(); }

  void Create(HWND parent, int left, int top);
  // Places it (unpressed) at left, top of the parent.
  void Place(int left, int top);
  bool Pressed() const { return pressed_; }
  std::function<void()> OnClick;

  int32_t GetTag() const override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool HasPaint() const override { return true; }
  void OnPaint(HDC dc, const PAINTSTRUCT& ps) override;

private:
  void Press();
  void Release(bool click);

  TToolImageMask mask_;
  int left_ = 0;
  int top_ = 0;
  int32_t tag_ = 0;
  bool pressed_ = false;
};

#endif  // BRIVOLAN_WIN_BALLOON_TOOLIMAGE_H_
