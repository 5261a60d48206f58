#include "win/setup/SetupForm.h"

#include "core/setup/SetupWindowTexts.h"
#include "win/ui/Application.h"
#include "win/ui/FormFont.h"

namespace text = setup_window_text;

namespace {
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER | WS_CLIPCHILDREN;
constexpr int kMargin = 12;
constexpr int kButtonW = 84, kButtonH = 25, kChangeW = 104;
constexpr int kButtonsY = TSetupForm::kClientHeight - kMargin - kButtonH;
constexpr int kRowY = 236;
}  // namespace

TSetupForm::TSetupForm(TSetupFlow& flow, std::string licence) : flow_(flow), licence_(std::move(licence)) {
  OnEnd = [] { TApplication::Instance().Terminate(); };
}

TSetupForm::~TSetupForm() { Destroy(); }

void TSetupForm::CreateForm(const std::string& caption) {
  TWindowParams p;
  p.ClassName = "TSetupForm";
  p.Caption = caption;
  p.Style = kStyle;
  p.Background = COLOR_BTNFACE;
  RECT r = CentredWindowRect(kClientWidth, kClientHeight, p.Style, p.ExStyle);
  p.X = r.left;
  p.Y = r.top;
  p.Width = r.right - r.left;
  p.Height = r.bottom - r.top;
  Create(p);
  SetKeyPreview(true);
  TApplication::Instance().AddModeless(Handle());
  TWindow::Show(SW_SHOWNORMAL);
  ::SetForegroundWindow(Handle());
  ::SetFocus(agreeCheck_.Handle());
}

void TSetupForm::OnCreate() {
  const HWND h = Handle();
  const int w = kClientWidth - 2 * kMargin;
  agreeLabel_.Create({h, kMargin, 10, w, 20, text::kAgreeLabel, SS_LEFT, 0, kAgreeLabel});
  agreeMemo_.Create({h, kMargin, 36, w, kRowY - 46, "",
                     ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                     kAgreeMemo});
  agreeCheck_.Create({h, kMargin, kRowY, w, 22, text::kAgree, 0, 0, kAgreeCheck});
  folderLabel_.Create({h, kMargin, kRowY + 4, 86, 18, text::kTargetFolder, SS_LEFT, 0, kFolderLabel});
  folderEdit_.Create({h, kMargin + 88, kRowY, w - 88 - kChangeW - 8, 23, "", ES_AUTOHSCROLL | WS_TABSTOP,
                      WS_EX_CLIENTEDGE, kFolderEdit});
  changeFolder_.Create(
      {h, kClientWidth - kMargin - kChangeW, kRowY - 1, kChangeW, kButtonH, text::kChangeFolder, 0, 0, kChangeFolder});
  progress_.Create({h, kMargin, kButtonsY + 3, w - 2 * kButtonW - 24, 19, "", 0, 0, kProgress});
  install_.Create({h, kClientWidth - kMargin - 2 * kButtonW - 8, kButtonsY, kButtonW, kButtonH, text::kInstall,
                   BS_DEFPUSHBUTTON, 0, kInstall});
  cancel_.Create({h, kClientWidth - kMargin - kButtonW, kButtonsY, kButtonW, kButtonH, text::kCancel, 0, 0, kCancel});
  doneLabel_.Create({h, kMargin, 110, w, 24, text::kInstalled, SS_CENTER, 0, kDoneLabel});
  runCheck_.Create({h, (kClientWidth - 230) / 2, 150, 230, 22, text::kRunAfter, 0, 0, kRunCheck});
  finish_.Create({h, kClientWidth - kMargin - kButtonW, kButtonsY, kButtonW, kButtonH, text::kFinish,
                  BS_DEFPUSHBUTTON, 0, kFinish});
  ApplyFormFont(h);
  agreeLabel_.SetFont(BoldFormFont(13));
  doneLabel_.SetFont(BoldFormFont(13));

  // The memo shows line breaks only as CR LF.
  std::string licence;
  for (size_t i = 0; i < licence_.size(); ++i) {
    if (licence_[i] == '\n' && (i == 0 || licence_[i - 1] != '\r')) licence += '\r';
    licence += licence_[i];
  }
  agreeMemo_.SetText(licence);
  folderEdit_.SetText(flow_.ProposedFolder());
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
  const bool main = page != TSetupFlow::TPage::Done, folder = page == TSetupFlow::TPage::Folder;
  for (TControl* c : std::initializer_list<TControl*>{&agreeLabel_, &agreeMemo_, &install_, &cancel_})
    c->SetVisible(main);
  agreeCheck_.SetVisible(page == TSetupFlow::TPage::Agreement);
  for (TControl* c : std::initializer_list<TControl*>{&folderLabel_, &folderEdit_, &changeFolder_})
    c->SetVisible(folder);
  if (!main || !busy_) progress_.SetVisible(false);
  install_.SetEnabled(flow_.InstallEnabled() && !busy_);
  for (TControl* c : std::initializer_list<TControl*>{&folderEdit_, &changeFolder_, &cancel_}) c->SetEnabled(!busy_);
  for (TControl* c : std::initializer_list<TControl*>{&doneLabel_, &runCheck_, &finish_}) c->SetVisible(!main);
}

void TSetupForm::Accept() {
  flow_.Accept();
  ShowPage();
  folderEdit_.SetFocus();
}

void TSetupForm::ChangeFolder() {
  if (auto folder = flow_.ChangeFolder()) folderEdit_.SetText(*folder);
}

void TSetupForm::Install() {
  if (busy_ || !flow_.InstallEnabled()) return;
  busy_ = true;
  ShowPage();
  TSetupFlow::TInstallResult result;
  try {
    result = flow_.Install(folderEdit_.GetText(), barProgress_);
  } catch (...) {
    // The installation's failure ends the setup once it has been shown.
    ending_ = true;
    busy_ = false;
    throw;
  }
  busy_ = false;
  ShowPage();
  switch (result) {
    case TSetupFlow::TInstallResult::Stay:
      folderEdit_.SetFocus();
      break;
    case TSetupFlow::TInstallResult::Close:
      folderEdit_.SetFocus();
      ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
      break;
    case TSetupFlow::TInstallResult::Done:
      finish_.SetFocus();
      break;
  }
}

void TSetupForm::Finish() {
  flow_.Finish(runCheck_.GetChecked());
  ending_ = true;
  Destroy();
}

void TSetupForm::OnClose() {
  if (busy_) return;
  if (ending_ || flow_.ConfirmClose()) {
    ending_ = true;
    Destroy();
  }
}

void TSetupForm::OnDestroy() {
  TApplication::Instance().RemoveModeless(Handle());
  if (OnEnd) OnEnd();
}

bool TSetupForm::OnPreviewKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || busy_) return false;
  const bool done = flow_.Page() == TSetupFlow::TPage::Done;
  if (msg.wParam == VK_ESCAPE) {
    (done ? finish_ : cancel_).Click();
    return true;
  }
  if (msg.wParam == VK_RETURN) {
    // A focused push button takes Enter itself; otherwise the page's default button.
    HWND focus = ::GetFocus();
    for (TButton* b : {&changeFolder_, &cancel_})
      if (focus == b->Handle()) {
        b->Click();
        return true;
      }
    if (done)
      finish_.Click();
    else if (install_.GetEnabled())
      install_.Click();
    return true;
  }
  return false;
}

void TSetupForm::TBarProgress::SetRange(int min, int max) { form_.progress_.SetRange(min, max); }

void TSetupForm::TBarProgress::SetPosition(int position) {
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
