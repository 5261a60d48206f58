/*
 * Adapts THtmlView to the balloon's HTML-view interface: CreateBalloonHtmlView builds the view in
 * the parent at the rect and shows the text at once. Geometry and enabled state are read back from
 * the live window, and focus goes to the view's edit window rather than its outer one.
 */
#include "win/balloon/HtmlHost.h"

#include "core/balloon/BalloonBase.h"
#include "win/html/HtmlView.h"

namespace {
// The balloon's HTML block over the rich-text HTML view.
class TRichEditHtmlView : public TBalloonHtmlViewBase {
public:
  TRichEditHtmlView(HWND parent, const TBalloonRect& r)
      : view_(parent, RECT{r.Left, r.Top, r.Right(), r.Bottom()}) {}

  int32_t GetTag() const override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }
  std::string GetText() const override { return view_.InnerText(); }
  // Without a window the view counts as disabled.
  bool GetEnabled() const override { return view_.Handle() && ::IsWindowEnabled(view_.Handle()); }
  void SetEnabled(bool enabled) override {
    if (view_.Handle()) ::EnableWindow(view_.Handle(), enabled);
  }
  void SetFocus() override {
    if (view_.EditHandle()) ::SetFocus(view_.EditHandle());
  }
  int32_t GetLeft() const override { return Bounds().left; }
  int32_t GetTop() const override { return Bounds().top; }
  int32_t GetWidth() const override { return Bounds().right - Bounds().left; }
  int32_t GetHeight() const override { return Bounds().bottom - Bounds().top; }
  std::string GetInnerText() const override { return view_.InnerText(); }
  void Show(const TRichText& text) override { view_.Show(text); }

private:
  // GetWindowRect gives screen coordinates, and mapping both corners to the parent gives the place
  // the balloon chose; before the window exists the rect is all zeros.
  RECT Bounds() const {
    RECT r{};
    if (!view_.Handle()) return r;
    ::GetWindowRect(view_.Handle(), &r);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(view_.Handle()), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  THtmlView view_;
  int32_t tag_ = 0;
};
}  // namespace

std::shared_ptr<IBalloonHtmlView> CreateBalloonHtmlView(HWND parent, const TBalloonRect& rect,
                                                        const TRichText& text) {
  auto view = std::make_shared<TRichEditHtmlView>(parent, rect);
  view->Show(text);
  return view;
}
