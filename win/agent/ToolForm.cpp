/*
 * Opens read-only tool windows as modeless forms and gives each caller an IToolWindow that acts
 * only while the shared TToolWindowState says the window is alive. CreateForm must run before any
 * Add helper, because each child control needs the form's Handle(). CreateForm builds the form and
 * its font, records the handle in the shared state and sets Alive; OnDestroy clears Alive, so the
 * IToolWindow no longer touches a handle the system may reuse. Open sweeps dead forms out of the
 * static list before adding the new one, so a closed form's object is freed only when the next
 * tool window opens.
 */
#include "win/agent/ToolForm.h"

#include <algorithm>

#include "core/agent/AgentMessages.h"
#include "core/conversation/IShell.h"
#include "win/base/WinUtils.h"
#include "win/ui/Application.h"
#include "win/ui/Edit.h"
#include "win/ui/FormGeometry.h"

namespace {
// Holds the shared state rather than the form, so it stays usable after the form object is freed;
// each action checks IsOpen first.
class TFormToolWindow : public IToolWindow {
public:
  TFormToolWindow(TToolWindowKind kind, std::shared_ptr<TToolWindowState> state)
      : kind_(kind), state_(std::move(state)) {}
  TToolWindowKind Kind() const override { return kind_; }
  // Alive turns false in OnDestroy, and IsWindow also rejects a handle that no longer names a
  // window.
  bool IsOpen() const override { return state_->Alive && ::IsWindow(state_->Window); }
  void Close() override {
    // The close is posted rather than sent, so the window closes later from its own message loop,
    // after the caller returns.
    if (IsOpen()) ::PostMessageA(state_->Window, WM_CLOSE, 0, 0);
  }
  bool BringToFront() override { return IsOpen() && ForceForegroundWindow(state_->Window); }
  void HideOwner() override {
    if (!IsOpen()) return;
    // This hides the tool window's owner, when it has one, and leaves the tool window itself as it
    // is.
    if (HWND owner = ::GetWindow(state_->Window, GW_OWNER)) ::ShowWindow(owner, SW_HIDE);
  }
  void ShowAnimationPage() override {
    // Only the properties kind is sent the page message; for any other kind the call does nothing.
    if (kind_ == TToolWindowKind::Properties && IsOpen())
      ::PostMessageA(state_->Window, WM_SHOWANIMATIONPAGE, 0, 0);
  }

private:
  TToolWindowKind kind_;
  std::shared_ptr<TToolWindowState> state_;
};

// Tool windows free themselves when closed: the list keeps them until then.
std::vector<std::unique_ptr<TToolForm>>& OpenForms() {
  // A function-local static, so the list is created on first use.
  static std::vector<std::unique_ptr<TToolForm>> forms;
  return forms;
}
}  // namespace

std::shared_ptr<IToolWindow> MakeToolWindow(TToolWindowKind kind,
                                            std::shared_ptr<TToolWindowState> state) {
  return std::make_shared<TFormToolWindow>(kind, std::move(state));
}

void TLinkLabel::CreateLink(const TControlParams& params, HFONT font) {
  TextColor = LinkColor(::GetSysColor(COLOR_BTNFACE));
  Background = ::GetSysColorBrush(COLOR_BTNFACE);
  Cursor = ::LoadCursor(nullptr, IDC_HAND);
  OnClick = [this] {
    // An unset Target gives an empty string, and an empty target opens nothing.
    std::string target = Target ? Target(GetText()) : std::string();
    if (!target.empty() && Shell) Shell->Execute("open", target, "", "", kShowNormal);
  };
  TControlParams p = params;
  // SS_NOPREFIX shows an '&' in the link text as it is, and SS_LEFTNOWORDWRAP keeps the text on
  // one line.
  p.Style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
  Create(p);
  SetFont(font);
}

TToolForm::~TToolForm() { Destroy(); }

std::shared_ptr<IToolWindow> TToolForm::Open(std::unique_ptr<TToolForm> form,
                                             TToolWindowKind kind) {
  auto& forms = OpenForms();
  // Closed forms are freed here, just before a new one is added.
  std::erase_if(forms, [](const std::unique_ptr<TToolForm>& f) { return !f->state_->Alive; });
  // The handle shares only the state, so it stays valid after this form is later erased from the
  // list.
  auto window = MakeToolWindow(kind, form->state_);
  form->ShowModeless();
  forms.push_back(std::move(form));
  return window;
}

void TToolForm::CreateForm(const std::string& caption, int clientWidth, int clientHeight,
                           int fontHeight) {
  // A negative height asks for the character height rather than the cell height, so a fontHeight
  // of 8 is passed as -8.
  font_.Reset(::CreateFontA(-fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_SWISS, "MS Sans Serif"));
  TFormParams p;
  p.ClassName = "BrivolanToolForm";
  p.Caption = caption;
  p.ClientWidth = clientWidth;
  p.ClientHeight = clientHeight;
  p.Border = TFormBorder::Dialog;
  TForm::CreateForm(p);
  // Group boxes paint only their frame: the form paints what lies inside them.
  ::SetWindowLongPtrA(Handle(), GWL_STYLE,
                      ::GetWindowLongPtrA(Handle(), GWL_STYLE) & ~WS_CLIPCHILDREN);
  // Centred on the screen: the owner is the application's hidden window.
  CenterOnOwner();
  // This is set only once the window exists, so IsOpen stays false until then.
  state_->Window = Handle();
  state_->Alive = true;
}

TLabel& TToolForm::AddLabel(const std::string& text, int x, int y, int w, int h, DWORD style) {
  auto label = std::make_unique<TLabel>();
  label->Create({Handle(), x, y, w, h, text, style | SS_NOPREFIX});
  label->SetFont(Font());
  return Add(std::move(label));
}

void TToolForm::AddValue(const std::string& text, int x, int y, int w) {
  // Borderless, read-only and out of the tab order: the value can be selected and copied.
  auto edit = std::make_unique<TEdit>();
  edit->Create({Handle(), x, y, w, 16, text, ES_READONLY | ES_AUTOHSCROLL});
  ::SetWindowLongPtrA(edit->Handle(), GWL_STYLE,
                      ::GetWindowLongPtrA(edit->Handle(), GWL_STYLE) & ~WS_TABSTOP);
  edit->SetFont(Font());
  Add(std::move(edit));
}

TLinkLabel& TToolForm::AddLink(const std::string& text, int x, int y, int w,
                               std::function<std::string(const std::string&)> target, HFONT font) {
  LOGFONTA lf{};
  ::GetObjectA(font ? font : Font(), sizeof lf, &lf);
  lf.lfUnderline = TRUE;
  // The underlined font stays in linkFonts_ for the form's lifetime, so it outlives the label that
  // draws with it.
  linkFonts_.emplace_back(::CreateFontIndirectA(&lf));
  auto link = std::make_unique<TLinkLabel>();
  link->Target = std::move(target);
  link->Shell = shell_;
  // The height comes from the font: an lfHeight of -8 gives a label 12 pixels high.
  link->CreateLink({Handle(), x, y, w, -lf.lfHeight + 4, text}, linkFonts_.back().Get());
  return Add(std::move(link));
}

void TToolForm::AddGroup(const std::string& caption, int x, int y, int w, int h) {
  auto group = std::make_unique<TGroupBox>();
  group->Create({Handle(), x, y, w, h, caption});
  group->SetFont(Font());
  Add(std::move(group));
}

void TToolForm::AddCloseButton(int x, int y) {
  using namespace form_geometry;
  auto button = std::make_unique<TButton>();
  button->Create({Handle(), x, y, ButtonWidth, ButtonHeight, "Close", WS_TABSTOP, 0, IDCANCEL});
  button->SetFont(Font());
  HWND w = Handle();
  // The lambda captures the window handle rather than this. The posted WM_CLOSE reaches OnClose,
  // which destroys the window.
  button->OnClick = [w] { ::PostMessageA(w, WM_CLOSE, 0, 0); };
  TButton& b = Add(std::move(button));
  // Enter and Escape both press Close.
  SetDefaultButton(b.Handle());
  SetCancelButton(b.Handle());
  // The Close button also takes the initial focus.
  SetActiveControl(b.Handle());
}

// Every IToolWindow sharing this state stops acting from here on, and the next Open frees the
// form.
void TToolForm::OnDestroy() { state_->Alive = false; }
