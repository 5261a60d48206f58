#include "win/setup/FormUninstall.h"

#include "core/setup/SetupWindowTexts.h"

namespace text = setup_window_text;

namespace {
constexpr int kButtonW = 84, kButtonH = 25;
}  // namespace

TFormUninstall::TFormUninstall(TUninstallFlow& flow, std::function<void()> onEnd)
    : OnEnd(std::move(onEnd)), flow_(flow) {}

TFormUninstall::~TFormUninstall() { Destroy(); }

void TFormUninstall::Open() {
  TFormParams p;
  p.ClassName = "TFormUninstall";
  p.Caption = text::kUninstallCaption;
  p.ClientWidth = kClientWidth;
  p.ClientHeight = kClientHeight;
  // The program's main window: a taskbar button although the application owns it.
  p.ExStyle = WS_EX_APPWINDOW;
  CreateForm(p);
  const HWND h = Handle();
  const int y = kClientHeight - kButtonsPanelHeight + (kButtonsPanelHeight - kButtonH) / 2;
  uninstall_.Create({h, kClientWidth - 2 * kButtonW - 20, y, kButtonW, kButtonH, text::kUninstall,
                     0, 0, kUninstall});
  cancel_.Create(
      {h, kClientWidth - kButtonW - 12, y, kButtonW, kButtonH, text::kCancel, 0, 0, kCancel});
  uninstall_.OnClick = [this] { Uninstall(); };
  cancel_.OnClick = [this] { ::PostMessageA(Handle(), WM_CLOSE, 0, 0); };
  // No default button: uninstalling takes a press of its own button (Enter on it when focused).
  SetCancelButton(cancel_.Handle());
  SetActiveControl(uninstall_.Handle());
  ShowModeless();
}

void TFormUninstall::OnPaint(HDC dc, const PAINTSTRUCT&) {
  // The line between the page and the button row.
  RECT line{0, kClientHeight - kButtonsPanelHeight, kClientWidth,
            kClientHeight - kButtonsPanelHeight + 2};
  ::DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
}

void TFormUninstall::Uninstall() {
  if (busy_) return;
  busy_ = true;
  uninstall_.SetEnabled(false);
  cancel_.SetEnabled(false);
  TUninstallFlow::TResult result;
  try {
    result = flow_.Uninstall(GetText());
  } catch (...) {
    // The window stays for another try.
    busy_ = false;
    uninstall_.SetEnabled(true);
    cancel_.SetEnabled(true);
    uninstall_.SetFocus();
    throw;
  }
  busy_ = false;
  uninstall_.SetEnabled(true);
  cancel_.SetEnabled(true);
  // Disabling the focused button took the focus away.
  uninstall_.SetFocus();
  if (result == TUninstallFlow::TResult::Done) {
    ending_ = true;
    Destroy();
  } else {
    ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
  }
}

void TFormUninstall::OnClose() {
  if (busy_) return;
  if (ending_ || flow_.ConfirmClose()) {
    ending_ = true;
    Destroy();
  }
}

void TFormUninstall::OnDestroy() {
  if (OnEnd) OnEnd();
}
