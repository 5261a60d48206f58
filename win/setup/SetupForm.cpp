/*
 * Builds the setup window over a TSetupFlow. Every control of every page is created once, and
 * ShowPage shows, enables and focuses them from the flow's current page and busy_. Clicks go to
 * the flow, followed by ShowPage where the page may change. During Install, the flow reports
 * through TBarProgress, which moves the bar and repaints because the install holds the window's
 * thread. Closing asks the flow to confirm unless the setup is ending.
 */
#include "win/setup/SetupForm.h"

#include "core/setup/SetupWindowTexts.h"
#include "win/ui/ControlTable.h"

namespace text = setup_window_text;

namespace {
constexpr int kMargin = 12;
constexpr int kButtonW = 84, kButtonH = 25, kChangeW = 104;
// The buttons sit one margin above the bottom edge of the client area.
constexpr int kButtonsY = TSetupForm::kClientHeight - kMargin - kButtonH;
// The agreement checkbox and the folder row share this height; ShowPage never shows both.
constexpr int kRowY = 236;
}  // namespace

TSetupForm::TSetupForm(TSetupFlow& flow, std::string licence, std::function<void()> onEnd)
    : OnEnd(std::move(onEnd)), flow_(flow), licence_(std::move(licence)) {}

TSetupForm::~TSetupForm() { Destroy(); }

void TSetupForm::Open(const std::string& caption) {
  TFormParams p;
  p.ClassName = "TSetupForm";
  p.Caption = caption;
  p.ClientWidth = kClientWidth;
  p.ClientHeight = kClientHeight;
  // The program's main window: a taskbar button although the application owns it.
  p.ExStyle = WS_EX_APPWINDOW;
  CreateForm(p);
  CreateControls();
  ShowModeless();
}

void TSetupForm::CreateControls() {
  const int w = kClientWidth - 2 * kMargin, folderX = kMargin + 88;
  const int changeX = kClientWidth - kMargin - kChangeW;
  const int cancelX = kClientWidth - kMargin - kButtonW, installX = cancelX - kButtonW - 8;
  const DWORD memo = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL;
  const DWORD path = ES_AUTOHSCROLL | WS_TABSTOP, edge = WS_EX_CLIENTEDGE;
  auto button = [](int x) { return TControlPlace{x, kButtonsY, kButtonW, kButtonH}; };
  // The folder edit runs from just after its label to 8 pixels before the Change button.
  const TControlPlace folder{folderX, kRowY, changeX - 8 - folderX, 23};
  const TControlPlace change{changeX, kRowY - 1, kChangeW, kButtonH};
  // The done page's controls overlap the main page's, and finish_ takes cancel_'s place; ShowPage
  // keeps only one set visible.
  CreateControlTable(
      Handle(),
      {
          {agreeLabel_, {kMargin, 10, w, 20}, text::kAgreeLabel, 0, 0, kAgreeLabel},
          {agreeMemo_, {kMargin, 36, w, kRowY - 46}, "", memo, edge, kAgreeMemo},
          {agreeCheck_, {kMargin, kRowY, w, 22}, text::kAgree, 0, 0, kAgreeCheck},
          {folderLabel_, {kMargin, kRowY + 4, 86, 18}, text::kTargetFolder, 0, 0, kFolderLabel},
          {folderEdit_, folder, "", path, edge, kFolderEdit, true},  // any folder a user has
          {changeFolder_, change, text::kChangeFolder, 0, 0, kChangeFolder},
          {progress_, {kMargin, kButtonsY + 3, w - 2 * kButtonW - 24, 19}, "", 0, 0, kProgress},
          {install_, button(installX), text::kInstall, 0, 0, kInstall},
          {cancel_, button(cancelX), text::kCancel, 0, 0, kCancel},
          {doneLabel_, {kMargin, 110, w, 24}, text::kInstalled, SS_CENTER, 0, kDoneLabel},
          {runCheck_, {(kClientWidth - 230) / 2, 150, 230, 22}, text::kRunAfter, 0, 0, kRunCheck},
          {finish_, button(cancelX), text::kFinish, 0, 0, kFinish},
      });
  LOGFONTA lf{};
  ::GetObjectA(Font(), sizeof lf, &lf);
  // The heading copies the form's font, but with a 13-pixel character height and bold weight.
  lf.lfHeight = -13;
  lf.lfWeight = FW_BOLD;
  // heading_ keeps the font alive for as long as both labels use it.
  heading_.Reset(::CreateFontIndirectA(&lf));
  agreeLabel_.SetFont(heading_.Get());
  doneLabel_.SetFont(heading_.Get());

  // The memo shows line breaks only as CR LF.
  std::string licence;
  // A bare LF gets a CR in front, and a LF already after CR is left alone: "a\nb\r\nc" becomes
  // "a\r\nb\r\nc".
  for (size_t i = 0; i < licence_.size(); ++i) {
    if (licence_[i] == '\n' && (i == 0 || licence_[i - 1] != '\r')) licence += '\r';
    licence += licence_[i];
  }
  agreeMemo_.SetText(licence);
  folderEdit_.SetTextUtf8(flow_.ProposedFolder());
  runCheck_.SetChecked(true);

  agreeCheck_.OnClick = [this] { Accept(); };
  changeFolder_.OnClick = [this] { ChangeFolder(); };
  install_.OnClick = [this] { Install(); };
  cancel_.OnClick = [this] { ::PostMessageA(Handle(), WM_CLOSE, 0, 0); };
  finish_.OnClick = [this] { Finish(); };
  ShowPage();
}

void TSetupForm::ShowPage() {
  const TSetupFlow::TPage page = flow_.Page();
  // main covers every page but Done, and folder is true only on the folder page.
  const bool main = page != TSetupFlow::TPage::Done, folder = page == TSetupFlow::TPage::Folder;
  for (TControl* c :
       std::initializer_list<TControl*>{&agreeLabel_, &agreeMemo_, &install_, &cancel_})
    c->SetVisible(main);
  agreeCheck_.SetVisible(page == TSetupFlow::TPage::Agreement);
  for (TControl* c : std::initializer_list<TControl*>{&folderLabel_, &folderEdit_, &changeFolder_})
    c->SetVisible(folder);
  // The bar is hidden on the done page and whenever no install runs; while busy it keeps the
  // visibility TBarProgress::Show gave it.
  if (!main || !busy_) progress_.SetVisible(false);
  install_.SetEnabled(flow_.InstallEnabled() && !busy_);
  for (TControl* c : std::initializer_list<TControl*>{&folderEdit_, &changeFolder_, &cancel_})
    c->SetEnabled(!busy_);
  for (TControl* c : std::initializer_list<TControl*>{&doneLabel_, &runCheck_, &finish_})
    c->SetVisible(!main);
  SetDefaultButton(main ? install_.Handle() : finish_.Handle());
  SetCancelButton(main ? cancel_.Handle() : finish_.Handle());
  // Focus moves only when no install runs. The chosen control becomes the form's active one, and
  // takes the keyboard focus only when this window is active.
  if (!busy_) {
    HWND active = !main ? finish_.Handle() : folder ? folderEdit_.Handle() : agreeCheck_.Handle();
    SetActiveControl(active);
    if (::GetActiveWindow() == Handle()) ::SetFocus(active);
  }
}

void TSetupForm::Accept() {
  flow_.Accept();
  ShowPage();
}

void TSetupForm::ChangeFolder() {
  if (auto folder = flow_.ChangeFolder()) folderEdit_.SetTextUtf8(*folder);
}

void TSetupForm::Install() {
  // busy_ stops a second install from starting while one runs.
  if (busy_ || !flow_.InstallEnabled()) return;
  busy_ = true;
  // With busy_ set, ShowPage disables Install, the folder controls and Cancel before the flow
  // starts.
  ShowPage();
  TSetupFlow::TInstallResult result;
  try {
    result = flow_.Install(folderEdit_.GetTextUtf8(), barProgress_);
  } catch (...) {
    // The installation's failure ends the setup once it has been shown.
    ending_ = true;
    busy_ = false;
    throw;
  }
  busy_ = false;
  ShowPage();
  // WM_CLOSE is posted, so OnClose runs after this handler has returned.
  if (result == TSetupFlow::TInstallResult::Close) ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
}

void TSetupForm::Finish() {
  flow_.Finish(runCheck_.GetChecked());
  ending_ = true;
  Destroy();
}

void TSetupForm::OnClose() {
  // Close requests are ignored while an install runs.
  if (busy_) return;
  if (ending_ || flow_.ConfirmClose()) {
    ending_ = true;
    Destroy();
  }
}

// OnEnd runs once the window is destroyed, whether through Finish or an accepted close.
void TSetupForm::OnDestroy() {
  if (OnEnd) OnEnd();
}

void TSetupForm::TBarProgress::SetRange(int min, int max) { form_.progress_.SetRange(min, max); }

void TSetupForm::TBarProgress::SetPosition(int position) {
  // The flow calls this during Install. Only WM_PAINT messages are dispatched, so no click can
  // start another action mid-install.
  form_.progress_.SetPosition(position);
  // The installation holds the thread; the bar and the window still repaint.
  MSG m;
  while (::PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) ::DispatchMessageA(&m);
  ::UpdateWindow(form_.Handle());
}

void TSetupForm::TBarProgress::Show() {
  form_.progress_.SetVisible(true);
  ::UpdateWindow(form_.Handle());
}
