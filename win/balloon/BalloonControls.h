#ifndef BRIVOLAN_WIN_BALLOON_BALLOONCONTROLS_H_
#define BRIVOLAN_WIN_BALLOON_BALLOONCONTROLS_H_

#include <memory>
#include <string>

#include "core/balloon/IBalloon.h"
#include "win/ui/Buttons.h"
#include "win/ui/Edit.h"
#include "win/ui/Label.h"
#include "win/ui/ListBoxes.h"

// The balloon's controls as its callers see them. Each wraps a toolkit control of the
// balloon window; once the window is gone the toolkit control is detached and every call
// does nothing. Handlers are copied before they run: a handler may end the balloon.

// Makes control its balloon window's active control: focused now when the window is
// active, and again each time the window is activated.
void FocusBalloonControl(HWND control);

template <typename I, typename C>
class TBalloonControlOf : public I {
public:
  C& Control() { return ctl_; }
  const C& Control() const { return ctl_; }

  int32_t GetTag() const override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }
  std::string GetText() const override { return ctl_.GetText(); }
  void SetText(const std::string& text) override { ctl_.SetText(text); }
  bool GetEnabled() const override { return ctl_.GetEnabled(); }
  void SetEnabled(bool enabled) override { ctl_.SetEnabled(enabled); }
  void SetFocus() override { FocusBalloonControl(ctl_.Handle()); }
  int32_t GetLeft() const override { return ctl_.Bounds().left; }
  int32_t GetTop() const override { return ctl_.Bounds().top; }
  int32_t GetWidth() const override {
    RECT r = ctl_.Bounds();
    return r.right - r.left;
  }
  int32_t GetHeight() const override {
    RECT r = ctl_.Bounds();
    return r.bottom - r.top;
  }

protected:
  void Fire(const TNotifyEvent& handler) {
    TNotifyEvent h = handler;
    if (h) h(this);
  }
  C ctl_;
  int32_t tag_ = 0;
};

class TBalloonLabel : public TBalloonControlOf<IBalloonLabel, TLabel> {
public:
  TNotifyEvent OnClick;
  void Click() override {
    if (ctl_.Handle() && GetEnabled()) Fire(OnClick);
  }
};

class TBalloonButton : public TBalloonControlOf<IBalloonButton, TButton> {
public:
  TNotifyEvent OnClick;
  void Click() override {
    if (ctl_.Handle() && GetEnabled()) Fire(OnClick);
  }
  void Wire() {
    ctl_.OnClick = [this] { Fire(OnClick); };
  }
};

class TBalloonCheckBox : public TBalloonControlOf<IBalloonCheckBox, TCheckBox> {
public:
  bool GetChecked() const override { return ctl_.GetChecked(); }
  void SetChecked(bool checked) override { ctl_.SetChecked(checked); }
  void SetOnClick(TNotifyEvent handler) override { onClick_ = std::move(handler); }
  void Click() override {
    if (!ctl_.Handle() || !GetEnabled()) return;
    ctl_.SetChecked(!ctl_.GetChecked());
    Fire(onClick_);
  }
  void Wire() {
    ctl_.OnClick = [this] { Fire(onClick_); };
  }

private:
  TNotifyEvent onClick_;
};

class TBalloonEdit : public TBalloonControlOf<IBalloonEdit, TEdit> {
public:
  // The "..." button of a box with a button; it goes with the box.
  std::shared_ptr<TBalloonButton> Button;
  // The limit is for what the user types; text the program sets is never cut.
  int32_t GetMaxLength() const override { return maxLength_; }
  void SetMaxLength(int32_t maxLength) {
    maxLength_ = maxLength;
    ctl_.SetMaxLength(maxLength);
  }
  void SelectAll() override { ctl_.SelectAll(); }
  bool GetReadOnly() const override { return ctl_.GetReadOnly(); }
  void SetReadOnly(bool readOnly) override { ctl_.SetReadOnly(readOnly); }

private:
  int32_t maxLength_ = 0;
};

// A memo: word-wrapped, unless its text has paragraphs the edit control would take too
// long to wrap (WrapsQuickly); then the box is made again without wrapping, its lines
// scrolled sideways, and made wrapping again for a text that allows it.
class TBalloonMemo : public TBalloonEdit {
public:
  // params: as for the wrapping box; the memo styles are added.
  void Create(const TControlParams& params);
  void SetText(const std::string& text) override;
  bool Wraps() const { return wraps_; }

private:
  void Remake(bool wrap);

  TControlParams params_;
  bool wraps_ = true;
};

class TBalloonComboBox : public TBalloonControlOf<IBalloonComboBox, TComboBox> {
public:
  std::shared_ptr<TBalloonButton> Button;
  TNotifyEvent OnSelect;  // OnSelect of an editable box, OnChange of a drop-down list
  int32_t GetItemCount() const override { return ctl_.Count(); }
  std::string GetItem(int32_t index) const override {
    return index >= 0 && index < ctl_.Count() ? ctl_.Item(index) : std::string();
  }
  void AddItem(const std::string& text) override { ctl_.Add(text); }
  void ClearItems() override { ctl_.Clear(); }
  int32_t GetItemIndex() const override { return ctl_.Handle() ? ctl_.GetItemIndex() : -1; }
  void SetItemIndex(int32_t index) override { ctl_.SetItemIndex(index); }
  void Select(int32_t index) override {
    if (!ctl_.Handle() || !GetEnabled()) return;
    ctl_.SetItemIndex(index);
    Fire(OnSelect);
  }
  void ClickButton() override {
    if (Button) Button->Click();
  }
  void Wire() {
    ctl_.OnSelect = [this] { Fire(OnSelect); };
  }
};

class TBalloonDivider : public TBalloonControlOf<IBalloonDivider, TLabel> {
public:
  std::string GetText() const override { return {}; }
  void SetText(const std::string&) override {}
};

// A menu item of the balloon's pop-up menu (not a window of its own).
class TBalloonMenuItem : public IBalloonMenuItem {
public:
  TBalloonMenuItem(std::string caption, TNotifyEvent onClick, bool separator = false)
      : caption_(std::move(caption)), onClick_(std::move(onClick)), separator_(separator) {}
  int32_t GetTag() const override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }
  std::string GetCaption() const override { return caption_; }
  bool GetEnabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void Click() override {
    TNotifyEvent h = onClick_;
    if (enabled_ && h) h(this);
  }
  bool Separator() const { return separator_; }

private:
  std::string caption_;
  TNotifyEvent onClick_;
  int32_t tag_ = 0;
  bool enabled_ = true;
  bool separator_;
};

#endif  // BRIVOLAN_WIN_BALLOON_BALLOONCONTROLS_H_
