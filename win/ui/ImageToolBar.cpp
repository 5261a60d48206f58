/*
 * Implements a tool bar that draws its own buttons. Create makes the common-control bar and
 * renders each picture twice, normal and pale, into bitmaps. AddButton adds a button with no image
 * and records its picture index and short hint under the command id. The custom-draw handler looks
 * that id up and alpha-blends the matching bitmap, centred, into the button. Create must run
 * before AddButton, because the button size comes from size_, which Create sets. Hints are
 * answered through both the ANSI and the wide info-tip notifications.
 */
#include "win/base/Win.h"

#include "win/ui/ImageToolBar.h"

void TImageToolBar::Create(const TControlParams& params, const std::vector<TToolPicture>& pictures,
                           int pictureSize) {
  TControlParams p = params;
  p.Style |= TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP | CCS_NODIVIDER;
  CreateControl(TOOLBARCLASSNAMEA, p);
  // The toolbar needs the TBBUTTON size before any button is added.
  Send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  size_ = pictureSize;
  for (TToolPicture picture : pictures) {
    // pictures_ and disabled_ are filled in step, so one image index picks the same picture in
    // either vector.
    pictures_.emplace_back(MakeToolPictureBitmap(picture, pictureSize, false));
    disabled_.emplace_back(MakeToolPictureBitmap(picture, pictureSize, true));
  }
  Send(TB_SETBITMAPSIZE, 0, MAKELPARAM(pictureSize, pictureSize));
  // Buttons are 7 pixels wider and 6 taller than the picture: a 16-pixel picture gives a 23 x 22
  // button.
  Send(TB_SETBUTTONSIZE, 0, MAKELPARAM(pictureSize + 7, pictureSize + 6));
}

void TImageToolBar::AddButton(int commandId, int image, const std::string& hint) {
  // Keeps the short form only: "Open|Opens a file" stores "Open". Without a '|', find returns npos
  // and the whole hint is kept.
  hints_[commandId] = hint.substr(0, hint.find('|'));
  images_[commandId] = image;
  TBBUTTON b{};
  // The button gets no image-list image; CustomDraw paints the picture instead.
  b.iBitmap = I_IMAGENONE;
  b.idCommand = commandId;
  b.fsState = TBSTATE_ENABLED;
  b.fsStyle = BTNS_BUTTON;
  b.iString = -1;
  Send(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b));
  // The picture-based button size is set again after each addition.
  Send(TB_SETBUTTONSIZE, 0, MAKELPARAM(size_ + 7, size_ + 6));
  Send(TB_AUTOSIZE);
}

void TImageToolBar::AddSeparator() {
  TBBUTTON b{};
  b.iBitmap = 6;  // the gap's width
  b.fsStyle = BTNS_SEP;
  b.iString = -1;
  Send(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b));
  Send(TB_AUTOSIZE);
}

void TImageToolBar::SetButtonEnabled(int commandId, bool enabled) const {
  Send(TB_ENABLEBUTTON, commandId, MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

bool TImageToolBar::ButtonEnabled(int commandId) const {
  return Send(TB_ISBUTTONENABLED, commandId) != 0;
}

int TImageToolBar::Height() const {
  RECT rc{};
  // Without a window the rectangle stays empty, so the height is 0.
  if (Handle()) ::GetWindowRect(Handle(), &rc);
  return rc.bottom - rc.top;
}

std::string TImageToolBar::Hint(int commandId) const {
  auto it = hints_.find(commandId);
  return it == hints_.end() ? std::string() : it->second;
}

LRESULT TImageToolBar::CustomDraw(NMTBCUSTOMDRAW& draw) const {
  // Asking for item notifications here is what makes the control report each button at
  // CDDS_ITEMPREPAINT.
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  auto it = images_.find(static_cast<int>(draw.nmcd.dwItemSpec));
  // A button with no recorded picture, or with an index outside the pictures, is drawn by the
  // control as usual.
  if (it == images_.end() || it->second < 0 || it->second >= static_cast<int>(pictures_.size()))
    return CDRF_DODEFAULT;
  const UINT state = draw.nmcd.uItemState;
  const bool disabled = state & (CDIS_DISABLED | CDIS_GRAYED);
  // A disabled button never shows as pressed or hot.
  const bool pressed = !disabled && (state & CDIS_SELECTED);
  RECT rc = draw.nmcd.rc;
  if (pressed) {
    ::DrawEdge(draw.nmcd.hdc, &rc, BDR_SUNKENOUTER, BF_RECT);
  } else if (!disabled && (state & CDIS_HOT)) {
    ::DrawEdge(draw.nmcd.hdc, &rc, BDR_RAISEDINNER, BF_RECT);
  }
  HGDIOBJ bmp = (disabled ? disabled_ : pictures_)[static_cast<size_t>(it->second)].Get();
  // If the bitmap could not be made, default drawing is still skipped, so only the edge (if any)
  // appears.
  if (!bmp) return CDRF_SKIPDEFAULT;
  TDCHandle mem(::CreateCompatibleDC(draw.nmcd.hdc));
  TSelectObject select(mem.Get(), bmp);
  // The picture shifts one pixel when pressed so that it looks pushed in. For example, a 23-wide
  // button at left 0 with a 16-pixel picture gives x = 3, or 4 while pressed.
  const int x = rc.left + (rc.right - rc.left - size_) / 2 + (pressed ? 1 : 0);
  const int y = rc.top + (rc.bottom - rc.top - size_) / 2 + (pressed ? 1 : 0);
  // AC_SRC_ALPHA with a constant alpha of 255 blends by the bitmap's own per-pixel alpha.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::AlphaBlend(draw.nmcd.hdc, x, y, size_, size_, mem.Get(), 0, 0, size_, size_, blend);
  return CDRF_SKIPDEFAULT;
}

bool TImageToolBar::OnNotify(NMHDR& header, LRESULT& result) {
  if (header.code == NM_CUSTOMDRAW) {
    result = CustomDraw(reinterpret_cast<NMTBCUSTOMDRAW&>(header));
    return true;
  }
  if (header.code == TBN_GETINFOTIPA) {
    auto& tip = reinterpret_cast<NMTBGETINFOTIPA&>(header);
    // lstrcpynA truncates to cchTextMax characters, the terminator included.
    if (tip.pszText && tip.cchTextMax > 0)
      ::lstrcpynA(tip.pszText, Hint(tip.iItem).c_str(), tip.cchTextMax);
    result = 0;
    return true;
  }
  if (header.code == TBN_GETINFOTIPW) {
    auto& tip = reinterpret_cast<NMTBGETINFOTIPW&>(header);
    if (tip.pszText && tip.cchTextMax > 0) {
      const std::string h = Hint(tip.iItem);
      // At most cchTextMax - 1 characters are converted, which leaves room for the terminator. A
      // zero result, from failure or an empty hint, leaves an empty string.
      const int n = ::MultiByteToWideChar(CP_ACP, 0, h.data(), static_cast<int>(h.size()),
                                          tip.pszText, tip.cchTextMax - 1);
      tip.pszText[n > 0 ? n : 0] = L'\0';
    }
    result = 0;
    return true;
  }
  // Other notifications are left to the caller's default handling.
  return false;
}
