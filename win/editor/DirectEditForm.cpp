/*
 * Hosts a brain editor: a list of every question with the selected answer beside it, and an edit
 * panel of two text boxes for changing or adding a pair. Tool bar buttons, menu items, keys,
 * double clicks and context menus all funnel into Execute, which checks CommandEnabled, calls
 * model_ and then ShowMode, which re-reads model_.Commands() into commands_ and shows the panel of
 * the current mode. The loading_ flag stops the memos' change handlers from writing back while the
 * form fills them. OpenDirectEditForm keeps each open editor in a static list and frees it from a
 * zero-delay timer once its window is gone.
 */
#include "win/base/Win.h"

#include "win/editor/DirectEditForm.h"

#include <algorithm>
#include <vector>

#include "core/base/Exception.h"
#include "core/print/IPrinter.h"
#include "core/print/PrintEngine.h"
#include "core/print/ReportsUnit.h"
#include "core/profile/IAgentConfig.h"
#include "core/store/ISearchResult.h"
#include "win/base/WideText.h"
#include "win/ui/ControlTable.h"
#include "win/ui/FormGeometry.h"
#include "win/ui/MessageBoxes.h"

namespace {

// The window's starting outer size; kMinWidth and kMinHeight become the least tracking size in
// HandleMessage.
constexpr int kWidth = 458;
constexpr int kHeight = 251;
constexpr int kMinWidth = 400;
constexpr int kMinHeight = 250;
constexpr int kPicture = 20;
// kMinListWidth and kMinAnswerWidth bound splitLeft_ in Open and LayoutView and are also given to
// the splitter as its drag limits.
constexpr int kSplitterWidth = 4;
constexpr int kMinAnswerWidth = 100;
constexpr int kMinListWidth = 30;
constexpr int kTitleHeight = 20;
constexpr int kQuestionHeight = 46;
// Id of the 200 ms timer that re-checks the Copy, Cut and Paste buttons.
constexpr UINT_PTR kIdleTimer = 1;

const char kCaption[] = "Direct Brain Edit";

// The tool bar's pictures, by image index.
const std::vector<TToolPicture> kPictures = {
    TToolPicture::Save,   TToolPicture::Print,  TToolPicture::Find,  TToolPicture::Edit,
    TToolPicture::AddNew, TToolPicture::Delete, TToolPicture::Apply, TToolPicture::Cancel,
    TToolPicture::Copy,   TToolPicture::Cut,    TToolPicture::Paste,
};

// One entry drives both the tool bar (through Image) and the menu (through Caption); a gap entry
// has a null Caption and Image -1, and it still takes a menu item, so menu item indexes equal
// kCommands indexes.
struct TCommandInfo {
  TDirectEditCommand Id;
  const char* Caption;
  const char* Hint;
  int Image;  // -1: no button
};

// Tool bar and menu order; 0 marks a gap.
const TCommandInfo kCommands[] = {
    {cmSaveData, "Save", "Save data to file", 0},
    {cmPrintData, "Print", "Send data to printer", 1},
    {TDirectEditCommand(0), nullptr, nullptr, -1},
    {cmFindQuestion, "&Find", "Find Question", 2},
    {cmEditQuestion, "&Edit", "Edit Selected Question", 3},
    {cmAddQuestion, "Add &new", "Add New Question", 4},
    {cmDeleteQuestion, "&Delete", "Delete Selected Question", 5},
    {TDirectEditCommand(0), nullptr, nullptr, -1},
    {cmApplyChanges, "Apply", "Apply changes", 6},
    {cmCancelChanges, "Cancel", "Cancel changes", 7},
    {TDirectEditCommand(0), nullptr, nullptr, -1},
    {cmCopy, "&Copy", "Copy|Copies the selection and puts it on the Clipboard", 8},
    {cmCut, "Cu&t", "Cut|Cuts the selection and puts it on the Clipboard", 9},
    {cmPaste, "&Paste", "Paste|Inserts Clipboard contents", 10},
};

// False for a null handle; a class name of 16 characters or more is cut off by the buffer and so
// never equals "Edit".
bool IsEditControl(HWND h) {
  char cls[16] = {};
  return h && ::GetClassNameA(h, cls, sizeof cls) && ::lstrcmpiA(cls, "Edit") == 0;
}

bool IsReadOnly(HWND h) { return (::GetWindowLongA(h, GWL_STYLE) & ES_READONLY) != 0; }

// EM_GETSEL writes the selection's start and end; equal values mean only a caret.
bool HasSelection(HWND h) {
  DWORD start = 0, end = 0;
  ::SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

}  // namespace

// Forwards the context menu message to the parent form and reports it handled, so the form's
// command menu shows instead of the edit box's own; every other message goes on to default
// handling.
bool TFormMemo::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (msg != WM_CONTEXTMENU) return false;
  result = ::SendMessageA(::GetParent(Handle()), WM_CONTEXTMENU, wParam, lParam);
  return true;
}

// The model gets the store, a lambda that reads the profile's options on each call (0 when the
// context has no Config) and this window as its prompts.
TDirectEditForm::TDirectEditForm(const TToolWindowContext& context, TPrintPorts print)
    : context_(context),
      print_(std::move(print)),
      model_(
          context.Store,
          [config = context.Config]() -> uint16_t { return config ? config->Options() : 0; },
          *this) {}

// Destroys the window while the controls and the model its handlers use still exist.
TDirectEditForm::~TDirectEditForm() { Destroy(); }

void TDirectEditForm::Open() {
  TFormParams p;
  p.ClassName = "TDirectEditForm";
  p.Caption = kCaption;
  p.Border = TFormBorder::Sizeable;
  p.MinimizeBox = p.MaximizeBox = true;
  CreateForm(p);
  // The window's own size, frame included, as its least size is.
  ::SetWindowPos(Handle(), nullptr, 0, 0, kWidth, kHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CenterOnOwner();
  // The list starts with 55% of the width left of the splitter; with a client width of 442, (442 -
  // 4) * 11 / 20 = 240.
  splitLeft_ = std::max(kMinListWidth, (ClientWidth() - kSplitterWidth) * 11 / 20);
  Layout();
  // The model is opened after Layout, and the list's row count is set from it before ShowMode
  // reads the commands and picks the panel.
  model_.Open();
  list_.SetItemCount(model_.Count());
  ShowMode();
  if (model_.Count() > 0) list_.Select(0);
  HideOwner();
  ShowModeless();
  SetActiveControl(list_.Handle());
}

// Does nothing when the window has no owner.
void TDirectEditForm::HideOwner() const {
  if (HWND owner = ::GetWindow(Handle(), GW_OWNER)) ::ShowWindow(owner, SW_HIDE);
}

// Controls must exist before Wire attaches handlers to them; key preview lets the accelerator
// table see keys before the focused control does.
void TDirectEditForm::OnCreate() {
  CreateControls();
  Wire();
  BuildMenu();
  BuildKeys();
  SetKeyPreview(true);
  ::SetTimer(Handle(), kIdleTimer, 200, nullptr);
}

// The timer and find dialog go before OnClosed runs, since OpenDirectEditForm's handler schedules
// the release of this window's object.
void TDirectEditForm::OnDestroy() {
  ::KillTimer(Handle(), kIdleTimer);
  findDialog_.Close();
  if (auto closed = OnClosed) closed();
}

// Buttons are added in kCommands order, with a separator for each gap entry.
void TDirectEditForm::CreateControls() {
  HWND self = Handle();
  TControlParams tb;
  tb.Parent = self;
  tb.Id = idToolBar;
  toolBar_.Create(tb, kPictures, kPicture);
  for (const auto& c : kCommands) {
    if (c.Image < 0) {
      toolBar_.AddSeparator();
    } else {
      toolBar_.AddButton(c.Id, c.Image, c.Hint);
    }
  }
  // Layout places them.
  const DWORD edge = WS_EX_CLIENTEDGE;
  const DWORD memo = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP;
  // Controls are created with empty bounds; Layout gives them their places.
  CreateControlTable(self, {
                               {statusBar_, {}, "", SBARS_SIZEGRIP},
                               {list_, {}, "", 0, 0, idQuestionList},
                           });
  splitter_.Create(self, 0, 0, kSplitterWidth, 10);
  CreateControlTable(self,
                     {
                         {answerTitle_, {}, "Answer", SS_CENTER | SS_CENTERIMAGE, WS_EX_STATICEDGE},
                         {answerView_,
                          {},
                          "",
                          ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
                          edge,
                          idAnswerView},
                         {questionLabel_, {}, "&Question"},
                         {questionMemo_, {}, "", memo, edge, idQuestionMemo},
                         {answerLabel_, {}, "&Answer"},
                         {answerMemo_, {}, "", memo, edge, idAnswerMemo},
                     });
  list_.AddColumn("Question", 200);
  splitter_.MinLeft = kMinListWidth;
  splitter_.MinRight = kMinAnswerWidth;
  for (TFormMemo* m : {&answerView_, &questionMemo_, &answerMemo_}) m->SetMaxLength(0);
}

// The list holds no text of its own: OnGetText asks the model for each row as it is drawn.
void TDirectEditForm::Wire() {
  list_.OnGetText = [this](int row, int) { return model_.RowText(row); };
  list_.OnSelect = [this](int row) { ShowAnswer(row); };
  list_.OnDblClick = [this] { Execute(cmEditQuestion); };
  list_.OnColumnClick = [this](int) { Sort(); };
  splitter_.OnMoved = [this](int left) {
    splitLeft_ = left;
    Layout();
  };
  // Skipped while loading_ is set, so text that LoadMemos puts in does not count as a user edit.
  questionMemo_.OnChange = [this] {
    if (!loading_)
      model_.SetQuestionText(TextFromBox(questionMemo_.GetText(), model_.QuestionText()));
  };
  answerMemo_.OnChange = [this] {
    if (!loading_) model_.SetAnswerText(TextFromBox(answerMemo_.GetText(), model_.AnswerText()));
  };
}

// Each item calls Execute, which checks again whether the command is enabled.
void TDirectEditForm::BuildMenu() {
  menu_.Clear();
  for (const auto& c : kCommands) {
    if (!c.Caption) {
      menu_.AddSeparator();
      continue;
    }
    const TDirectEditCommand id = c.Id;
    menu_.Add(c.Caption, [this, id] { Execute(id); });
  }
}

// Ctrl+S, Ctrl+A and Ctrl+Z send commands that have no button or menu item; Ctrl+S resolves to
// Apply or Save in Execute.
void TDirectEditForm::BuildKeys() {
  keys_.Add(cmApplyChanges, VK_RETURN, FCONTROL);
  keys_.Add(cmSaveOrApply, 'S', FCONTROL);
  keys_.Add(cmCancelChanges, VK_ESCAPE);
  keys_.Add(cmFindQuestion, 'F', FCONTROL);
  keys_.Add(cmEditQuestion, 'E', FCONTROL);
  keys_.Add(cmAddQuestion, 'N', FCONTROL);
  keys_.Add(cmDeleteQuestion, 'D', FCONTROL);
  keys_.Add(cmPrintData, 'P', FCONTROL);
  keys_.Add(cmCopy, 'C', FCONTROL);
  keys_.Add(cmCut, 'X', FCONTROL);
  keys_.Add(cmPaste, 'V', FCONTROL);
  keys_.Add(cmSelectAll, 'A', FCONTROL);
  keys_.Add(cmUndo, 'Z', FCONTROL);
}

// True when the key became a command and must not reach the focused control.
bool TDirectEditForm::OnPreviewKey(const MSG& msg) { return keys_.Translate(Handle(), msg); }

// Returns early while there is no window; the tool bar and status bar are sized first because
// their heights bound the area below.
void TDirectEditForm::Layout() {
  if (!Handle()) return;
  toolBar_.Send(TB_AUTOSIZE);
  statusBar_.Send(WM_SIZE);
  const int top = toolBar_.Height();
  const RECT sb = statusBar_.Bounds();
  // A status bar with no height leaves the whole client height to the panels.
  const int bottom = sb.bottom > sb.top ? sb.top : ClientHeight();
  LayoutView(top, bottom);
  LayoutEdit(top, bottom);
}

// The view panel: list, splitter, then the answer title and text filling the right side.
void TDirectEditForm::LayoutView(int top, int bottom) {
  const int width = ClientWidth();
  const int height = std::max(0, bottom - top);
  // The answer side keeps its least width as the window narrows.
  splitLeft_ =
      std::max(kMinListWidth, std::min(splitLeft_, width - kSplitterWidth - kMinAnswerWidth));
  list_.SetBounds(0, top, splitLeft_, height);
  list_.FitLastColumn();
  ::MoveWindow(splitter_.Handle(), splitLeft_, top, kSplitterWidth, height, TRUE);
  const int right = splitLeft_ + kSplitterWidth;
  answerTitle_.SetBounds(right, top, std::max(0, width - right), kTitleHeight);
  answerView_.SetBounds(right, top + kTitleHeight, std::max(0, width - right),
                        std::max(0, height - kTitleHeight));
}

// The edit panel takes the same area as the view panel; ShowMode shows only one of them. The
// question box has a fixed height and the answer box takes what is left, down to bottom - Spacing.
void TDirectEditForm::LayoutEdit(int top, int bottom) {
  using namespace form_geometry;
  const int width = std::max(0, ClientWidth() - 2 * Margin);
  int y = top + Spacing;
  questionLabel_.SetBounds(Margin, y, width, LabelHeight);
  y += LabelHeight + LabelGap;
  questionMemo_.SetBounds(Margin, y, width, kQuestionHeight);
  y += kQuestionHeight + Spacing;
  answerLabel_.SetBounds(Margin, y, width, LabelHeight);
  y += LabelHeight + LabelGap;
  answerMemo_.SetBounds(Margin, y, width, std::max(0, bottom - Spacing - y));
}

void TDirectEditForm::OnSize(int, int) { Layout(); }

// commands_ is the snapshot CommandEnabled reads; only the eight model commands come from it, the
// clipboard buttons from the focused control.
void TDirectEditForm::RefreshCommands() {
  commands_ = model_.Commands();
  const std::pair<TDirectEditCommand, bool> states[] = {
      {cmFindQuestion, commands_.Find},  {cmEditQuestion, commands_.Edit},
      {cmAddQuestion, commands_.AddNew}, {cmDeleteQuestion, commands_.Delete},
      {cmApplyChanges, commands_.Apply}, {cmCancelChanges, commands_.Cancel},
      {cmSaveData, commands_.Save},      {cmPrintData, commands_.Print},
  };
  for (const auto& [id, on] : states) toolBar_.SetButtonEnabled(id, on);
  UpdateClipboardCommands();
}

// SW_SHOWNA shows the splitter without activating it; focus goes to the question box while
// editing, else to the list with the selected answer refreshed.
void TDirectEditForm::ShowMode() {
  RefreshCommands();
  for (TControl* c : std::initializer_list<TControl*>{&list_, &answerTitle_, &answerView_})
    c->SetVisible(commands_.ViewPanel);
  splitter_.Show(commands_.ViewPanel ? SW_SHOWNA : SW_HIDE);
  for (TControl* c : std::initializer_list<TControl*>{&questionLabel_, &questionMemo_,
                                                      &answerLabel_, &answerMemo_})
    c->SetVisible(commands_.EditPanel);
  if (model_.Editing()) {
    SetActiveControl(questionMemo_.Handle());
  } else {
    SetActiveControl(list_.Handle());
    ShowAnswer(list_.Selected());
  }
}

// Ignored while editing, so the answer view keeps the stored answer.
void TDirectEditForm::ShowAnswer(int row) {
  if (!model_.Editing()) answerView_.SetText(BoxText(model_.RowAnswer(row)));
}

// loading_ brackets SetText because setting text raises the memos' OnChange handlers.
void TDirectEditForm::LoadMemos() {
  loading_ = true;
  questionMemo_.SetText(BoxText(model_.QuestionText()));
  answerMemo_.SetText(BoxText(model_.AnswerText()));
  loading_ = false;
}

// When focus is outside this window, the form's remembered active control stands in for it.
HWND TDirectEditForm::FocusedControl() const {
  HWND f = ::GetFocus();
  if (f && ::IsChild(Handle(), f)) return f;
  return ActiveControl();
}

// Copy needs a selection in a visible edit box; Cut and Paste also need a writable box, and Paste
// needs text on the clipboard, so the read-only answer view only ever allows Copy.
void TDirectEditForm::UpdateClipboardCommands() {
  HWND f = FocusedControl();
  const bool edit = IsEditControl(f) && ::IsWindowVisible(f);
  const bool selection = edit && HasSelection(f);
  toolBar_.SetButtonEnabled(cmCopy, selection);
  toolBar_.SetButtonEnabled(cmCut, selection && !IsReadOnly(f));
  toolBar_.SetButtonEnabled(cmPaste,
                            edit && !IsReadOnly(f) && ::IsClipboardFormatAvailable(CF_TEXT));
}

void TDirectEditForm::OnTimer(UINT_PTR id) {
  if (id == kIdleTimer) UpdateClipboardCommands();
}

// Copy, Cut and Paste read the tool bar buttons, so UpdateClipboardCommands must run first, as
// Execute and the context menu do; Select All and Undo need only an edit box in focus, even a
// read-only one.
bool TDirectEditForm::CommandEnabled(TDirectEditCommand command) const {
  switch (command) {
    case cmSaveData:
      return commands_.Save;
    case cmPrintData:
      return commands_.Print;
    case cmFindQuestion:
      return commands_.Find;
    case cmEditQuestion:
      return commands_.Edit;
    case cmAddQuestion:
      return commands_.AddNew;
    case cmDeleteQuestion:
      return commands_.Delete;
    case cmApplyChanges:
      return commands_.Apply;
    case cmCancelChanges:
      return commands_.Cancel;
    case cmSaveOrApply:
      return commands_.Apply || commands_.Save;
    case cmCopy:
    case cmCut:
    case cmPaste:
      return toolBar_.ButtonEnabled(command);
    case cmSelectAll:
    case cmUndo:
      return IsEditControl(FocusedControl());
  }
  return false;
}

bool TDirectEditForm::Execute(TDirectEditCommand command) {
  UpdateClipboardCommands();
  if (!CommandEnabled(command)) return false;
  // The focus is taken before any branch can move it; clipboard commands are sent to it.
  HWND focus = FocusedControl();
  switch (command) {
    case cmSaveOrApply:
      // Apply owns the key while the edit panel is open; Save otherwise.
      return Execute(commands_.Apply ? cmApplyChanges : cmSaveData);
    case cmApplyChanges: {
      // Read before Apply, which may leave the adding mode.
      const bool adding = model_.Mode() == TDirectEditMode::Adding;
      const int selected = list_.Selected();
      // Multi-line boxes report no change for a text set from outside; compare instead.
      model_.SetQuestionText(TextFromBox(questionMemo_.GetText(), model_.QuestionText()));
      model_.SetAnswerText(TextFromBox(answerMemo_.GetText(), model_.AnswerText()));
      if (model_.Apply(selected)) {
        if (adding) {
          list_.SetItemCount(model_.Count());
          // A pair that was added sits last, at row Count() - 1.
          list_.Select(model_.Count() - 1);
        }
        list_.Repaint();
        ShowMode();
      } else {
        LoadMemos();  // the texts as they were tidied
      }
      return true;
    }
    case cmCancelChanges:
      model_.Cancel();
      ShowMode();
      return true;
    case cmEditQuestion:
      if (model_.BeginEdit(list_.Selected())) {
        LoadMemos();
        ShowMode();
      }
      return true;
    case cmAddQuestion:
      if (model_.BeginAdd()) {
        LoadMemos();
        ShowMode();
      }
      return true;
    case cmDeleteQuestion: {
      const int selected = list_.Selected();
      if (model_.Delete(selected)) {
        list_.SetItemCount(model_.Count());
        // With 5 rows, deleting row 4 leaves 4 and selects row 3; deleting the only row selects
        // -1.
        list_.Select(std::min(selected, model_.Count() - 1));
        list_.Repaint();
        ShowAnswer(list_.Selected());
      }
      return true;
    }
    case cmFindQuestion:
      findDialog_.HideWholeWord = true;
      // The handler is set on each opening; Find runs for every search the dialog asks for.
      findDialog_.OnFind = [this](const std::string& text, const TFindDialog::TOptions& o) {
        Find(text, o);
      };
      findDialog_.Execute(Handle());
      return true;
    case cmSaveData:
      RunReport(false);
      return true;
    case cmPrintData:
      RunReport(true);
      return true;
    case cmCopy:
    case cmCut:
    case cmPaste:
    case cmSelectAll:
    case cmUndo: {
      // The array follows the command numbers cmCopy to cmUndo, so cmUndo - cmCopy = 4 picks
      // EM_UNDO; for Select All, EM_SETSEL with 0 and -1 selects the whole text.
      const UINT message[] = {WM_COPY, WM_CUT, WM_PASTE, EM_SETSEL, EM_UNDO};
      const LPARAM lParam = command == cmSelectAll ? -1 : 0;
      ::SendMessageA(focus, message[command - cmCopy], 0, lParam);
      UpdateClipboardCommands();
      return true;
    }
  }
  return false;
}

void TDirectEditForm::RunReport(bool print) {
  // The model chooses what to report from whether the list has focus and which row is selected; no
  // index means nothing to report.
  const auto index = model_.ReportIndex(FocusedControl() == list_.Handle(), list_.Selected());
  if (!index) return;
  if (!print) {
    SaveReport(model_.Results(), *index, print_);
    return;
  }
  // The header names the agent this editor was opened for.
  std::string name, speciality;
  if (context_.Config) {
    name = context_.Config->Name();
    speciality = context_.Config->Speciality();
  }
  // The wait cursor is put back by TRestore's destructor, also when building or printing throws.
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  struct TRestore {
    HCURSOR cursor;
    ~TRestore() { ::SetCursor(cursor); }
  } restore{previous};
  TPrintEngine engine;
  BuildPrintReport(engine, model_.Results(), *index, name, speciality);
  // Without a printer port the report goes to a printer from NewNoPrinter.
  engine.Print(print_.Printer ? *print_.Printer : *NewNoPrinter());
}

// Searches onward from the selected row in the dialog's direction and case rule; a result below 0
// keeps the current selection.
void TDirectEditForm::Find(const std::string& text, const TFindDialog::TOptions& options) {
  if (model_.Editing()) return;
  const int row = model_.FindNext(list_.Selected(), text, options.Down, options.MatchCase);
  if (row >= 0) list_.Select(row);
}

// Sorting reorders the rows under the old selection, so it is cleared and the first row chosen.
void TDirectEditForm::Sort() {
  if (model_.Editing()) return;
  model_.Sort();
  list_.Select(-1);
  if (model_.Count() > 0) list_.Select(0);
  list_.Repaint();
  ShowAnswer(list_.Selected());
}

bool TDirectEditForm::OnCommand(WORD id, WORD, HWND) {
  if (id == IDCANCEL) {  // Escape through the window's dialog keys
    Execute(cmCancelChanges);
    return true;
  }
  // Only ids from cmSaveData (101) to cmSaveOrApply (114) are the editor's; others go to default
  // handling.
  if (id < cmSaveData || id > cmSaveOrApply) return false;
  Execute(static_cast<TDirectEditCommand>(id));
  return true;
}

LRESULT TDirectEditForm::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize = {kMinWidth, kMinHeight};
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) RefreshCommands();
      break;
    case WM_CONTEXTMENU: {
      // The coordinates are signed, as screens left of or above the primary one give negative
      // values.
      POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // Places the menu 8 pixels inside the focused control, or the window when none has focus.
      if (pt.x == -1 && pt.y == -1) {  // from the keyboard: at the focused control
        RECT rc{};
        ::GetWindowRect(FocusedControl() ? FocusedControl() : Handle(), &rc);
        pt = {rc.left + 8, rc.top + 8};
      }
      // Clipboard states are refreshed first because CommandEnabled reads them from the tool bar;
      // the loop counts gap entries too, keeping item indexes in step with kCommands.
      UpdateClipboardCommands();
      size_t item = 0;
      for (const auto& c : kCommands) {
        if (c.Caption) menu_.Item(item).Enabled = CommandEnabled(c.Id);
        ++item;
      }
      menu_.Popup(Handle(), pt);
      return 0;
    }
    default:
      break;
  }
  return TForm::HandleMessage(msg, wParam, lParam);
}

// The model's prompts, shown with this window as their parent.
void TDirectEditForm::Error(const std::string& text) { ErrorBox(text, Handle()); }

void TDirectEditForm::Warning(const std::string& text) {
  ::MessageBoxW(Handle(), TextToWide(text).c_str(), L"Warning", MB_OK | MB_ICONWARNING);
}

bool TDirectEditForm::Confirm(const std::string& text) { return ConfirmationBox(text, Handle()); }

namespace {

// The editor as its opener tracks it. Open windows are kept here until they close; the
// last holder frees the window object.
class TDirectEditToolWindow : public IToolWindow {
public:
  // Wraps the form as the IToolWindow that openers hold; it keeps the form by value.
  TDirectEditToolWindow(const TToolWindowContext& context, TPrintPorts print)
      : form(context, std::move(print)) {}
  TToolWindowKind Kind() const override { return TToolWindowKind::DirectEdit; }
  bool IsOpen() const override { return form.Handle() != nullptr; }
  // Posting WM_CLOSE lets the window close through its own queue and OnClose rather than inside
  // the caller.
  void Close() override {
    if (form.Handle()) ::PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
  }
  // A minimised window is restored first; false when the window is gone or the system refuses the
  // foreground.
  bool BringToFront() override {
    if (!form.Handle()) return false;
    if (::IsIconic(form.Handle())) ::ShowWindow(form.Handle(), SW_RESTORE);
    return ::SetForegroundWindow(form.Handle()) != 0;
  }
  void HideOwner() override { form.HideOwner(); }
  void ShowAnimationPage() override {}
  TDirectEditForm form;
};

// The shared pointers here keep each editor alive while its window is open.
std::vector<std::shared_ptr<TDirectEditToolWindow>>& OpenEditors() {
  static std::vector<std::shared_ptr<TDirectEditToolWindow>> editors;
  return editors;
}

// Released once the closing window's own messages are over.
void CALLBACK ReleaseClosedEditors(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  // Only editors whose window is gone are taken out; open ones stay.
  auto& editors = OpenEditors();
  // Removed editors are moved here and freed when the function returns, after the list is in order
  // again.
  std::vector<std::shared_ptr<TDirectEditToolWindow>> closed;
  for (auto it = editors.begin(); it != editors.end();) {
    if (!(*it)->IsOpen()) {
      closed.push_back(std::move(*it));
      it = editors.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

std::shared_ptr<IToolWindow> OpenDirectEditForm(const TToolWindowContext& context,
                                                const TPrintPorts& print) {
  // Checked before any window is made.
  if (!context.Store) throw Exception("No brain is open for the editor");
  auto window = std::make_shared<TDirectEditToolWindow>(context, print);
  // A thread timer with no window and a zero delay calls ReleaseClosedEditors from the message
  // loop later, so the form is never freed while its own OnDestroy is running.
  window->form.OnClosed = [] { ::SetTimer(nullptr, 0, 0, ReleaseClosedEditors); };
  window->form.Open();
  // Added only after Open returns, so an editor whose Open throws is not kept.
  OpenEditors().push_back(window);
  return window;
}
