// The character control under Wine: the default characters from the program folder,
// placed, shown, played, clicked, dragged and unloaded as the character driver does it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/winsupport/WinTestUtils.h"
#include "win/base/Handle.h"
#include "win/character/CharacterWindow.h"
#include "win/character/Win32CharacterControl.h"
#include "win/files/Win32FileSystem.h"
#include "win/ui/Application.h"
#include "win/ui/Window.h"

namespace {
// Every test loads its character under this one id; a load under another id fails while it is
// held.
const char kId[] = "CurrentCharacter";
// Moods each default character must be able to play.
const char* const kMoods[] = {"Initial", "Fail", "Success", "Idle", "Think", "Ask"};

// Default characters are read from the distribution's data folder beside the artifacts folder.
std::string DataFile(const std::string& name) {
  return ArtifactsDir() + "\\..\\dist\\data\\" + name;
}

// One recorded event: its kind, its mouse data and, while the recorder holds the character, the
// character's position at that moment.
struct TRecorded {
  std::string Kind;
  TCharacterMouse Mouse;
  int Left = 0, Top = 0;
};

// Collects the events the control raises; onClick runs after a Click has been stored, so a handler
// may act on it, even by destroying the control.
class TRecorder : public ICharacterEvents {
public:
  void OnClick(const TCharacterMouse& m) override { Add("Click", m); }
  void OnDblClick(const TCharacterMouse& m) override { Add("DblClick", m); }
  void OnDragStart(const TCharacterMouse& m) override { Add("DragStart", m); }
  void OnDragComplete(const TCharacterMouse& m) override { Add("DragComplete", m); }
  std::vector<TRecorded> events;
  std::shared_ptr<ICharacter> character;
  std::function<void()> onClick;

private:
  void Add(const char* kind, const TCharacterMouse& m) {
    TRecorded r{kind, m};
    // The position is read only while a character is set; tests that reset it keep the recorder
    // from calling into the character during the event.
    if (character) r.Left = character->GetLeft(), r.Top = character->GetTop();
    events.push_back(r);
    // Kind is a std::string compared with a literal, so this runs only for single clicks.
    if (onClick && r.Kind == "Click") onClick();
  }
};

// A plain desktop-coloured window behind the character, so screenshots show its alpha.
class TBackdrop : public TWindow {
public:
  // A visible popup of the given size at screen (x, y); the character is placed over it.
  TBackdrop(int x, int y, int size) {
    TWindowParams p;
    p.ClassName = "BrivolanCharacterTestBackdrop";
    p.Style = WS_POPUP | WS_VISIBLE;
    p.X = x, p.Y = y, p.Width = p.Height = size;
    Create(p);
  }

protected:
  bool HasPaint() const override { return true; }
  void OnPaint(HDC dc, const PAINTSTRUCT& ps) override {
    // The brush is released by its handle wrapper when painting ends.
    TBrushHandle b(::CreateSolidBrush(RGB(58, 110, 165)));
    RECT r{0, 0, ClientWidth(), ClientHeight()};
    ::FillRect(dc, &r, b.Get());
  }
};

// The screen as X shows it, blended by the compositor: Wine runs the system's own
// screenshot tool (Wine's BitBlt from the screen reads the window's bits unblended).
// False when it cannot be run; the caller then keeps a BitBlt capture.
bool ImportScreen(const RECT& r, const std::string& unixPath, const std::string& windowsPath) {
  // For the backdrop at (80, 80) sized 168 the crop reads "168x168+80+80", and +repage drops the
  // crop offset from the saved image.
  std::string cmd = "Z:\\usr\\bin\\import -window root -crop " + std::to_string(r.right - r.left) +
                    "x" + std::to_string(r.bottom - r.top) + "+" + std::to_string(r.left) + "+" +
                    std::to_string(r.top) + " +repage " + unixPath;
  ::DeleteFileA(windowsPath.c_str());
  if (!StartUnixProgram(cmd)) return false;
  // The finished file is the answer.
  for (int waited = 0; waited < 10000; waited += 50) {
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (::GetFileAttributesExA(windowsPath.c_str(), GetFileExInfoStandard, &a) &&
        a.nFileSizeLow > 0) {
      ::Sleep(200);
      return true;
    }
    ::Sleep(50);
  }
  return false;
}

class CharacterControlTest : public testing::Test {
protected:
  // The application is initialised before the control creates windows, and the recorder is
  // attached at once so no event is missed.
  void SetUp() override {
    TApplication::Instance().Initialize();
    control = std::make_unique<TWin32CharacterControl>(std::make_shared<TWin32FileSystem>());
    control->SetEvents(&recorder);
  }
  void TearDown() override {
    // The recorder is detached before the control goes, then queued messages are pumped for 20 ms
    // so none is left for the next test.
    if (control) control->SetEvents(nullptr);
    control.reset();
    PumpMessages(20);
  }
  std::shared_ptr<ICharacter> LoadAt(const std::string& file, int left, int top) {
    // On a failed load null is returned and the caller's ASSERT stops the test.
    auto request = control->Load(kId, DataFile(file));
    EXPECT_EQ(request->GetStatus(), TCharacterLoadStatus::Complete) << file;
    if (request->GetStatus() != TCharacterLoadStatus::Complete) return nullptr;
    auto ch = control->Character(kId);
    // Positions are 16-bit in the character interface, hence the casts.
    ch->SetLeft(static_cast<int16_t>(left));
    ch->SetTop(static_cast<int16_t>(top));
    // The recorder keeps the character so each event stores where it was.
    recorder.character = ch;
    return ch;
  }
  // Pumps until the running animation ends; false after the timeout.
  bool WaitForRest(int timeoutMs = 8000) {
    // Rest means no running and no queued animation; pumping 20 ms per round, the default 8000 ms
    // gives 400 rounds.
    for (int waited = 0; waited < timeoutMs; waited += 20) {
      if (control->CurrentAnimation().empty() && control->QueuedAnimations() == 0) return true;
      PumpMessages(20);
    }
    return false;
  }
  // The window is found by its class alone, so each test expects at most one character window.
  static HWND CharacterWindow() { return ::FindWindowA(kCharacterWindowClass, nullptr); }
  // Positions are client coordinates of the character window; with the character at (100, 100),
  // client (64, 90) is screen (164, 190).
  static void Post(UINT msg, WPARAM keys, int clientX, int clientY) {
    ::PostMessageA(CharacterWindow(), msg, keys, MAKELPARAM(clientX, clientY));
  }

  TRecorder recorder;
  std::unique_ptr<TWin32CharacterControl> control;
};
}  // namespace

TEST_F(CharacterControlTest, ShowsTheScientistWhereToldWithoutTakingTheFocusAndPlaysEveryMood) {
  // A backdrop is made the foreground window first, so the test can show that showing the
  // character leaves it there.
  TBackdrop focus(600, 500, 100);
  ::SetForegroundWindow(focus.Handle());
  ::SetFocus(focus.Handle());
  PumpMessages(50);
  HWND foreground = ::GetForegroundWindow();

  auto ch = LoadAt("Scientist.acs", 100, 100);
  ASSERT_TRUE(ch);
  HWND w = CharacterWindow();
  ASSERT_TRUE(w);
  // Loading creates the window hidden; only Show makes it visible.
  EXPECT_FALSE(::IsWindowVisible(w)) << "loading shows nothing";
  EXPECT_EQ(ch->GetWidth(), 128);
  EXPECT_EQ(ch->GetHeight(), 128);
  // Popup menu, idle play, help mode and balloon are turned off so only the played animations run.
  ch->SetAutoPopupMenu(false), ch->SetIdleOn(false), ch->SetHelpModeOn(false),
      ch->SetBalloonStyle(0);
  ch->Activate(kCharacterActivateTopmost);
  ch->Show(false);
  EXPECT_TRUE(::IsWindowVisible(w)) << "visible from the showing animation's first frame";
  ASSERT_TRUE(WaitForRest());

  RECT r;
  ::GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right - r.left, 128);
  LONG ex = ::GetWindowLongA(w, GWL_EXSTYLE);
  // The window must be layered, a tool window, topmost and never activated; each bit is checked on
  // its own so a failure names it.
  for (LONG bit : std::initializer_list<LONG>{WS_EX_LAYERED, WS_EX_TOOLWINDOW, WS_EX_TOPMOST,
                                              WS_EX_NOACTIVATE})
    EXPECT_TRUE(ex & bit) << bit;
  EXPECT_EQ(::GetForegroundWindow(), foreground);
  EXPECT_NE(::GetForegroundWindow(), w);

  std::vector<std::string> names = ch->AnimationNames();
  for (const char* mood : kMoods) {
    EXPECT_NE(std::find(names.begin(), names.end(), mood), names.end()) << mood;
    ch->StopAll();
    ch->Play(mood);
    EXPECT_EQ(control->CurrentAnimation(), mood);
    EXPECT_TRUE(WaitForRest()) << mood << " never ended";
  }
  // An unknown animation throws instead of being ignored.
  EXPECT_THROW(ch->Play("Juggle"), ECharacterError);
  ch->Play("success");
  EXPECT_EQ(control->CurrentAnimation(), "Success") << "names match without regard to case";

  // StopAll empties the queue; the character rests, still shown.
  ch->Play("Idle");
  ch->Play("Think");
  // Two plays in a row count as two queued animations.
  EXPECT_EQ(control->QueuedAnimations(), 2u);
  ch->StopAll();
  EXPECT_EQ(control->QueuedAnimations(), 0u);
  EXPECT_EQ(control->CurrentAnimation(), "");
  EXPECT_TRUE(::IsWindowVisible(w));

  // A hiding cut off still ends hidden, a showing cut off still ends visible.
  ch->Hide(false);
  ch->StopAll();
  EXPECT_FALSE(::IsWindowVisible(w));
  ch->Show(false);
  ch->StopAll();
  EXPECT_TRUE(::IsWindowVisible(w));
  ch->Hide(false);
  EXPECT_TRUE(WaitForRest());
  EXPECT_FALSE(::IsWindowVisible(w));
}

TEST_F(CharacterControlTest, MouseOnOpaquePixelsGivesClicksAndDragsInScreenCoordinates) {
  auto ch = LoadAt("Scientist.acs", 100, 100);
  ASSERT_TRUE(ch);
  ch->Show(true);
  PumpMessages(50);
  HWND w = CharacterWindow();
  // The coat in the middle takes the mouse; the empty corner lets it through.
  EXPECT_EQ(::SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(164, 190)), HTCLIENT);
  EXPECT_EQ(::SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(102, 102)), HTTRANSPARENT);

  // A right press and release gives a Click with Button 2; the second pair adds MK_SHIFT, which
  // shows as Shift 1.
  Post(WM_RBUTTONDOWN, MK_RBUTTON, 64, 90);
  Post(WM_RBUTTONUP, 0, 64, 90);
  Post(WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, 60, 80);
  Post(WM_RBUTTONUP, MK_SHIFT, 60, 80);
  PumpMessages(50);
  ASSERT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(recorder.events[0].Kind, "Click");
  EXPECT_EQ(recorder.events[0].Mouse.CharacterId, kId);
  EXPECT_EQ(recorder.events[0].Mouse.Button, 2);
  EXPECT_EQ(recorder.events[0].Mouse.Shift, 0);
  // Events carry screen coordinates: client (64, 90) plus the window's (100, 100).
  EXPECT_EQ(recorder.events[0].Mouse.X, 164);
  EXPECT_EQ(recorder.events[0].Mouse.Y, 190);
  EXPECT_EQ(recorder.events[1].Mouse.Shift, 1);

  recorder.events.clear();
  Post(WM_LBUTTONDOWN, MK_LBUTTON, 64, 90);
  Post(WM_LBUTTONUP, 0, 64, 90);
  // A double click arrives as down, up, double-click, up; the control gives a Click for the first
  // pair and a DblClick for the second, never two Clicks.
  Post(WM_LBUTTONDBLCLK, MK_LBUTTON, 64, 90);
  Post(WM_LBUTTONUP, 0, 64, 90);
  PumpMessages(50);
  ASSERT_EQ(recorder.events.size(), 2u) << "a double click gives one Click, then DblClick";
  EXPECT_EQ(recorder.events[0].Kind, "Click");
  EXPECT_EQ(recorder.events[1].Kind, "DblClick");
  EXPECT_EQ(recorder.events[1].Mouse.Button, 1);
  EXPECT_EQ(recorder.events[1].Mouse.X, 164);

  // A move within the drag threshold is still a click.
  recorder.events.clear();
  Post(WM_LBUTTONDOWN, MK_LBUTTON, 64, 90);
  // One pixel of movement stays under the drag threshold.
  Post(WM_MOUSEMOVE, MK_LBUTTON, 65, 90);
  Post(WM_LBUTTONUP, 0, 65, 90);
  PumpMessages(50);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].Kind, "Click");

  // A drag: the window follows the pointer; no Click afterwards.
  recorder.events.clear();
  Post(WM_LBUTTONDOWN, MK_LBUTTON, 64, 90);
  Post(WM_MOUSEMOVE, MK_LBUTTON, 94, 110);  // +30, +20: the window moves to (130, 120)
  PumpMessages(50);
  // The pointer's next position relative to the moved window: screen (214, 230).
  Post(WM_MOUSEMOVE, MK_LBUTTON, 84, 110);
  // The button goes up at client (64, 90) of the window now at (150, 140), that is screen (214,
  // 230), where DragComplete is reported.
  Post(WM_LBUTTONUP, 0, 64, 90);
  PumpMessages(50);
  ASSERT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(recorder.events[0].Kind, "DragStart");
  EXPECT_EQ(recorder.events[0].Mouse.Button, 1);
  // DragStart reports the pointer where the drag began moving: screen 164 + 30 = 194.
  EXPECT_EQ(recorder.events[0].Mouse.X, 164 + 30);
  EXPECT_EQ(recorder.events[1].Kind, "DragComplete");
  // The window keeps the grab point (64, 90) under the pointer: 214 − 64 = 150 and 230 − 90 = 140.
  EXPECT_EQ(recorder.events[1].Left, 150);
  EXPECT_EQ(recorder.events[1].Top, 140);
  EXPECT_EQ(recorder.events[1].Mouse.X, 214);
  EXPECT_EQ(recorder.events[1].Mouse.Y, 230);
  EXPECT_EQ(ch->GetLeft(), 150);
  EXPECT_EQ(ch->GetTop(), 140);
}

TEST_F(CharacterControlTest, AHandlerMayDestroyTheControlInsideItsOwnEvent) {
  ASSERT_TRUE(LoadAt("Quillfern.acs", 200, 200));
  control->Character(kId)->Show(true);
  // The character is dropped so the recorder reads no position while the control is destroyed
  // inside its own event.
  recorder.character.reset();
  // The handler destroys the control from within the Click; the control must survive returning
  // from its own callback.
  recorder.onClick = [this] { control.reset(); };
  Post(WM_RBUTTONDOWN, MK_RBUTTON, 64, 80);
  Post(WM_RBUTTONUP, 0, 64, 80);
  PumpMessages(100);
  EXPECT_FALSE(control);
  // Only the Click is recorded, and the character window is gone with the control.
  EXPECT_EQ(recorder.events.size(), 1u);
  EXPECT_FALSE(CharacterWindow());
}

TEST_F(CharacterControlTest, ACharacterToldToHideFinishesItsHidingAnimationAfterItsControlGoes) {
  auto ch = LoadAt("Scientist.acs", 100, 100);
  ASSERT_TRUE(ch);
  ch->Show(true);
  // Visible and resting: the control's end takes it off the screen at once.
  HWND w = CharacterWindow();
  ASSERT_TRUE(w && ::IsWindowVisible(w));
  // A shown, resting character goes with its control at once: its window is destroyed.
  control.reset();
  EXPECT_FALSE(::IsWindow(w));

  control = std::make_unique<TWin32CharacterControl>(std::make_shared<TWin32FileSystem>());
  ch = LoadAt("Scientist.acs", 100, 100);
  ASSERT_TRUE(ch);
  ch->Show(true);
  // Hide starts the hiding animation; destroying the control now leaves the window alive to finish
  // it.
  ch->Hide(false);
  w = CharacterWindow();
  control.reset();
  ASSERT_TRUE(::IsWindow(w));
  EXPECT_TRUE(::IsWindowVisible(w)) << "the hiding animation plays on";
  // The character object outlives its control, but calls on it throw.
  EXPECT_THROW(ch->Play("Idle"), ECharacterError) << "its old object fails as after an unload";
  Post(WM_RBUTTONUP, 0, 64, 80);  // no events reach the gone control's sink
  const DWORD start = ::GetTickCount();
  while (::IsWindow(w) && ::GetTickCount() - start < 6000) PumpMessages(20);
  EXPECT_FALSE(::IsWindow(w)) << "gone once hidden";
  EXPECT_TRUE(recorder.events.empty());
}

TEST_F(CharacterControlTest, AtTheProgramsEndTheHidingIsPlayedOutWithinItsBound) {
  // A character whose hiding animation would take a minute.
  TCharacterFile slow;
  slow.Width = slow.Height = 8;
  // One 8 by 8 image of 4 bytes per pixel, every byte 0xFF.
  slow.Images = {CompressCharacterImage(std::vector<uint8_t>(8 * 8 * 4, 0xFF))};
  // The 60000 ms in Hiding makes the minute of the comment above; HideAnimation picks Hiding as
  // the first animation, index 0.
  slow.Animations = {{"Hiding", {{0, 60000}}}, {"Idle", {{0, 100}}}};
  slow.HideAnimation = 0;
  const std::string file = ArtifactsDir() + "\\slow-hiding.acs";
  // The character file is written to the artifacts folder and deleted at the end.
  std::ofstream(file, std::ios::binary) << WriteCharacterFile(slow);
  ASSERT_EQ(control->Load(kId, file)->GetStatus(), TCharacterLoadStatus::Complete);
  auto ch = control->Character(kId);
  ch->Show(true);
  ch->Hide(false);
  HWND w = CharacterWindow();
  control.reset();
  ASSERT_TRUE(::IsWindowVisible(w));
  // No message loop runs: the program's own loop has ended.
  const DWORD start = ::GetTickCount();
  // FinishDepartingCharacters must close the still-hiding window without a message loop and far
  // sooner than the minute; 5 seconds are allowed.
  FinishDepartingCharacters();
  const DWORD took = ::GetTickCount() - start;
  EXPECT_FALSE(::IsWindow(w));
  EXPECT_LT(took, 5000u) << "the departure is bounded";
  ::DeleteFileA(file.c_str());
}

TEST_F(CharacterControlTest, DamagedOrMissingFilesFailToLoadAndCallsAfterUnloadFailCleanly) {
  // A truncated copy of the real character, and a file that is not a character at all.
  std::ifstream in(DataFile("Scientist.acs"), std::ios::binary);
  // The whole file is read through stream iterators; over 1000 bytes, half of it is a real
  // truncation.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
  std::string dir = ArtifactsDir();
  struct Case {
    const char* file;
    std::string content;
  } cases[] = {{"\\truncated.acs", bytes.substr(0, bytes.size() / 2)},
               {"\\text.acs", "not a character"}};
  // Half the real file and a plain text file both fail to load, and afterwards no character is
  // held under the id.
  for (const Case& c : cases) {
    std::ofstream(dir + c.file, std::ios::binary) << c.content;
    EXPECT_EQ(control->Load(kId, dir + c.file)->GetStatus(), TCharacterLoadStatus::Failed)
        << c.file;
    EXPECT_THROW(control->Character(kId), ECharacterError);
    ::DeleteFileA((dir + c.file).c_str());
  }
  // A path with no file fails the same way, and no character window remains.
  EXPECT_EQ(control->Load(kId, dir + "\\missing.acs")->GetStatus(), TCharacterLoadStatus::Failed);
  EXPECT_FALSE(CharacterWindow());

  auto ch = LoadAt("Scientist.acs", 100, 100);
  ASSERT_TRUE(ch);
  recorder.character.reset();
  // A second id while one is held fails: the control holds one character.
  EXPECT_EQ(control->Load("Another", DataFile("Quillfern.acs"))->GetStatus(),
            TCharacterLoadStatus::Failed)
      << "one character per control";
  ch->Show(false);
  // After Unload each call on the old object throws and Character no longer finds the id; a second
  // Unload of the same id must not throw.
  control->Unload(kId);
  EXPECT_FALSE(CharacterWindow());
  EXPECT_THROW(ch->Play("Idle"), ECharacterError);
  EXPECT_THROW(ch->GetLeft(), ECharacterError);
  EXPECT_THROW(ch->SetTop(5), ECharacterError);
  EXPECT_THROW(ch->Show(false), ECharacterError);
  EXPECT_THROW(ch->StopAll(), ECharacterError);
  EXPECT_THROW(ch->AnimationNames(), ECharacterError);
  EXPECT_THROW(control->Character(kId), ECharacterError);
  control->Unload(kId);
  // The control loads again after an unload.
  EXPECT_TRUE(LoadAt("Quillfern.acs", 0, 0));
}

TEST_F(CharacterControlTest, ScreenshotsOfEachDefaultCharacterInEachMood) {
  std::string dir = ArtifactsDir();
  ASSERT_FALSE(dir.empty());
  // The backdrop at (80, 80) sized 168 frames the 128-pixel character at (100, 100) with 20 pixels
  // on each side.
  TBackdrop backdrop(80, 80, 168);
  for (const char* file : {"Scientist", "Quillfern"}) {
    // A new control for each character, since a control holds only one.
    control = std::make_unique<TWin32CharacterControl>(std::make_shared<TWin32FileSystem>());
    auto ch = LoadAt(std::string(file) + ".acs", 100, 100);
    ASSERT_TRUE(ch);
    ch->Show(true);
    // 300 ms let the showing animation run before the moods are played.
    PumpMessages(300);
    const struct {
      const char* mood;
      int ms;
    } moments[] = {{"Initial", 1000}, {"Fail", 1100},  {"Success", 900},
                   {"Idle", 600},     {"Think", 1600}, {"Ask", 1000}};
    for (auto [mood, ms] : moments) {
      ch->StopAll();
      ch->Play(mood);
      // Into the middle of the mood, where it shows most.
      PumpMessages(ms);
      ::InvalidateRect(backdrop.Handle(), nullptr, TRUE);
      PumpMessages(30);
      std::string name = std::string("character-") + file + "-" + mood;
      // Without BRIVOLAN_ARTIFACTS giving the folder's Unix path, or if import fails,
      // CaptureWindowToBmp saves the backdrop as a BMP instead of a PNG.
      const char* unixDir = std::getenv("BRIVOLAN_ARTIFACTS");
      if (!unixDir ||
          !ImportScreen(backdrop.WindowRect(), std::string(unixDir) + "/" + name + ".png",
                        dir + "\\" + name + ".png")) {
        EXPECT_TRUE(CaptureWindowToBmp(backdrop.Handle(), dir + "\\" + name + ".bmp"));
      }
    }
    control.reset();
  }
}

TEST_F(CharacterControlTest, TheTestOnlyCharacterLoadsAndLacksSomeMoods) {
  // The test-only character lives in testdata beside the artifacts folder, not in the
  // distribution.
  auto request = control->Load(kId, ArtifactsDir() + "\\..\\testdata\\Sprout.acs");
  ASSERT_EQ(request->GetStatus(), TCharacterLoadStatus::Complete);
  auto ch = control->Character(kId);
  std::vector<std::string> names = ch->AnimationNames();
  auto has = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
  EXPECT_TRUE(has("Initial"));
  EXPECT_TRUE(has("Idle"));
  for (const char* missing : {"Fail", "Success", "Think", "Ask"}) {
    EXPECT_FALSE(has(missing)) << missing;
    // A mood the file lacks throws when played.
    EXPECT_THROW(ch->Play(missing), ECharacterError) << missing;
  }
}
