#ifndef BRIVOLAN_WIN_BALLOON_BALLOONFRM_H_
#define BRIVOLAN_WIN_BALLOON_BALLOONFRM_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/balloon/BalloonShape.h"
#include "core/balloon/IBalloon.h"
#include "win/balloon/BalloonControls.h"
#include "win/balloon/ToolImage.h"
#include "win/base/Handle.h"
#include "win/ui/Window.h"

// The balloon window: borderless, always on top, no taskbar button, tooltip-coloured,
// shaped like a speech balloon with its tail towards the character and a one-pixel
// outline. It holds the close and menu images, the pop-up menu's items, the balloon's
// fonts and keeps the controls' objects alive while it exists.
class TBalloonFrm : public TWindow, public IBalloonForm {
public:
  // owner: the program's hidden window, so the balloon gets no taskbar button.
  explicit TBalloonFrm(HWND owner);
  ~TBalloonFrm() override;

  // IBalloonForm
  int32_t GetTag() const override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }
  void SetActiveControl(IBalloonControl* control) override;
  using TWindow::SetActiveControl;
  int32_t GetWidth() const override;
  void SetWidth(int32_t width) override;
  int32_t GetHeight() const override;
  uint8_t GetTailSide() const override { return tailSide_; }

  void SetTailSide(uint8_t side);
  // The tail's tip this far below the top edge; negative: a quarter of the height.
  void SetTailTip(int32_t tip);
  // The region of the current size and tail side.
  TRegionHandle CreateRegion() const;
  // Applies CreateRegion unless the window has an equal one already.
  void ApplyRegion();
  // Places the two images by the window's width.
  void DrawToolButtons();
  // Once shown in front: the active control takes the focus unless a control of the
  // balloon has it already, so typing goes there.
  void FocusActiveControl();

  // The balloon font with these styles (Verdana, 11 px); kept by the window.
  HFONT Font(TFontStyles styles = 0);
  // Line metrics in the balloon font: width of a caption as it stands, and the height of
  // a word-wrapped text at a width.
  int TextWidth(const std::string& text, TFontStyles styles = 0);
  int TextHeight(const std::string& text, int width, TFontStyles styles = 0);
  HIMAGELIST FileListImages();

  // Called for the close image, the "Close" item, Escape and Alt+F4.
  std::function<void(IBalloonObject* sender)> OnCloseRequest;
  // The pop-up menu's items in order; the balloon maintains them.
  std::vector<std::shared_ptr<TBalloonMenuItem>> MenuItems;
  // Shows the pop-up menu at a screen point (the menu image's click).
  void ShowMenu(POINT screen);
  TToolImage& CloseImage() { return closeImage_; }
  TToolImage& PullDownImage() { return pullDownImage_; }
  HWND Hints() const { return hints_; }
  // Keeps a control's object alive as long as the window.
  void Keep(std::shared_ptr<void> control) { kept_.push_back(std::move(control)); }

  // Escape and Alt+F4, released anywhere in the balloon, call the close handler.
  bool OnPreviewKey(const MSG& msg) override;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool HasPaint() const override { return true; }
  void OnPaint(HDC dc, const PAINTSTRUCT& ps) override;
  void OnSize(int width, int height) override;
  // The balloon never closes itself; its close handler decides.
  void OnClose() override {}
  void OnDestroy() override;

private:
  void FormShow();
  void AddHint(HWND tool, const char* text);

  TToolImage closeImage_;
  TToolImage pullDownImage_;
  HWND hints_ = nullptr;
  std::map<TFontStyles, TFontHandle> fonts_;
  TImageListHandle fileImages_;
  std::vector<std::shared_ptr<void>> kept_;
  int32_t tag_ = 0;
  uint8_t tailSide_ = balloon::TailLeft;
  int32_t tailTip_ = -1;
};

#endif  // BRIVOLAN_WIN_BALLOON_BALLOONFRM_H_
