// Forms: modal loops that end with the program, the modal result, the dialog keys and
// the focus kept across activations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/winsupport/WinTestUtils.h"
#include "win/ui/Application.h"
#include "win/ui/Buttons.h"
#include "win/ui/Edit.h"
#include "win/ui/Form.h"
#include "win/ui/FormGeometry.h"
#include "win/ui/Label.h"
#include "win/ui/Timer.h"

using namespace form_geometry;

namespace {

// A small form as the program's forms are made: labels naming edits, a check box, and
// OK and Cancel on the button row.
class TSampleForm : public TForm {
public:
  // Controls are created in reading order: name label, name, age label, age, check box, OK,
  // Cancel. The tab-order test depends on that order.
  explicit TSampleForm(const std::string& caption = "Sample") {
    TFormParams p;
    p.Caption = caption;
    p.ClientWidth = 280;
    p.ClientHeight = 150;
    CreateForm(p);
    // Each edit sits 4 pixels above its label's top, and each row moves down by EditHeight +
    // Spacing. The name edit's width, 280 - 2 * Margin - 64, takes it to the right margin.
    int y = Margin;
    Place(nameLabel, Margin, y, 60, "&Name:");
    Place(name, Margin + 64, y - 4, 280 - 2 * Margin - 64);
    y += EditHeight + Spacing;
    Place(ageLabel, Margin, y, 60, "&Age:");
    Place(age, Margin + 64, y - 4, 80);
    y += EditHeight + Spacing;
    remember.Create(At(Rect(Margin, y, 200, CheckBoxHeight), "&Remember me"));
    // Two buttons laid out against the client size; the geometry test expects Cancel's right and
    // bottom edges at 280 - Margin and 150 - Margin.
    std::vector<RECT> row = ButtonRow(ClientWidth(), ClientHeight(), 2);
    ok.Create(At(row[0], "OK"));
    ok.ModalResult = mrOk;
    cancel.Create(At(row[1], "Cancel"));
    cancel.ModalResult = mrCancel;
    // These two handles are what Enter and Escape press in the modal-result cases.
    SetDefaultButton(ok.Handle());
    SetCancelButton(cancel.Handle());
  }
  ~TSampleForm() override { Destroy(); }

  TLabel nameLabel, ageLabel;
  TEdit name, age;
  TCheckBox remember;
  TButton ok, cancel;

private:
  // Turns a rectangle into creation parameters for a child of this form, with width and height
  // taken from the rectangle's edges.
  TControlParams At(const RECT& r, const std::string& text) const {
    TControlParams p;
    p.Parent = Handle();
    p.X = r.left;
    p.Y = r.top;
    p.Width = r.right - r.left;
    p.Height = r.bottom - r.top;
    p.Text = text;
    return p;
  }
  void Place(TLabel& l, int x, int y, int w, const std::string& text) {
    l.Create(At(Rect(x, y, w, LabelHeight), text));
  }
  void Place(TEdit& e, int x, int y, int w) {
    TControlParams p = At(Rect(x, y, w, EditHeight), "");
    p.ExStyle = WS_EX_CLIENTEDGE;
    e.Create(p);
  }
};

// Runs f from the loop that is running once it next waits (inside a modal loop: there).
struct TLater {
  TTimer timer;
  // The lambda captures this, so a TLater must stay where it was built and must outlive its first
  // tick. Each use here is a local that lives across the ShowModal call it waits for.
  explicit TLater(std::function<void()> f, int ms = 30) {
    timer.SetInterval(ms);
    timer.OnTimer = [this, f] {
      // The timer switches itself off before f runs. If f starts a modal loop, that loop keeps
      // dispatching timer messages, and without this f would run again inside itself.
      timer.SetEnabled(false);
      f();
    };
    timer.SetEnabled(true);
  }
};

class FormTest : public testing::Test {
protected:
  void SetUp() override {
    TApplication::Instance().Initialize();
    // Errors from handlers go into errors instead of a box, so a test never blocks on one.
    TApplication::Instance().SetExceptionBox([this](const std::string& t) { errors.push_back(t); });
  }
  void TearDown() override {
    TApplication::Instance().SetExceptionBox(nullptr);
    // Restart and the drain below undo a test's quit, so the next test's loops run.
    TApplication::Instance().Restart();
    MSG m;
    while (::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    // gtest evaluates the streamed text only when the check fails, so front() is reached only when
    // errors is not empty.
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
  std::vector<std::string> errors;
};

}  // namespace

// Trace: Run starts the loop. After 30 ms start creates nested and enters outer.ShowModal. Inside
// that loop nested creates quit and enters inner.ShowModal. Inside the inner loop quit notes
// whether outer is disabled and posts quit code 7. The quit unwinds both modal loops, each
// returning mrCancel, and Run returns 7.
TEST_F(FormTest, QuitEndsNestedModalFormsAndTheOuterLoop) {
  TSampleForm outer("Outer"), inner("Inner");
  TForm* owner = &outer;
  int outerResult = -1, innerResult = -1;
  bool ownerDisabledInside = false, innerRan = false;
  // The outer loop starts the outer form, which starts the inner one, inside which the
  // program is told to end.
  TLater start([&] {
    TLater nested([&] {
      TLater quit([&] {
        ownerDisabledInside = !::IsWindowEnabled(owner->Handle());
        ::PostQuitMessage(7);
      });
      innerResult = inner.ShowModal();
      innerRan = true;
    });
    outerResult = outer.ShowModal();
  });
  int exitCode = TApplication::Instance().Run();
  EXPECT_EQ(exitCode, 7);
  EXPECT_TRUE(innerRan);
  EXPECT_TRUE(ownerDisabledInside);
  EXPECT_EQ(innerResult, mrCancel);
  EXPECT_EQ(outerResult, mrCancel);
  EXPECT_TRUE(TApplication::Instance().Terminated());
  EXPECT_FALSE(outer.Visible());
  EXPECT_FALSE(inner.Visible());
  // Every window the modal forms disabled is enabled again.
  EXPECT_TRUE(::IsWindowEnabled(outer.Handle()));
  EXPECT_TRUE(::IsWindowEnabled(TApplication::Instance().Handle()));
}

TEST_F(FormTest, ProcessMessagesPassesQuitOn) {
  ::PostQuitMessage(3);
  // ProcessMessages returns false on WM_QUIT yet leaves a WM_QUIT queued with the same code, which
  // the peek below finds.
  EXPECT_FALSE(TApplication::Instance().ProcessMessages());
  MSG m;
  ASSERT_TRUE(::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(FormTest, ModalResultComesFromTheButtonOrTheKeyThatEndedIt) {
  struct TCase {
    const char* what;
    std::function<void(TSampleForm&)> act;
    int result;
  };
  const TCase cases[] = {
      {"Enter in an edit presses the default button",
       [](TSampleForm&) { KeyToFocus(WM_KEYDOWN, VK_RETURN); }, mrOk},
      {"Escape presses the cancel button", [](TSampleForm&) { KeyToFocus(WM_KEYDOWN, VK_ESCAPE); },
       mrCancel},
      {"Enter on a focused push button presses it",
       [](TSampleForm& f) {
         f.cancel.SetFocus();
         KeyToFocus(WM_KEYDOWN, VK_RETURN);
       },
       mrCancel},
      {"a click of a button with a result",
       [](TSampleForm& f) { ::PostMessageA(f.ok.Handle(), BM_CLICK, 0, 0); }, mrOk},
      {"the close box", [](TSampleForm& f) { ::PostMessageA(f.Handle(), WM_CLOSE, 0, 0); },
       mrCancel},
      {"a handler setting its own result",
       [](TSampleForm& f) {
         // With mrNone on the button, the click ends nothing by itself; only the handler's
         // SetModalResult(mrRetry) closes the form.
         f.ok.ModalResult = mrNone;
         f.ok.OnClick = [&f] { f.SetModalResult(mrRetry); };
         ::PostMessageA(f.ok.Handle(), BM_CLICK, 0, 0);
       },
       mrRetry},
  };
  // Each case gets a fresh form. Its action runs from inside that form's own ShowModal loop.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TSampleForm form;
    TLater act([&] { c.act(form); });
    EXPECT_EQ(form.ShowModal(), c.result);
    EXPECT_FALSE(form.Visible());
    // None of these endings may end the whole program.
    EXPECT_FALSE(TApplication::Instance().Terminated());
  }
}

TEST_F(FormTest, DisabledDefaultButtonIsNotPressed) {
  TSampleForm form;
  form.ok.SetEnabled(false);
  TLater act([&] { KeyToFocus(WM_KEYDOWN, VK_RETURN); });
  // If the disabled OK had been pressed, the result would be mrOk. mrAbort can only come from this
  // 200 ms fallback.
  TLater after([&] { form.SetModalResult(mrAbort); }, 200);
  EXPECT_EQ(form.ShowModal(), mrAbort);
}

TEST_F(FormTest, TabAndAccessKeysMoveTheFocusInCreationOrder) {
  TSampleForm form;
  // Modeless, so the test drives the keys from its own code without a modal loop.
  form.ShowModeless();
  PumpMessages(100);
  // Shown: the first tab stop has the focus.
  EXPECT_EQ(::GetFocus(), form.name.Handle());
  struct TStep {
    const char* what;
    std::function<void()> key;
    HWND* expected;
  };
  HWND name = form.name.Handle(), age = form.age.Handle(), remember = form.remember.Handle(),
       ok = form.ok.Handle(), cancel = form.cancel.Handle();
  auto tab = [] { TabToFocus(); };
  auto backTab = [] { TabToFocus(true); };
  const TStep steps[] = {
      {"Tab: the second edit", tab, &age},
      {"Tab: the check box", tab, &remember},
      {"Tab: OK", tab, &ok},
      {"Tab: Cancel", tab, &cancel},
      {"Tab wraps to the first", tab, &name},
      {"Shift+Tab wraps to the last", backTab, &cancel},
      {"Alt+A: the edit its label names", [] { KeyToFocus(WM_SYSCHAR, 'a'); }, &age},
      {"Alt+N, upper case", [] { KeyToFocus(WM_SYSCHAR, 'N'); }, &name},
      {"Alt+R: the check box", [] { KeyToFocus(WM_SYSCHAR, 'r'); }, &remember},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.what);
    s.key();
    // Each key is pumped before the focus is read, since focus moves while messages are handled.
    PumpMessages(30);
    EXPECT_EQ(::GetFocus(), *s.expected);
  }
  // The access key also pressed the check box.
  EXPECT_TRUE(form.remember.GetChecked());
  // A bare key where the focused control takes no characters is an access key too;
  // in an edit it is text.
  KeyToFocus(WM_CHAR, 'n');
  PumpMessages(30);
  EXPECT_EQ(::GetFocus(), name);
  KeyToFocus(WM_CHAR, 'a');
  PumpMessages(30);
  EXPECT_EQ(::GetFocus(), name);
  EXPECT_EQ(form.name.GetText(), "a");
  // A key no caption has goes on as it was.
  KeyToFocus(WM_SYSCHAR, 'q');
  PumpMessages(30);
  EXPECT_EQ(::GetFocus(), name);

  // The picture is saved only when ArtifactsDir gives a folder.
  if (std::string dir = ArtifactsDir(); !dir.empty())
    CaptureWindowToBmp(form.Handle(), dir + "\\form_sample.bmp");
}

TEST_F(FormTest, FocusComesBackWhenTheFormIsActivatedAgain) {
  TSampleForm form("First"), other("Second");
  form.ShowModeless();
  PumpMessages(50);
  // Tab from age goes to the check box, the next stop in creation order.
  form.SetActiveControl(form.age.Handle());
  EXPECT_EQ(::GetFocus(), form.age.Handle());
  KeyToFocus(WM_KEYDOWN, VK_TAB);
  PumpMessages(30);
  ASSERT_EQ(::GetFocus(), form.remember.Handle());
  other.ShowModeless();
  PumpMessages(50);
  EXPECT_EQ(::GetActiveWindow(), other.Handle());
  form.ShowModeless();
  PumpMessages(50);
  // Where the user left it, not the first control nor the form itself.
  EXPECT_EQ(::GetFocus(), form.remember.Handle());
}

TEST_F(FormTest, ClientSizeIsTheGivenOneAndButtonRowsSitOnTheMargins) {
  TSampleForm form;
  EXPECT_EQ(form.ClientWidth(), 280);
  EXPECT_EQ(form.ClientHeight(), 150);
  // Only the client size changes. The buttons keep the places they got at 280 by 150, which is why
  // the checks below still use those numbers.
  form.SetClientSize(400, 300);
  EXPECT_EQ(form.ClientWidth(), 400);
  EXPECT_EQ(form.ClientHeight(), 300);
  RECT cancel = form.cancel.Bounds();
  EXPECT_EQ(cancel.right, 280 - Margin);
  EXPECT_EQ(cancel.bottom, 150 - Margin);
  EXPECT_EQ(form.ok.Bounds().right + ButtonGap, cancel.left);
  // Every control has the form's font, not the system's bitmap font.
  EXPECT_EQ(reinterpret_cast<HFONT>(form.name.Send(WM_GETFONT)), form.Font());
  std::vector<RECT> centred = ButtonRow(300, 100, 3, TRowAlign::Center);
  // The gaps to the left and right of a centred row may differ by one pixel because of integer
  // rounding.
  EXPECT_LE(std::abs(centred[0].left - (300 - centred[2].right)), 1);
}

TEST_F(FormTest, ModalCallOnAFormWithoutWindowFails) {
  TForm form;
  // A bare TForm never had CreateForm called, so it has no window for ShowModal to run.
  EXPECT_THROW(form.ShowModal(), std::exception);
}
