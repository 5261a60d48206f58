/*
 * Builds a balloon window beside a character. Each Add call asks layout_ for the next free row
 * below the earlier ones, creates a control of the balloon window there in the form's font, and
 * passes it to the form's Keep, so the control lives as long as the window does. Placement takes
 * two steps. SetAnchorRect puts the window next to the character and picks the tail side; Popup
 * sizes the window to the layout's height, then FitVertically moves it into the work area of the
 * character's screen. Menu items go into both menu_ and the form's MenuItems at the same index.
 */
#include "win/balloon/Balloon.h"

#include <climits>

#include "core/balloon/AttachedFiles.h"
#include "win/balloon/HtmlHost.h"
#include "win/balloon/LinkListView.h"
#include "win/base/WinUtils.h"

using namespace balloon;

TBalloon::TBalloon(HWND owner) : form_(std::make_unique<TBalloonFrm>(owner)) {
  // The form calls back into this balloon through a captured this. The destructor clears the
  // callback before the form goes, so no close request is routed to a balloon being destroyed.
  form_->OnCloseRequest = [this](IBalloonObject* sender) { Close(sender); };
}

TBalloon::~TBalloon() {
  form_->OnCloseRequest = nullptr;
  form_->Show(SW_HIDE);
  form_.reset();
}

void TBalloon::Close(IBalloonObject* sender) {
  // A copy: the handler usually ends the conversation, and with it this balloon.
  TNotifyEvent close = onClose_;
  if (close) close(sender);
}

TControlParams TBalloon::At(const TBalloonRect& r, DWORD style, const std::string& text) const {
  TControlParams p;
  p.Parent = form_->Handle();
  p.X = r.Left;
  p.Y = r.Top;
  p.Width = r.Width;
  p.Height = r.Height;
  p.Style = style;
  p.Text = text;
  return p;
}

int TBalloon::EditHeight() {
  // One line of the balloon font inside the box's sunken border.
  return form_->TextHeight("Wg", 1000) + 8;
}

// Takes the taller of the text height and 13 pixels, then adds 4. A text height of 15 gives 19,
// and one of 10 gives 17.
int TBalloon::CheckBoxHeight() { return std::max(form_->TextHeight("Wg", 1000), 13) + 4; }

// Only the top changes: the left comes from the current window rect, and size and z-order are left
// alone.
void TBalloon::SetTop(int32_t top) {
  RECT r = form_->WindowRect();
  ::SetWindowPos(form_->Handle(), nullptr, r.left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TBalloon::SetLeft(int32_t left) {
  RECT r = form_->WindowRect();
  ::SetWindowPos(form_->Handle(), nullptr, left, r.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int32_t TBalloon::GetLeft() const { return form_->WindowRect().left; }
int32_t TBalloon::GetTop() const { return form_->WindowRect().top; }

// While locked, show and hide requests are ignored. Showing goes on to Popup, which sizes, fits
// and raises the window; hiding only hides it.
void TBalloon::SetVisible(bool visible) {
  if (locked_) return;
  form_->Show(visible ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (form_->Visible()) Popup();
}

void TBalloon::Popup() {
  // When menu_ reports that it has just added its close items, the form gets a separator plus a
  // close item whose click runs the handler of menu_'s last item.
  if (menu_.AddCloseItems(onClose_)) {
    form_->MenuItems.push_back(std::make_shared<TBalloonMenuItem>("", nullptr, true));
    form_->MenuItems.push_back(std::make_shared<TBalloonMenuItem>(TBalloonMenu::kCloseCaption,
                                                                  menu_.Items().back().OnClick));
  }
  ::SetWindowPos(form_->Handle(), HWND_TOPMOST, 0, 0, form_->GetWidth(), layout_.PopupHeight(),
                 SWP_NOMOVE | SWP_NOACTIVATE);
  // Runs after the layout height has been set and before the window is shown, so fitting uses the
  // final height.
  FitVertically();
  ::SetWindowPos(form_->Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  ForceForegroundWindow(form_->Handle());
  form_->FocusActiveControl();
}

void TBalloon::SetAnchorRect(const TCharacterRect& rect) {
  // PlaceBalloon derives left, top and tail side from the character rect, the balloon width and
  // the primary screen's width.
  TBalloonPlacement p = PlaceBalloon(rect, form_->GetWidth(), ::GetSystemMetrics(SM_CXSCREEN));
  ::SetWindowPos(form_->Handle(), nullptr, p.Left, p.Top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  form_->SetTailSide(p.TailSide);
  anchored_ = true;
  // The anchored top is kept apart from the window's actual top, so every later fit starts from
  // where the anchor put it and not from an earlier fit.
  anchorTop_ = p.Top;
  anchor_ = rect;
  // A balloon that popped up already has its height: moved with the character, it is
  // fitted again at once.
  if (menu_.CloseItemsAdded()) FitVertically();
}

void TBalloon::FitVertically() {
  // Without an anchor there is no character to fit against, so the window stays where it is.
  if (!anchored_) return;
  // The screen the character stands on, or the nearest one.
  const int64_t right = int64_t{anchor_.Left} + anchor_.Width;
  // The sums are taken in 64 bits and clamped. For example, Left 2,147,483,000 plus Width 1,000
  // yields LONG_MAX rather than a wrapped negative edge.
  const int64_t bottom = int64_t{anchor_.Top} + anchor_.Height;
  RECT character{anchor_.Left, anchor_.Top, static_cast<LONG>(std::min<int64_t>(right, LONG_MAX)),
                 static_cast<LONG>(std::min<int64_t>(bottom, LONG_MAX))};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // If the monitor's information can't be read, the window is not moved.
  if (!::GetMonitorInfoA(::MonitorFromRect(&character, MONITOR_DEFAULTTONEAREST), &info)) return;
  // Given the anchored top, the window height and the work area's top and bottom, this returns the
  // fitted top and where the tail tip belongs.
  TVerticalPlacement v =
      FitBalloonVertically(anchorTop_, form_->GetHeight(), info.rcWork.top, info.rcWork.bottom);
  RECT r = form_->WindowRect();
  // SetWindowPos is called only when the top actually changes.
  if (r.top != v.Top)
    ::SetWindowPos(form_->Handle(), nullptr, r.left, v.Top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  form_->SetTailTip(v.TailTip);
}

std::shared_ptr<IBalloonHtmlView> TBalloon::AddRichText(const TRichText& text) {
  // Rich text always gets a row of the fixed HtmlHeight.
  TBalloonRect r = layout_.PlaceRow(form_->GetWidth(), HtmlHeight);
  auto view = CreateBalloonHtmlView(form_->Handle(), r, text);
  form_->Keep(view);
  return view;
}

std::shared_ptr<TBalloonLabel> TBalloon::MakeLabel(const std::string& caption, TFontStyles style,
                                                   TNotifyEvent onClick, bool link) {
  auto label = std::make_shared<TBalloonLabel>();
  label->OnClick = std::move(onClick);
  TLabel& l = label->Control();
  // The handler captures a raw pointer, because a shared pointer held inside the label's own
  // control would keep the label alive forever. Click still checks the handle and enabled state
  // before firing.
  if (label->OnClick) l.OnClick = [raw = label.get()] { raw->Click(); };
  if (link) {
    l.TextColor = LinkColor(::GetSysColor(COLOR_INFOBK));
    l.Background = ::GetSysColorBrush(COLOR_INFOBK);
    l.Cursor = ::LoadCursorA(nullptr, IDC_HAND);
    // Both fonts are fetched once. Hovering switches to the underlined one, and leaving restores
    // the plain one.
    HFONT plain = form_->Font(style), underlined = form_->Font(style | fsUnderline);
    l.OnMouseEnter = [&l, underlined] { l.SetFont(underlined); };
    l.OnMouseLeave = [&l, plain] { l.SetFont(plain); };
  }
  return label;
}

std::shared_ptr<IBalloonLabel> TBalloon::AddTitle(const std::string& caption) {
  int content = ContentWidth(form_->GetWidth());
  int oneLine = form_->TextWidth(caption, fsBold);
  // A caption that fits stays one line wide; a wider one wraps at the content width. With content
  // 200 and caption 260 wide, the width is 200 and the height is that of the wrapped lines.
  int width = oneLine <= content ? oneLine : content;
  TBalloonRect r =
      layout_.PlaceTitle(form_->GetWidth(), oneLine, form_->TextHeight(caption, width, fsBold));
  auto label = MakeLabel(caption, fsBold, nullptr, false);
  label->Control().Create(At(r, SS_CENTER | SS_NOPREFIX | SS_EDITCONTROL, caption));
  label->Control().SetFont(form_->Font(fsBold));
  form_->Keep(label);
  return label;
}

std::shared_ptr<IBalloonLabel> TBalloon::PlaceText(const std::string& caption, TFontStyles style) {
  int content = ContentWidth(form_->GetWidth());
  // The row's height is the caption's height when wrapped at the content width in the given style.
  TBalloonRect r = layout_.PlaceRow(form_->GetWidth(), form_->TextHeight(caption, content, style));
  auto label = MakeLabel(caption, style, nullptr, false);
  label->Control().Create(At(r, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, caption));
  label->Control().SetFont(form_->Font(style));
  form_->Keep(label);
  return label;
}

std::shared_ptr<IBalloonLabel> TBalloon::PlaceLink(const std::string& caption,
                                                   TNotifyEvent onClick) {
  int content = ContentWidth(form_->GetWidth());
  TBalloonRect r = layout_.PlaceRow(form_->GetWidth(), form_->TextHeight(caption, content));
  auto label = MakeLabel(caption, 0, std::move(onClick), true);
  label->Control().OnClick = [raw = label.get()] { raw->Click(); };
  label->Control().Create(At(r, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, caption));
  label->Control().SetFont(form_->Font());
  form_->Keep(label);
  return label;
}

std::shared_ptr<IBalloonCheckBox> TBalloon::AddCheckBox(const std::string& caption, bool checked) {
  TBalloonRect r = layout_.PlaceRow(form_->GetWidth(), CheckBoxHeight());
  auto box = std::make_shared<TBalloonCheckBox>();
  // Wire routes the toolkit check box's click to the handler set through SetOnClick.
  box->Wire();
  box->Control().Create(At(r, 0, caption));
  box->Control().SetFont(form_->Font());
  box->SetChecked(checked);
  form_->Keep(box);
  return box;
}

std::shared_ptr<IBalloonComboBox> TBalloon::AddComboBox(const std::string& text,
                                                        TNotifyEvent onSelect) {
  TBalloonRect r = layout_.PlaceRow(form_->GetWidth(), ComboHeight);
  auto combo = std::make_shared<TBalloonComboBox>();
  combo->OnSelect = std::move(onSelect);
  combo->Wire();
  TControlParams p = At(r, CBS_DROPDOWN, text);
  p.Height = ComboHeight + 150;  // the closed box plus its list
  combo->Control().Create(p);
  combo->Control().SetFont(form_->Font());
  combo->Control().SetText(text);
  form_->Keep(combo);
  return combo;
}

std::shared_ptr<IBalloonEdit> TBalloon::AddEdit(const std::string& text, int32_t maxLength) {
  TBalloonRect r = layout_.PlaceRow(form_->GetWidth(), EditHeight());
  auto edit = std::make_shared<TBalloonEdit>();
  TControlParams p = At(r);
  p.ExStyle = WS_EX_CLIENTEDGE;
  edit->Control().Create(p);
  edit->Control().SetFont(form_->Font());
  edit->SetMaxLength(maxLength);
  edit->SetText(text);
  form_->Keep(edit);
  return edit;
}

std::shared_ptr<TBalloonButton> TBalloon::MakeButton(const TBalloonRect& r,
                                                     const std::string& caption,
                                                     TNotifyEvent onClick) {
  auto button = std::make_shared<TBalloonButton>();
  button->OnClick = std::move(onClick);
  button->Wire();
  button->Control().Create(At(r, 0, caption));
  button->Control().SetFont(form_->Font());
  form_->Keep(button);
  return button;
}

std::shared_ptr<IBalloonEdit> TBalloon::AddEditWithButton(const std::string& text,
                                                          int32_t maxLength, TNotifyEvent onClick,
                                                          bool enabled) {
  // A single row is split into the edit box and its "..." button.
  auto [boxRect, buttonRect] = layout_.PlaceEditWithButton(form_->GetWidth(), EditHeight());
  auto edit = std::make_shared<TBalloonEdit>();
  TControlParams p = At(boxRect);
  p.ExStyle = WS_EX_CLIENTEDGE;
  edit->Control().Create(p);
  edit->Control().SetFont(form_->Font());
  edit->SetMaxLength(maxLength);
  edit->SetText(text);
  edit->Button = MakeButton(buttonRect, "...", std::move(onClick));
  // The enabled state applies to both the box and its button.
  edit->SetEnabled(enabled);
  edit->Button->SetEnabled(enabled);
  form_->Keep(edit);
  return edit;
}

TButtonDynArray TBalloon::AddButtons(const std::vector<std::string>& captions,
                                     const std::vector<TNotifyEvent>& handlers) {
  // When the counts differ, the call throws before any button is made.
  if (captions.size() != handlers.size())
    throw EAssertionFailed("Assertion failed: captions and handlers differ in number");
  std::vector<int32_t> widths;
  // Each caption is measured in the form's font, so the layout can size each button to its own
  // text.
  for (auto& c : captions) widths.push_back(form_->TextWidth(c));
  auto rects = layout_.PlaceButtons(form_->GetWidth(), widths);
  TButtonDynArray row;
  for (size_t i = 0; i < captions.size(); ++i)
    row.push_back(MakeButton(rects[i], captions[i], handlers[i]));
  return row;
}

std::shared_ptr<IBalloonComboBox> TBalloon::AddComboWithButton(bool enabled, TNotifyEvent onClick,
                                                               TNotifyEvent onChange) {
  auto combo = std::make_shared<TBalloonComboBox>();
  combo->OnSelect = std::move(onChange);
  combo->Wire();
  // Created first to learn the closed list's natural height, then placed.
  TBalloonRect probe{ContentLeft, layout_.NextTop(), ContentWidth(form_->GetWidth()),
                     ComboHeight + 150};
  combo->Control().Create(At(probe, CBS_DROPDOWNLIST));
  combo->Control().SetFont(form_->Font());
  RECT closed = combo->Control().Bounds();
  int height = closed.bottom - closed.top;
  auto [listRect, buttonRect] = layout_.PlaceComboWithButton(form_->GetWidth(), height);
  // The row uses the measured closed height, while the window is made 150 pixels taller for the
  // dropped-down list. A closed height of 21 gives a window 171 tall.
  combo->Control().SetBounds(listRect.Left, listRect.Top, listRect.Width, listRect.Height + 150);
  combo->Button = MakeButton(buttonRect, "...", std::move(onClick));
  combo->SetEnabled(enabled);
  combo->Button->SetEnabled(enabled);
  form_->Keep(combo);
  return combo;
}

std::shared_ptr<IBalloonMenuItem> TBalloon::AddMenuItem(const std::string& caption,
                                                        TNotifyEvent onClick) {
  // menu_ decides the position. Inserting the form's item at the same index keeps both lists in
  // the same order, and the returned item is the form's copy.
  size_t at = menu_.Add(caption, onClick);
  auto item = std::make_shared<TBalloonMenuItem>(caption, std::move(onClick));
  form_->MenuItems.insert(form_->MenuItems.begin() + static_cast<std::ptrdiff_t>(at), item);
  return item;
}

std::shared_ptr<IBalloonEdit> TBalloon::AddMemo(const std::string& text, int32_t maxLength) {
  TBalloonRect r = layout_.PlaceRow(form_->GetWidth(), MemoHeight);
  auto memo = std::make_shared<TBalloonMemo>();
  TControlParams p = At(r);
  p.ExStyle = WS_EX_CLIENTEDGE;
  memo->Create(p);
  memo->Control().SetFont(form_->Font());
  memo->SetMaxLength(maxLength);
  memo->SetText(text);
  form_->Keep(memo);
  return memo;
}

std::shared_ptr<IBalloonDivider> TBalloon::AddDivider() {
  TBalloonRect r = layout_.PlaceDivider(form_->GetWidth());
  auto line = std::make_shared<TBalloonDivider>();
  // Owner-drawn, so the balloon window, as its parent, paints the line.
  line->Control().Create(At(r, SS_OWNERDRAW));
  form_->Keep(line);
  return line;
}

// Only moves the layout's next row down; no control is created.
int32_t TBalloon::AddSpace(int32_t height) { return layout_.AddSpace(height); }

std::shared_ptr<IBalloonFileList> TBalloon::AddFileList(const std::string& links) {
  TBalloonRect r = layout_.PlaceRow(form_->GetWidth(), FileListHeight);
  auto list = std::make_shared<TLinkListView>();
  list->Create(form_->Handle(), r.Left, r.Top, r.Width, r.Height, form_->FileListImages());
  list->SetFont(form_->Font());
  // Each path parsed from links becomes one item of the list.
  for (auto& path : ParseAttachedFiles(links)) list->AddItem(path);
  form_->Keep(list);
  return list;
}

std::shared_ptr<IBalloon> CreateBalloon(HWND owner) { return std::make_shared<TBalloon>(owner); }
