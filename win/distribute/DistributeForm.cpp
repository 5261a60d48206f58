/*
 * Builds the modeless distribution window over a distribution object. That object holds the
 * permission rows' text and states and performs the build, and the form passes itself to it as a
 * port. A row click gives the object the new state and then shows the state it keeps. Ok runs the
 * build and closes, and closing posts WM_CLOSE, whose handling destroys the window. A wrapper
 * checks the context and ports, then opens the form at once as a tool window.
 */
#include "win/distribute/DistributeForm.h"

#include "core/base/Exception.h"
#include "core/base/Utils.h"
#include "win/base/WinUtils.h"
#include "win/ui/Application.h"
#include "win/ui/MessageBoxes.h"

namespace {
constexpr int kMargin = 8, kButtonW = 80, kButtonH = 25, kRowH = 19;
}  // namespace

TDistributeForm::TDistributeForm(IFileTree& files, IFileDialogs& dialogs,
                                 const TToolWindowContext& context, std::string appDir)
    : distribution_(TDistributePorts{&files, &dialogs, this}, context.Store, context.Config,
                    std::move(appDir)) {}

TDistributeForm::~TDistributeForm() { Destroy(); }

void TDistributeForm::Open() {
  TFormParams p;
  p.ClassName = "TDistributeForm";
  p.Caption = distribute_text::kCaption;
  p.ClientWidth = kClientWidth;
  p.ClientHeight = kClientHeight;
  CreateForm(p);
  const HWND h = Handle();
  // The rows lie inside the group box; clipped away, its inside would never be painted.
  ::SetWindowLongPtrA(h, GWL_STYLE,
                      ::GetWindowLongPtrA(h, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
  // With a margin of 8 and buttons 25 high, the buttons start at kClientHeight - 33.
  const int buttonsY = kClientHeight - kMargin - kButtonH;
  // The group's top is at 4, so its bottom falls at buttonsY - 10, above the buttons.
  const int groupH = buttonsY - 2 * kMargin + 2;
  group_.Create(
      {h, kMargin, 4, kClientWidth - 2 * kMargin, groupH, distribute_text::kGroup, 0, 0, kGroup});
  // Centres the rows in the group and moves them 4 lower, under its caption. For example, a groupH
  // of 200 with 5 rows of 19 gives 4 + 52 + 4 = 60.
  const int top = 4 + (groupH - kPermissionCount * kRowH) / 2 + 4;
  for (int i = 0; i < kPermissionCount; ++i) {
    TCheckBox& row = rows_[static_cast<size_t>(i)];
    row.Create({h, kMargin + 14, top + i * kRowH, kClientWidth - 2 * kMargin - 28, kRowH - 1,
                distribution_.RowText(i), 0, 0, kFirstRow + i});
    row.SetChecked(distribution_.RowChecked(i));
    row.SetEnabled(distribution_.RowEnabled(i));
    // The object may refuse the click, so the box is reset to the state the object keeps, and a
    // refused click snaps back.
    row.OnClick = [this, i] {
      TCheckBox& r = rows_[static_cast<size_t>(i)];
      distribution_.SetRowChecked(i, r.GetChecked());
      r.SetChecked(distribution_.RowChecked(i));
    };
  }
  ok_.Create({h, kClientWidth - kMargin - 2 * kButtonW - 8, buttonsY, kButtonW, kButtonH, "Ok", 0,
              0, kOk});
  cancel_.Create({h, kClientWidth - kMargin - kButtonW, buttonsY, kButtonW, kButtonH, "Cancel", 0,
                  0, kCancel});
  ok_.SetEnabled(distribution_.OkEnabled());
  ok_.OnClick = [this] { Ok(); };
  cancel_.OnClick = [this] { Close(); };
  SetDefaultButton(ok_.Handle());
  SetCancelButton(cancel_.Handle());
  // A disabled Ok cannot take focus, so Cancel gets it then.
  SetActiveControl(ok_.GetEnabled() ? ok_.Handle() : cancel_.Handle());
  ShowModeless();
}

void TDistributeForm::Ok() {
  // A failure the build raises reaches the standard box and the window stays.
  distribution_.Ok();
  Close();
}

// Closed is gone: the window is destroyed, its opener sees IsOpen false.
void TDistributeForm::OnClose() { Destroy(); }

void TDistributeForm::Close() {
  // Posted, not sent, so a close asked for inside a click handler runs after the handler returns.
  // Without a window nothing happens.
  if (Handle()) ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
}

bool TDistributeForm::BringToFront() { return Handle() && ForceForegroundWindow(Handle()); }

void TDistributeForm::HideOwner() {
  if (HWND owner = ::GetWindow(Handle(), GW_OWNER)) ::ShowWindow(owner, SW_HIDE);
}

void TDistributeForm::ErrorBox(const std::string& text) { ::ErrorBox(text, Handle()); }

void TDistributeForm::InformationBox(const std::string& text) { ::InformationBox(text, Handle()); }

void TDistributeForm::SetBusy(bool busy) {
  if (busy) {
    // Keeps the cursor that was showing for SetBusy(false) to restore, with the arrow as the
    // fallback when there was none.
    restore_ = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
  } else {
    ::SetCursor(restore_ ? restore_ : ::LoadCursorA(nullptr, IDC_ARROW));
    restore_ = nullptr;
  }
}

namespace {
// The window with the ports it writes and asks through.
class TOpenDistributeForm : public IToolWindow {
public:
  // Members are built in declaration order, so files_ and dialogs_ are checked and held before
  // form_ takes references to them.
  TOpenDistributeForm(const TToolWindowContext& context, std::shared_ptr<IFileTree> files,
                      std::shared_ptr<IFileDialogs> dialogs, const std::string& appDir)
      : files_(Given(std::move(files))),
        dialogs_(Given(std::move(dialogs))),
        form_(*files_, *dialogs_, WithAgent(context), appDir) {
    // The form opens as soon as the wrapper exists, and a throw here leaves make_shared with no
    // wrapper returned.
    form_.Open();
  }
  TToolWindowKind Kind() const override { return form_.Kind(); }
  bool IsOpen() const override { return form_.IsOpen(); }
  void Close() override { form_.Close(); }
  bool BringToFront() override { return form_.BringToFront(); }
  void HideOwner() override { form_.HideOwner(); }
  void ShowAnimationPage() override {}

private:
  static const TToolWindowContext& WithAgent(const TToolWindowContext& context) {
    // Refuses a context without a store or config before the distribution object is built from
    // them.
    if (!context.Store || !context.Config)
      throw Exception("The distribution window needs an agent");
    return context;
  }
  template <class T>
  static std::shared_ptr<T> Given(std::shared_ptr<T> port) {
    if (!port) throw EAssertionFailed("The distribution window needs its files and dialogs");
    return port;
  }
  std::shared_ptr<IFileTree> files_;
  std::shared_ptr<IFileDialogs> dialogs_;
  TDistributeForm form_;
};
}  // namespace

std::shared_ptr<IToolWindow> OpenDistributeForm(const TToolWindowContext& context,
                                                std::shared_ptr<IFileTree> files,
                                                std::shared_ptr<IFileDialogs> dialogs,
                                                const std::string& appDir) {
  return std::make_shared<TOpenDistributeForm>(context, std::move(files), std::move(dialogs),
                                               appDir);
}
