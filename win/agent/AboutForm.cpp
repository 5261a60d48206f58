#include "win/agent/AboutForm.h"

#include "core/base/VerInfo.h"
#include "win/base/Handle.h"

namespace {
// The frame encloses the picture, which spans x 16 to 66 and y 18 to 78, and the labels beside and
// below it.
constexpr RECT kPanel{8, 8, 337, 136};
constexpr int kPictureX = 16, kPictureY = 18;
}  // namespace

std::shared_ptr<IToolWindow> TAboutForm::Open(std::shared_ptr<IShell> shell) {
  return TToolForm::Open(
      std::make_unique<TAboutForm>(AboutFormTexts(*CreateVerInfo()), std::move(shell)),
      TToolWindowKind::About);
}

TAboutForm::TAboutForm(const TAboutTexts& t, std::shared_ptr<IShell> shell)
    : TToolForm(std::move(shell)) {
  CreateForm("About Brivolan", 345, 177, 11);
  // In GDI, a negative height asks for a character height of 24. The form keeps the font in
  // titleFont_, so it lives as long as the label that uses it.
  titleFont_.Reset(::CreateFontA(-24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_SWISS, "MS Sans Serif"));
  // The title starts at x 74, clear of the picture's right edge at 66.
  TLabel& name = AddLabel(t.ProductName, 74, 16, 257, 57, SS_CENTER);
  name.SetFont(titleFont_.Get());
  AddLabel(t.Version, 16, 84, 310, 14);
  AddLabel(t.Copyright, 16, 100, 310, 14);
  AddLink(t.URL, 16, 116, 310, WebLinkTarget);
  AddCloseButton(262, 144);
}

void TAboutForm::OnPaint(HDC dc, const PAINTSTRUCT&) {
  RECT panel = kPanel;
  ::DrawEdge(dc, &panel, BDR_RAISEDOUTER | BDR_SUNKENINNER, BF_RECT);
  // The product picture: the assistant's face over a speech balloon, 50 x 60.
  const int x = kPictureX, y = kPictureY;
  TSelectObject pen(dc, ::GetStockObject(BLACK_PEN));
  // The brushes are created on each paint and deleted when OnPaint returns.
  TBrushHandle balloon(::CreateSolidBrush(RGB(255, 255, 225)));
  TBrushHandle face(::CreateSolidBrush(RGB(250, 214, 165)));
  TBrushHandle coat(::CreateSolidBrush(RGB(60, 110, 190)));
  // Declared after the brushes: the old brush is back before they are deleted.
  TSelectObject brush(dc, balloon.Get());
  ::RoundRect(dc, x + 18, y, x + 50, y + 20, 10, 10);
  ::SelectObject(dc, face.Get());
  ::Ellipse(dc, x + 2, y + 14, x + 34, y + 46);
  ::SelectObject(dc, coat.Get());
  ::RoundRect(dc, x, y + 44, x + 36, y + 60, 8, 8);
  ::SelectObject(dc, ::GetStockObject(BLACK_BRUSH));
  ::Ellipse(dc, x + 10, y + 24, x + 14, y + 28);
  ::Ellipse(dc, x + 22, y + 24, x + 26, y + 28);
  ::Arc(dc, x + 10, y + 28, x + 26, y + 40, x + 10, y + 34, x + 26, y + 34);
}
