#ifndef BRIVOLAN_TESTS_COMMON_RECORDINGBALLOON_H_
#define BRIVOLAN_TESTS_COMMON_RECORDINGBALLOON_H_

#include <memory>
#include <string>
#include <vector>

#include "core/balloon/BalloonBase.h"
#include "core/balloon/BalloonLayout.h"
#include "core/balloon/BalloonMenu.h"
#include "core/balloon/IBalloon.h"
#include "core/html/RichText.h"

// One call on the balloon or its window: "AddTitle" with {"Have a Question?"}.
struct TRecordedCall {
  std::string Operation;
  std::vector<std::string> Args;
  // "AddTitle(Have a Question?)", arguments joined by ", ".
  std::string Text() const;
};

class TRecordingBalloon;

// The state every fake control keeps. Operations after the balloon is gone do nothing.
template <typename I>
class TRecordedControl : public I {
public:
  TRecordedControl(std::string kind, TBalloonRect rect, std::string text)
      : kind_(std::move(kind)), rect_(rect), text_(std::move(text)) {}

  const std::string& Kind() const { return kind_; }
  bool Focused() const { return focused_; }
  void SetFocused(bool f) { focused_ = f; }

  int32_t GetTag() const override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }
  std::string GetText() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }
  bool GetEnabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void SetFocus() override;
  int32_t GetLeft() const override { return rect_.Left; }
  int32_t GetTop() const override { return rect_.Top; }
  int32_t GetWidth() const override { return rect_.Width; }
  int32_t GetHeight() const override { return rect_.Height; }

  // Set by the balloon; a weak link so a kept control outlives the balloon safely.
  std::weak_ptr<TRecordingBalloon*> owner;

protected:
  std::string kind_;
  TBalloonRect rect_;
  std::string text_;
  int32_t tag_ = 0;
  bool enabled_ = true;
  bool focused_ = false;
};

class TRecordedLabel : public TRecordedControl<IBalloonLabel> {
public:
  using TRecordedControl::TRecordedControl;
  TFontStyles Style = 0;
  TNotifyEvent OnClick;
  void Click() override {
    if (enabled_ && OnClick) OnClick(this);
  }
};

class TRecordedButton : public TRecordedControl<IBalloonButton> {
public:
  using TRecordedControl::TRecordedControl;
  TNotifyEvent OnClick;
  void Click() override {
    if (enabled_ && OnClick) OnClick(this);
  }
};

class TRecordedCheckBox : public TRecordedControl<IBalloonCheckBox> {
public:
  using TRecordedControl::TRecordedControl;
  bool Checked = false;
  TNotifyEvent OnClick;
  bool GetChecked() const override { return Checked; }
  void SetChecked(bool checked) override { Checked = checked; }
  void SetOnClick(TNotifyEvent handler) override { OnClick = std::move(handler); }
  void Click() override {
    if (!enabled_) return;
    Checked = !Checked;
    if (OnClick) OnClick(this);
  }
};

class TRecordedEdit : public TRecordedControl<IBalloonEdit> {
public:
  using TRecordedControl::TRecordedControl;
  int32_t MaxLength = 0;
  bool ReadOnly = false;
  bool AllSelected = false;
  // The "..." button of AddEditWithButton (none for other boxes).
  std::shared_ptr<TRecordedButton> Button;
  int32_t GetMaxLength() const override { return MaxLength; }
  // Text the program sets is kept whole, as the real box keeps it.
  void SetText(const std::string& text) override {
    text_ = text;
    AllSelected = false;
  }
  // What the user types replaces the text; a limited box takes only what fits.
  void Type(const std::string& text) {
    SetText(MaxLength > 0 && text.size() > static_cast<size_t>(MaxLength)
                ? text.substr(0, MaxLength)
                : text);
  }
  void SelectAll() override { AllSelected = true; }
  bool GetReadOnly() const override { return ReadOnly; }
  void SetReadOnly(bool readOnly) override { ReadOnly = readOnly; }
};

class TRecordedComboBox : public TRecordedControl<IBalloonComboBox> {
public:
  using TRecordedControl::TRecordedControl;
  std::vector<std::string> Items;
  int32_t ItemIndex = -1;
  bool DropDownList = false;  // no text entry: the text is the chosen item's
  TNotifyEvent OnSelect;      // OnSelect, or OnChange of a drop-down list
  std::shared_ptr<TRecordedButton> Button;
  std::string GetText() const override;
  int32_t GetItemCount() const override { return static_cast<int32_t>(Items.size()); }
  std::string GetItem(int32_t index) const override;
  void AddItem(const std::string& text) override { Items.push_back(text); }
  void ClearItems() override {
    Items.clear();
    ItemIndex = -1;
  }
  int32_t GetItemIndex() const override { return ItemIndex; }
  void SetItemIndex(int32_t index) override;
  void Select(int32_t index) override;
  void ClickButton() override {
    if (Button) Button->Click();
  }
};

class TRecordedDivider : public TRecordedControl<IBalloonDivider> {
public:
  using TRecordedControl::TRecordedControl;
};

class TRecordedFileList : public TRecordedControl<IBalloonFileList> {
public:
  using TRecordedControl::TRecordedControl;
  // Items in sorted order (byte order here; the real list uses lstrcmp).
  std::vector<std::string> Items;
  std::vector<bool> Selected;
  bool ReadOnly = false;
  // Paths OpenSelected handed to the shell.
  std::vector<std::string> Opened;
  int32_t GetItemCount() const override { return static_cast<int32_t>(Items.size()); }
  std::string GetItem(int32_t index) const override;
  void AddItem(const std::string& path) override;
  void DeleteItem(int32_t index) override;
  bool GetSelected(int32_t index) const override;
  void SetSelected(int32_t index, bool selected) override;
  int32_t GetFirstSelected() const override;
  bool GetReadOnly() const override { return ReadOnly; }
  void SetReadOnly(bool readOnly) override { ReadOnly = readOnly; }
  void OpenSelected() override;
};

class TRecordedHtmlView : public TRecordedControl<IBalloonHtmlView> {
public:
  using TRecordedControl::TRecordedControl;
  // The answer as the balloon converted it; GetInnerText is its text.
  TRichText Rich;
  std::string GetInnerText() const override { return Rich.Text; }
};

class TRecordedMenuItem : public IBalloonMenuItem {
public:
  TRecordedMenuItem(std::string caption, TNotifyEvent onClick)
      : caption_(std::move(caption)), onClick_(std::move(onClick)) {}
  int32_t GetTag() const override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }
  std::string GetCaption() const override { return caption_; }
  bool GetEnabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void Click() override {
    if (enabled_ && onClick_) onClick_(this);
  }

private:
  std::string caption_;
  TNotifyEvent onClick_;
  int32_t tag_ = 0;
  bool enabled_ = true;
};

// The balloon window of the fake: width, active control, tail side.
class TRecordedForm : public IBalloonForm {
public:
  explicit TRecordedForm(TRecordingBalloon& balloon) : balloon_(balloon) {}
  int32_t GetTag() const override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }
  void SetActiveControl(IBalloonControl* control) override;
  int32_t GetWidth() const override { return width_; }
  void SetWidth(int32_t width) override;
  int32_t GetHeight() const override { return height_; }
  uint8_t GetTailSide() const override { return tailSide_; }

  IBalloonControl* ActiveControl() const { return active_; }

private:
  friend class TRecordingBalloon;
  TRecordingBalloon& balloon_;
  int32_t tag_ = 0;
  int32_t width_ = balloon::BalloonWidth;
  int32_t height_ = 0;
  uint8_t tailSide_ = 0;
  IBalloonControl* active_ = nullptr;
};

// A balloon that records every call and keeps fake controls, so that a dialog can be
// built, inspected and driven without a window: click its buttons, links, check boxes
// and menu items, type into its boxes, press its close keys. It lays controls out by
// the real rules with fixed measures: a text line is 13 high and 6 pixels a character
// (each "\n"-separated part wraps at the label's width, a character anywhere), check
// boxes 17, edits 21. Its screen is 1024 x 768 with a work area 738 high above the
// taskbar.
class TRecordingBalloon : public TBalloonBase {
public:
  static constexpr int32_t kCharWidth = 6;
  static constexpr int32_t kCheckBoxHeight = 17;
  static constexpr int32_t kEditHeight = 21;
  static constexpr int32_t kScreenWidth = 1024;
  static constexpr int32_t kScreenHeight = 768;
  static constexpr int32_t kWorkAreaBottom = 738;

  TRecordingBalloon();
  ~TRecordingBalloon() override;
  TRecordingBalloon(const TRecordingBalloon&) = delete;
  TRecordingBalloon& operator=(const TRecordingBalloon&) = delete;

  // IBalloon
  void SetTop(int32_t top) override;
  void SetLeft(int32_t left) override;
  void SetVisible(bool visible) override;
  void Popup() override;
  void SetAnchorRect(const TCharacterRect& rect) override;
  void SetLocked(bool locked) override;
  void SetOnClose(TNotifyEvent handler) override;
  IBalloonForm* GetForm() override;
  int32_t GetLeft() const override { return left_; }
  int32_t GetTop() const override { return top_; }
  bool GetVisible() const override { return visible_; }
  std::shared_ptr<IBalloonHtmlView> AddHtml(const std::string& html) override;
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

  // What was called, in order (window calls as "Form.SetWidth" and so on).
  const std::vector<TRecordedCall>& Calls() const { return calls_; }
  // Calls() as texts, "AddSpace(12)".
  std::vector<std::string> CallTexts() const;
  // Only the operation names, "AddTitle", "AddSpace", ...
  std::vector<std::string> Operations() const;
  void ClearCalls() { calls_.clear(); }
  void Record(std::string operation, std::vector<std::string> args = {});

  // Every control added, in order (the "..." buttons of boxes are not among them).
  const std::vector<std::shared_ptr<IBalloonControl>>& Controls() const { return controls_; }
  template <typename T>
  std::vector<std::shared_ptr<T>> ControlsOf() const {
    std::vector<std::shared_ptr<T>> out;
    for (auto& c : controls_)
      if (auto t = std::dynamic_pointer_cast<T>(c)) out.push_back(t);
    return out;
  }
  // Every button of every row, in order; the first one with this caption or null.
  std::vector<std::shared_ptr<TRecordedButton>> Buttons() const {
    return ControlsOf<TRecordedButton>();
  }
  std::shared_ptr<TRecordedButton> Button(const std::string& caption) const;
  std::vector<std::string> ButtonCaptions() const;
  // Clicks the button; false when there is none or it is disabled.
  bool ClickButton(const std::string& caption);
  std::shared_ptr<TRecordedLabel> Link(const std::string& caption) const;
  bool ClickLink(const std::string& caption);

  // The pop-up menu as it stands ("-" for the separator), and a click on an item.
  std::vector<std::string> MenuCaptions() const;
  std::shared_ptr<TRecordedMenuItem> MenuItem(const std::string& caption) const;
  bool ClickMenuItem(const std::string& caption);
  // The close image, Escape (or Alt+F4): the close handler with the image or the window
  // as sender. Nothing without a handler.
  void ClickCloseImage();
  void PressEscape();
  IBalloonObject* CloseImage() { return &closeImage_; }

  TRecordedForm& Form() { return *form_; }
  int32_t NextTop() const { return layout_.NextTop(); }
  int PopupCount() const { return popups_; }
  // The tail's tip below the top edge, as the last pop-up fitted the balloon.
  int32_t TailTip() const { return tailTip_; }
  // Width of a caption in the fake's font, and its height wrapped at width.
  static int32_t TextWidth(const std::string& text);
  static int32_t WrappedHeight(const std::string& text, int32_t width);

protected:
  std::shared_ptr<IBalloonHtmlView> AddRichText(const TRichText& text) override;
  // Recorded as "AddText" and "AddLink" with the text shown.
  std::shared_ptr<IBalloonLabel> PlaceText(const std::string& caption, TFontStyles style) override;
  std::shared_ptr<IBalloonLabel> PlaceLink(const std::string& caption,
                                           TNotifyEvent onClick) override;
  int32_t TextHeight(const std::string& text, int32_t width, TFontStyles) override {
    return WrappedHeight(text, width);
  }

private:
  struct TImage : IBalloonObject {
    int32_t tag = 0;
    int32_t GetTag() const override { return tag; }
    void SetTag(int32_t t) override { tag = t; }
  };
  template <typename T>
  std::shared_ptr<T> Keep(std::shared_ptr<T> control);
  void DoPopup();
  // Into the fake's work area, as the real balloon does once its height is known.
  void FitVertically();

  std::shared_ptr<TRecordingBalloon*> self_;
  std::unique_ptr<TRecordedForm> form_;
  TBalloonLayout layout_;
  TBalloonMenu menu_;
  std::vector<std::shared_ptr<TRecordedMenuItem>> menuItems_;  // parallel to menu_.Items()
  std::vector<TRecordedCall> calls_;
  std::vector<std::shared_ptr<IBalloonControl>> controls_;
  TNotifyEvent onClose_;
  TImage closeImage_;
  int32_t left_ = 0;
  int32_t top_ = 0;
  bool anchored_ = false;
  int32_t anchorTop_ = 0;
  int32_t tailTip_ = 0;
  bool visible_ = false;
  bool locked_ = false;
  int popups_ = 0;
};

template <typename I>
void TRecordedControl<I>::SetFocus() {
  if (auto o = owner.lock()) (*o)->Form().SetActiveControl(this);
}

#endif  // BRIVOLAN_TESTS_COMMON_RECORDINGBALLOON_H_
