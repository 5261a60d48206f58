#include "win/balloon/HtmlHost.h"

#include "win/html/HtmlView.h"

namespace {
// The balloon's HTML block over the rich-text HTML view.
class TBalloonHtmlView : public IBalloonHtmlView {
public:
  TBalloonHtmlView(HWND parent, const TBalloonRect& r)
      : view_(parent, RECT{r.Left, r.Top, r.Right(), r.Bottom()}) {}

  THtmlView& View() { return view_; }
  int32_t GetTag() const override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }
  std::string GetText() const override { return view_.InnerText(); }
  void SetText(const std::string& text) override { view_.SetHtml(text); }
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

private:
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

std::shared_ptr<IBalloonHtmlView> CreateBalloonHtmlView(HWND parent, const TBalloonRect& rect, HFONT,
                                                        const std::string& preparedHtml) {
  auto view = std::make_shared<TBalloonHtmlView>(parent, rect);
  view->View().SetHtml(preparedHtml);
  return view;
}
