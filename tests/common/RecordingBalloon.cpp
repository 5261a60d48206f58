/*
 * A test balloon that records each call as an operation name with string arguments, measures text
 * with a fixed character width, and keeps the controls it creates so tests can find and click
 * them. Each Add method records its call, asks the layout for rectangles from the form width,
 * builds a recorded control and registers it through Keep. Popup, or SetVisible(true) while
 * unlocked, takes the form height from the layout and fits the balloon vertically against the
 * anchor once SetAnchorRect has run. The driving methods find buttons, links and menu items by
 * exact caption and fire them only when enabled.
 */
#include "tests/common/RecordingBalloon.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "core/balloon/AttachedFiles.h"
#include "core/balloon/BalloonShape.h"

using namespace balloon;

namespace {
std::string Bool(bool b) { return b ? "true" : "false"; }
}  // namespace

// Renders "SetTop" with {"10"} as "SetTop(10)", two arguments as "AddCheckBox(Save, true)", none
// as "Popup()".
std::string TRecordedCall::Text() const {
  std::string s = Operation + "(";
  for (size_t i = 0; i < Args.size(); ++i) s += (i ? ", " : "") + Args[i];
  return s + ")";
}

// --- controls ---

std::string TRecordedComboBox::GetText() const {
  // A drop-down list's text is always its selected item, empty when nothing is selected.
  if (DropDownList) return GetItem(ItemIndex);
  return text_;
}

std::string TRecordedComboBox::GetItem(int32_t index) const {
  return index >= 0 && index < GetItemCount() ? Items[index] : std::string();
}

void TRecordedComboBox::SetItemIndex(int32_t index) {
  // An out-of-range index clears the selection to -1. An editable box copies a valid item into its
  // text; an invalid index leaves the text as it was.
  ItemIndex = index >= 0 && index < GetItemCount() ? index : -1;
  if (!DropDownList && ItemIndex >= 0) text_ = Items[ItemIndex];
}

void TRecordedComboBox::Select(int32_t index) {
  // A disabled box ignores Select: neither the index nor OnSelect is touched.
  if (!enabled_) return;
  SetItemIndex(index);
  if (OnSelect) OnSelect(this);
}

std::string TRecordedFileList::GetItem(int32_t index) const {
  return index >= 0 && index < GetItemCount() ? Items[index] : std::string();
}

void TRecordedFileList::AddItem(const std::string& path) {
  // Items stays sorted, with a duplicate after its equals. The Selected slot is inserted first
  // because Items.insert invalidates at; adding "b" to {"a","c"} puts false at index 1, keeping
  // both vectors parallel.
  auto at = std::upper_bound(Items.begin(), Items.end(), path);
  Selected.insert(Selected.begin() + (at - Items.begin()), false);
  Items.insert(at, path);
}

void TRecordedFileList::DeleteItem(int32_t index) {
  // Out-of-range indexes are ignored; both vectors lose the same slot.
  if (index < 0 || index >= GetItemCount()) return;
  Items.erase(Items.begin() + index);
  Selected.erase(Selected.begin() + index);
}

bool TRecordedFileList::GetSelected(int32_t index) const {
  return index >= 0 && index < GetItemCount() && Selected[index];
}

void TRecordedFileList::SetSelected(int32_t index, bool selected) {
  if (index >= 0 && index < GetItemCount()) Selected[index] = selected;
}

int32_t TRecordedFileList::GetFirstSelected() const {
  for (int32_t i = 0; i < GetItemCount(); ++i)
    if (Selected[i]) return i;
  return -1;
}

void TRecordedFileList::OpenSelected() {
  int32_t i = GetFirstSelected();
  // Only the lowest selected file is opened; nothing when none is selected.
  if (i >= 0) Opened.push_back(Items[i]);
}

void TRecordedForm::SetActiveControl(IBalloonControl* control) {
  // Records the control's text, or "nil" for no control.
  balloon_.Record("Form.SetActiveControl", {control ? control->GetText() : std::string("nil")});
  active_ = control;
}

void TRecordedForm::SetWidth(int32_t width) {
  balloon_.Record("Form.SetWidth", {std::to_string(width)});
  width_ = width;
}

// --- the balloon ---

TRecordingBalloon::TRecordingBalloon()
    : self_(std::make_shared<TRecordingBalloon*>(this)),
      form_(std::make_unique<TRecordedForm>(*this)) {}

TRecordingBalloon::~TRecordingBalloon() = default;

void TRecordingBalloon::Record(std::string operation, std::vector<std::string> args) {
  calls_.push_back({std::move(operation), std::move(args)});
}

int32_t TRecordingBalloon::TextWidth(const std::string& text) {
  // Width of the longest line at kCharWidth per char, ignoring '\r': "ab\r\nabc" gives 3 *
  // kCharWidth.
  int32_t widest = 0, current = 0;
  for (char c : text) {
    if (c == '\n') {
      widest = std::max(widest, current);
      current = 0;
    } else if (c != '\r') {
      current += kCharWidth;
    }
  }
  return std::max(widest, current);
}

int32_t TRecordingBalloon::WrappedHeight(const std::string& text, int32_t width) {
  // At least one char per row, so a width under kCharWidth still divides safely.
  const int64_t perLine = std::max(width / kCharWidth, 1);
  int64_t lines = 0, part = 0;
  // Runs to text.size() inclusive so the last line counts; each line takes ceil(chars / perLine)
  // rows, at least one. With perLine 10, "abcdefghijkl\n" gives 2 rows plus 1 for the empty last
  // line: 3.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      lines += std::max<int64_t>(1, (part + perLine - 1) / perLine);
      part = 0;
    } else if (text[i] != '\r') {
      ++part;
    }
  }
  // Counted in 64 bits and clamped to INT32_MAX.
  return static_cast<int32_t>(std::min<int64_t>(lines * LineHeight, INT32_MAX));
}

template <typename T>
std::shared_ptr<T> TRecordingBalloon::Keep(std::shared_ptr<T> control) {
  // Every control gets the shared pointer made once in the constructor, and controls_ keeps each
  // one in creation order.
  control->owner = self_;
  controls_.push_back(control);
  return control;
}

void TRecordingBalloon::SetTop(int32_t top) {
  Record("SetTop", {std::to_string(top)});
  top_ = top;
}

void TRecordingBalloon::SetLeft(int32_t left) {
  Record("SetLeft", {std::to_string(left)});
  left_ = left;
}

void TRecordingBalloon::SetVisible(bool visible) {
  Record("SetVisible", {Bool(visible)});
  // Recorded even while locked, but then neither visibility nor popup changes.
  if (locked_) return;
  visible_ = visible;
  if (visible_) DoPopup();
}

void TRecordingBalloon::Popup() {
  Record("Popup");
  DoPopup();
}

void TRecordingBalloon::DoPopup() {
  // When the menu gains its close items, menuItems_ mirrors them with a "-" separator and a copy
  // of menu_'s last item.
  if (menu_.AddCloseItems(onClose_)) {
    auto& items = menu_.Items();
    menuItems_.push_back(std::make_shared<TRecordedMenuItem>("-", nullptr));
    menuItems_.push_back(
        std::make_shared<TRecordedMenuItem>(items.back().Caption, items.back().OnClick));
  }
  // The height is recomputed on every popup; popups_ tells SetAnchorRect whether a fit is already
  // due.
  form_->height_ = layout_.PopupHeight();
  FitVertically();
  visible_ = true;
  ++popups_;
}

void TRecordingBalloon::FitVertically() {
  // Unanchored, the tail sits at a quarter of the height (200 gives 50) and the top stays as set.
  // Anchored, the fit against the work area replaces both.
  tailTip_ = form_->height_ / 4;
  if (!anchored_) return;
  TVerticalPlacement v = FitBalloonVertically(anchorTop_, form_->height_, 0, kWorkAreaBottom);
  top_ = v.Top;
  tailTip_ = v.TailTip;
}

void TRecordingBalloon::SetAnchorRect(const TCharacterRect& rect) {
  Record("SetAnchorRect", {std::to_string(rect.Left), std::to_string(rect.Top),
                           std::to_string(rect.Width), std::to_string(rect.Height)});
  // anchorTop_ keeps the placed top, since FitVertically overwrites top_ and each later popup must
  // refit from the anchor.
  TBalloonPlacement p = PlaceBalloon(rect, form_->width_, kScreenWidth);
  left_ = p.Left;
  top_ = p.Top;
  form_->tailSide_ = p.TailSide;
  anchored_ = true;
  anchorTop_ = p.Top;
  // Before any popup, fitting is left to DoPopup, which sets the height first.
  if (popups_ > 0) FitVertically();
}

void TRecordingBalloon::SetLocked(bool locked) {
  Record("SetLocked", {Bool(locked)});
  locked_ = locked;
}

void TRecordingBalloon::SetOnClose(TNotifyEvent handler) {
  // Only whether a handler is present is recorded.
  Record("SetOnClose", {handler ? "handler" : "nil"});
  onClose_ = std::move(handler);
}

IBalloonForm* TRecordingBalloon::GetForm() { return form_.get(); }

std::shared_ptr<IBalloonHtmlView> TRecordingBalloon::AddHtml(const std::string& html) {
  Record("AddHtml", {html});
  return TBalloonBase::AddHtml(html);
}

std::shared_ptr<IBalloonHtmlView> TRecordingBalloon::AddRichText(const TRichText& text) {
  // Not recorded, unlike the other Add methods; the view has kind "Html", empty text and the rich
  // text in Rich.
  auto c =
      std::make_shared<TRecordedHtmlView>("Html", layout_.PlaceRow(form_->width_, HtmlHeight), "");
  c->Rich = text;
  return Keep(c);
}

std::shared_ptr<IBalloonLabel> TRecordingBalloon::AddTitle(const std::string& caption) {
  Record("AddTitle", {caption});
  const int32_t content = ContentWidth(form_->width_);
  const int32_t oneLine = TextWidth(caption);
  // The height wraps at the narrower of one-line width and content width, so a caption shorter
  // than the content area stays one line.
  auto r = layout_.PlaceTitle(form_->width_, oneLine,
                              WrappedHeight(caption, std::min(oneLine, content)));
  auto c = std::make_shared<TRecordedLabel>("Title", r, caption);
  c->Style = fsBold;
  return Keep(c);
}

std::shared_ptr<IBalloonCheckBox> TRecordingBalloon::AddCheckBox(const std::string& caption,
                                                                 bool checked) {
  Record("AddCheckBox", {caption, Bool(checked)});
  auto c = std::make_shared<TRecordedCheckBox>(
      "CheckBox", layout_.PlaceRow(form_->width_, kCheckBoxHeight), caption);
  c->Checked = checked;
  return Keep(c);
}

std::shared_ptr<IBalloonLabel> TRecordingBalloon::PlaceText(const std::string& caption,
                                                            TFontStyles style) {
  // Recorded as "AddText", with the style as its number.
  Record("AddText", {caption, std::to_string(style)});
  const int32_t height = WrappedHeight(caption, ContentWidth(form_->width_));
  auto c =
      std::make_shared<TRecordedLabel>("Text", layout_.PlaceRow(form_->width_, height), caption);
  c->Style = style;
  return Keep(c);
}

std::shared_ptr<IBalloonComboBox> TRecordingBalloon::AddComboBox(const std::string& text,
                                                                 TNotifyEvent onSelect) {
  Record("AddComboBox", {text});
  auto c = std::make_shared<TRecordedComboBox>("ComboBox",
                                               layout_.PlaceRow(form_->width_, ComboHeight), text);
  c->OnSelect = std::move(onSelect);
  return Keep(c);
}

std::shared_ptr<IBalloonEdit> TRecordingBalloon::AddEdit(const std::string& text,
                                                         int32_t maxLength) {
  Record("AddEdit", {text, std::to_string(maxLength)});
  auto c =
      std::make_shared<TRecordedEdit>("Edit", layout_.PlaceRow(form_->width_, kEditHeight), "");
  // MaxLength is set before SetText, so SetText already sees the limit when the initial text is
  // applied.
  c->MaxLength = maxLength;
  c->SetText(text);
  return Keep(c);
}

std::shared_ptr<IBalloonEdit> TRecordingBalloon::AddEditWithButton(const std::string& text,
                                                                   int32_t maxLength,
                                                                   TNotifyEvent onClick,
                                                                   bool enabled) {
  Record("AddEditWithButton", {text, std::to_string(maxLength), Bool(enabled)});
  auto [box, btn] = layout_.PlaceEditWithButton(form_->width_, kEditHeight);
  auto c = std::make_shared<TRecordedEdit>("EditWithButton", box, "");
  c->MaxLength = maxLength;
  c->SetText(text);
  c->SetEnabled(enabled);
  // The "..." button takes the same enabled state as its edit.
  c->Button = std::make_shared<TRecordedButton>("Button", btn, "...");
  c->Button->OnClick = std::move(onClick);
  c->Button->SetEnabled(enabled);
  return Keep(c);
}

std::shared_ptr<IBalloonLabel> TRecordingBalloon::PlaceLink(const std::string& caption,
                                                            TNotifyEvent onClick) {
  Record("AddLink", {caption});
  const int32_t height = WrappedHeight(caption, ContentWidth(form_->width_));
  auto c =
      std::make_shared<TRecordedLabel>("Link", layout_.PlaceRow(form_->width_, height), caption);
  c->OnClick = std::move(onClick);
  return Keep(c);
}

TButtonDynArray TRecordingBalloon::AddButtons(const std::vector<std::string>& captions,
                                              const std::vector<TNotifyEvent>& handlers) {
  std::string joined;
  // {"OK","Cancel"} is recorded as "OK|Cancel", before the count check, so a mismatched call is
  // logged before it throws.
  for (size_t i = 0; i < captions.size(); ++i) joined += (i ? "|" : "") + captions[i];
  Record("AddButtons", {joined});
  if (captions.size() != handlers.size())
    throw EAssertionFailed("Assertion failed: captions and handlers differ in number");
  std::vector<int32_t> widths;
  for (auto& c : captions) widths.push_back(TextWidth(c));
  // Button widths come from caption widths; rects[i] belongs to captions[i].
  auto rects = layout_.PlaceButtons(form_->width_, widths);
  TButtonDynArray out;
  for (size_t i = 0; i < captions.size(); ++i) {
    auto b = std::make_shared<TRecordedButton>("Button", rects[i], captions[i]);
    b->OnClick = handlers[i];
    out.push_back(Keep(b));
  }
  return out;
}

std::shared_ptr<IBalloonComboBox> TRecordingBalloon::AddComboWithButton(bool enabled,
                                                                        TNotifyEvent onClick,
                                                                        TNotifyEvent onChange) {
  Record("AddComboWithButton", {Bool(enabled)});
  auto [list, btn] = layout_.PlaceComboWithButton(form_->width_, ComboHeight);
  auto c = std::make_shared<TRecordedComboBox>("ComboWithButton", list, "");
  // As a drop-down list its text follows the selected item; onChange fires on each Select.
  c->DropDownList = true;
  c->OnSelect = std::move(onChange);
  c->SetEnabled(enabled);
  c->Button = std::make_shared<TRecordedButton>("Button", btn, "...");
  c->Button->OnClick = std::move(onClick);
  c->Button->SetEnabled(enabled);
  return Keep(c);
}

std::shared_ptr<IBalloonMenuItem> TRecordingBalloon::AddMenuItem(const std::string& caption,
                                                                 TNotifyEvent onClick) {
  Record("AddMenuItem", {caption});
  size_t at = menu_.Add(caption, onClick);
  auto item = std::make_shared<TRecordedMenuItem>(caption, std::move(onClick));
  // menu_.Add returns the item's position, so menuItems_ keeps menu_'s order.
  menuItems_.insert(menuItems_.begin() + static_cast<std::ptrdiff_t>(at), item);
  return item;
}

std::shared_ptr<IBalloonEdit> TRecordingBalloon::AddMemo(const std::string& text,
                                                         int32_t maxLength) {
  Record("AddMemo", {text, std::to_string(maxLength)});
  auto c = std::make_shared<TRecordedEdit>("Memo", layout_.PlaceRow(form_->width_, MemoHeight), "");
  c->MaxLength = maxLength;
  c->SetText(text);
  return Keep(c);
}

std::shared_ptr<IBalloonDivider> TRecordingBalloon::AddDivider() {
  Record("AddDivider");
  return Keep(
      std::make_shared<TRecordedDivider>("Divider", layout_.PlaceDivider(form_->width_), ""));
}

int32_t TRecordingBalloon::AddSpace(int32_t height) {
  Record("AddSpace", {std::to_string(height)});
  return layout_.AddSpace(height);
}

std::shared_ptr<IBalloonFileList> TRecordingBalloon::AddFileList(const std::string& links) {
  Record("AddFileList", {links});
  auto c = std::make_shared<TRecordedFileList>("FileList",
                                               layout_.PlaceRow(form_->width_, FileListHeight), "");
  // Each path goes through AddItem, so the list is sorted whatever the order in links.
  for (auto& path : ParseAttachedFiles(links)) c->AddItem(path);
  return Keep(c);
}

// --- driving ---

std::vector<std::string> TRecordingBalloon::CallTexts() const {
  std::vector<std::string> out;
  for (auto& c : calls_) out.push_back(c.Text());
  return out;
}

std::vector<std::string> TRecordingBalloon::Operations() const {
  std::vector<std::string> out;
  for (auto& c : calls_) out.push_back(c.Operation);
  return out;
}

std::shared_ptr<TRecordedButton> TRecordingBalloon::Button(const std::string& caption) const {
  for (auto& b : Buttons())
    if (b->GetText() == caption) return b;
  return nullptr;
}

std::vector<std::string> TRecordingBalloon::ButtonCaptions() const {
  std::vector<std::string> out;
  for (auto& b : Buttons()) out.push_back(b->GetText());
  return out;
}

bool TRecordingBalloon::ClickButton(const std::string& caption) {
  auto b = Button(caption);
  // A missing or disabled button returns false without firing.
  if (!b || !b->GetEnabled()) return false;
  b->Click();
  return true;
}

std::shared_ptr<TRecordedLabel> TRecordingBalloon::Link(const std::string& caption) const {
  // Only labels of kind "Link" match, so a title or text with the same caption is skipped.
  for (auto& l : ControlsOf<TRecordedLabel>())
    if (l->Kind() == "Link" && l->GetText() == caption) return l;
  return nullptr;
}

bool TRecordingBalloon::ClickLink(const std::string& caption) {
  auto l = Link(caption);
  if (!l || !l->GetEnabled()) return false;
  l->Click();
  return true;
}

std::vector<std::string> TRecordingBalloon::MenuCaptions() const {
  std::vector<std::string> out;
  for (auto& m : menuItems_) out.push_back(m->GetCaption());
  return out;
}

std::shared_ptr<TRecordedMenuItem> TRecordingBalloon::MenuItem(const std::string& caption) const {
  for (auto& m : menuItems_)
    if (m->GetCaption() == caption) return m;
  return nullptr;
}

bool TRecordingBalloon::ClickMenuItem(const std::string& caption) {
  auto m = MenuItem(caption);
  if (!m || !m->GetEnabled()) return false;
  m->Click();
  return true;
}

void TRecordingBalloon::ClickCloseImage() {
  // The close image is the sender here and the form in PressEscape, so one handler can tell the
  // two apart; both do nothing without a handler.
  if (onClose_) onClose_(&closeImage_);
}

void TRecordingBalloon::PressEscape() {
  if (onClose_) onClose_(form_.get());
}
