#ifndef BRIVOLAN_WIN_BALLOON_BALLOON_H_
#define BRIVOLAN_WIN_BALLOON_BALLOON_H_

#include <memory>
#include <string>
#include <vector>

#include "core/balloon/BalloonBase.h"
#include "core/balloon/BalloonLayout.h"
#include "core/balloon/BalloonMenu.h"
#include "core/balloon/IBalloon.h"
#include "win/balloon/BalloonFrm.h"

// The balloon: lays its controls out in its window (TBalloonFrm) top to bottom, places
// the window beside the character and pops it up. Reached through IBalloon; the window
// belongs to it and goes with it. An answer reaches it converted (TBalloonBase).
// User-interface thread only.
class TBalloon : public TBalloonBase {
public:
  // owner: the program's hidden window, which owns the balloon's window.
  explicit TBalloon(HWND owner);
  ~TBalloon() override;
  TBalloon(const TBalloon&) = delete;
  TBalloon& operator=(const TBalloon&) = delete;

  void SetTop(int32_t top) override;
  void SetLeft(int32_t left) override;
  void SetVisible(bool visible) override;
  void Popup() override;
  void SetAnchorRect(const TCharacterRect& rect) override;
  void SetLocked(bool locked) override { locked_ = locked; }
  void SetOnClose(TNotifyEvent handler) override { onClose_ = std::move(handler); }
  IBalloonForm* GetForm() override { return form_.get(); }
  int32_t GetLeft() const override;
  int32_t GetTop() const override;
  bool GetVisible() const override { return form_->Visible(); }
  std::shared_ptr<IBalloonLabel> AddTitle(const std::string& caption) override;
  std::shared_ptr<IBalloonCheckBox> AddCheckBox(const std::string& caption, bool checked) override;
  std::shared_ptr<IBalloonComboBox> AddComboBox(const std::string& text,
                                                TNotifyEvent onSelect) override;
  std::shared_ptr<IBalloonEdit> AddEdit(const std::string& text, int32_t maxLength) override;
  std::shared_ptr<IBalloonEdit> AddEditWithButton(const std::string& text, int32_t maxLength,
                                                  TNotifyEvent onClick, bool enabled) override;
  TButtonDynArray AddButtons(const std::vector<std::string>& captions,
                             const std::vector<TNotifyEvent>& handlers) override;
  std::shared_ptr<IBalloonComboBox> AddComboWithButton(bool enabled, TNotifyEvent onClick,
                                                       TNotifyEvent onChange) override;
  std::shared_ptr<IBalloonMenuItem> AddMenuItem(const std::string& caption,
                                                TNotifyEvent onClick) override;
  std::shared_ptr<IBalloonEdit> AddMemo(const std::string& text, int32_t maxLength) override;
  std::shared_ptr<IBalloonDivider> AddDivider() override;
  int32_t AddSpace(int32_t height) override;
  bool GetLocked() const override { return locked_; }
  TNotifyEvent GetOnClose() const override { return onClose_; }
  std::shared_ptr<IBalloonFileList> AddFileList(const std::string& links) override;

  TBalloonFrm& Form() { return *form_; }
  int32_t NextTop() const { return layout_.NextTop(); }
  bool CloseItemsAdded() const { return menu_.CloseItemsAdded(); }

protected:
  std::shared_ptr<IBalloonHtmlView> AddRichText(const TRichText& text) override;
  std::shared_ptr<IBalloonLabel> PlaceText(const std::string& caption, TFontStyles style) override;
  std::shared_ptr<IBalloonLabel> PlaceLink(const std::string& caption,
                                           TNotifyEvent onClick) override;
  int32_t TextHeight(const std::string& text, int32_t width, TFontStyles style) override {
    return form_->TextHeight(text, width, style);
  }

private:
  TControlParams At(const TBalloonRect& r, DWORD style = 0, const std::string& text = {}) const;
  std::shared_ptr<TBalloonLabel> MakeLabel(const std::string& caption, TFontStyles style,
                                           TNotifyEvent onClick, bool link);
  std::shared_ptr<TBalloonButton> MakeButton(const TBalloonRect& r, const std::string& caption,
                                             TNotifyEvent onClick);
  void Close(IBalloonObject* sender);
  // Moves the window up or down into the work area of the character's screen once its
  // height is known, the tail kept towards the character.
  void FitVertically();
  int EditHeight();
  int CheckBoxHeight();

  std::unique_ptr<TBalloonFrm> form_;
  TBalloonLayout layout_;
  TBalloonMenu menu_;
  TNotifyEvent onClose_;
  bool locked_ = false;
  // Where the anchor put the window and the character it stands beside.
  bool anchored_ = false;
  int32_t anchorTop_ = 0;
  TCharacterRect anchor_{};
};

// A new hidden balloon owned by owner.
std::shared_ptr<IBalloon> CreateBalloon(HWND owner);

#endif  // BRIVOLAN_WIN_BALLOON_BALLOON_H_
