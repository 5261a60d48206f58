/*
 * Drives the setup and uninstall windows in this process over fake system, agent and host ports: a
 * test posts clicks and keys, pumps messages, then checks each control's text, visibility,
 * enabling and focus. The fixture builds a standard setup in the fake file system, sends
 * everything the application's exception box receives into `errors`, and counts calls of the
 * form's end callback in `ends`. Answers for the host's questions are queued in `host.answers`,
 * and each box the host shows is recorded in `host.shown` as a "kind: text" string, so a test can
 * script confirmations and check their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/setup/Installer.h"
#include "core/setup/SetupFlow.h"
#include "core/setup/SetupWindowTexts.h"
#include "core/setup/UninstallFlow.h"
#include "tests/core/setup/FakeSetupPorts.h"
#include "tests/core/setup/FakeSetupWindows.h"
#include "tests/core/setup/SetupFixture.h"
#include "tests/winsupport/FormTestUtils.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/setup/FormUninstall.h"
#include "win/setup/SetupForm.h"
#include "win/ui/Application.h"

// The setup and uninstall windows over the installer's fakes: what each control shows
// on each page, and what clicks, typing and keys do.

namespace {

namespace text = setup_window_text;

class SetupFormsTest : public ::testing::Test {
protected:
  void SetUp() override {
    BuildStandardSetup(sys.files);
    // The exception box is an application-wide setting, and this lambda captures `this`, so it is
    // valid only while this fixture lives; TearDown resets it for that reason.
    TApplication::Instance().SetExceptionBox([this](const std::string& t) { errors.push_back(t); });
  }
  void TearDown() override { TApplication::Instance().SetExceptionBox(nullptr); }

  // The licence uses bare "\n" breaks, which the memo shows as "\r\n" (checked in the first test).
  // Pumping messages after Open lets the window be created and laid out before any control is
  // queried.
  std::unique_ptr<TSetupForm> SetupForm(TSetupFlow& flow) {
    auto form = std::make_unique<TSetupForm>(
        flow, "Brivolan licence\n\nYou may use it.\nLine three.", [this] { ++ends; });
    form->Open("Brivolan Installer  - Version 1.1.0");
    PumpMessages(100);
    return form;
  }

  TFakeSetupSystem sys;
  TFakeAgentProgram agent;
  TFakeSetupHost host;
  std::vector<std::string> errors;
  // Calls of the end callback given to the form; each test that closes a window expects exactly
  // one.
  int ends = 0;
};

TEST_F(SetupFormsTest, SetupWalksFromTheLicenceToTheDonePageAndFinishStartsTheAgent) {
  TSetupFlow flow(sys.Ports(), agent, host, kFixtureSetup);
  auto form = SetupForm(flow);
  HWND w = form->Handle();
  EXPECT_EQ(form->GetText(), "Brivolan Installer  - Version 1.1.0");
  EXPECT_EQ(form->ClientWidth(), TSetupForm::kClientWidth);
  EXPECT_EQ(form->ClientHeight(), TSetupForm::kClientHeight);
  EXPECT_EQ(ItemText(w, TSetupForm::kAgreeLabel), "Software License Agreement");
  EXPECT_EQ(ItemText(w, TSetupForm::kAgreeMemo),
            "Brivolan licence\r\n\r\nYou may use it.\r\nLine three.");
  EXPECT_TRUE(ItemVisible(w, TSetupForm::kAgreeCheck));
  EXPECT_FALSE(ItemVisible(w, TSetupForm::kFolderEdit));
  EXPECT_FALSE(ItemVisible(w, TSetupForm::kProgress));
  EXPECT_FALSE(ItemVisible(w, TSetupForm::kFinish));
  EXPECT_FALSE(ItemEnabled(w, TSetupForm::kInstall));
  SaveArtifact(w, "setup_licence.bmp");

  PostClick(w, TSetupForm::kAgreeCheck);
  EXPECT_FALSE(ItemVisible(w, TSetupForm::kAgreeCheck));
  EXPECT_TRUE(ItemVisible(w, TSetupForm::kFolderEdit));
  EXPECT_EQ(ItemText(w, TSetupForm::kFolderEdit),
            "C:\\Users\\u\\AppData\\Local\\Programs\\Brivolan");
  EXPECT_EQ(::GetFocus(), Item(w, TSetupForm::kFolderEdit));
  EXPECT_TRUE(ItemEnabled(w, TSetupForm::kInstall));
  SaveArtifact(w, "setup_folder.bmp");

  // The fake shell's folder dialog returns this; the form appends "\\Brivolan" to it, so
  // "D:\\Apps" becomes "D:\\Apps\\Brivolan".
  sys.shell.browseResult = "D:\\Apps";
  PostClick(w, TSetupForm::kChangeFolder);
  EXPECT_EQ(ItemText(w, TSetupForm::kFolderEdit), "D:\\Apps\\Brivolan");

  // A blank folder is refused and the page stays.
  ::SendMessageA(Item(w, TSetupForm::kFolderEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("   "));
  // A folder of spaces makes Install show the kFolderNotFull error through the host, keeps the
  // folder page, and creates nothing under C:\\Programs\\.
  PostClick(w, TSetupForm::kInstall);
  EXPECT_EQ(host.shown, std::vector<std::string>{"error: " + std::string(text::kFolderNotFull)});
  EXPECT_TRUE(ItemVisible(w, TSetupForm::kInstall));
  EXPECT_FALSE(sys.files.DirectoryExists("C:\\Programs\\"));

  ::SendMessageA(Item(w, TSetupForm::kFolderEdit), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>("C:\\Programs\\Brivolan"));
  PostClick(w, TSetupForm::kInstall);
  // The streamed errors.front() is evaluated only when the expectation fails, that is when errors
  // holds at least one entry.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_FALSE(ItemVisible(w, TSetupForm::kInstall));
  EXPECT_FALSE(ItemVisible(w, TSetupForm::kAgreeMemo));
  EXPECT_TRUE(ItemVisible(w, TSetupForm::kFinish));
  EXPECT_EQ(ItemText(w, TSetupForm::kDoneLabel), "Brivolan installed sucessfuly.");
  EXPECT_EQ(::SendMessageA(Item(w, TSetupForm::kRunCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(::SendMessageA(Item(w, TSetupForm::kProgress), PBM_GETPOS, 0, 0), 6)
      << "the last of seven entries";
  EXPECT_TRUE(sys.files.FileExists("C:\\Programs\\Brivolan\\agent.exe"));
  SaveArtifact(w, "setup_done.bmp");

  PostClick(w, TSetupForm::kFinish);
  // Finish starts "Agent.exe", spelled differently from the "agent.exe" file checked above; this
  // comparison is exact.
  EXPECT_EQ(host.started, std::vector<std::string>{"C:\\Programs\\Brivolan\\Agent.exe"});
  EXPECT_EQ(ends, 1);
  // No confirmation is asked here: host.shown still holds only the one earlier folder error.
  EXPECT_EQ(form->Handle(), nullptr) << "Finish ends without the closing question";
  EXPECT_EQ(host.shown.size(), 1u);
}

TEST_F(SetupFormsTest, FinishWithTheBoxClearedStartsNothing) {
  TSetupFlow flow(sys.Ports(), agent, host, kFixtureSetup);
  auto form = SetupForm(flow);
  HWND w = form->Handle();
  PostClick(w, TSetupForm::kAgreeCheck);
  PostClick(w, TSetupForm::kInstall);
  ASSERT_TRUE(ItemVisible(w, TSetupForm::kFinish));
  // The run box starts checked on the done page, so one click clears it; the Enter key posted to
  // the focused control then acts as Finish.
  PostClick(w, TSetupForm::kRunCheck);
  ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_RETURN, 0);  // Enter is Finish on the done page
  PumpMessages(150);
  EXPECT_TRUE(host.started.empty());
  EXPECT_EQ(ends, 1);
}

TEST_F(SetupFormsTest, CancelEscapeAndTheCloseBoxAskBeforeEnding) {
  TSetupFlow flow(sys.Ports(), agent, host, kFixtureSetup);
  auto form = SetupForm(flow);
  HWND w = form->Handle();
  // Answers are taken in order: Escape gets false, Cancel gets false, the close box gets true.
  // Only the third ends the form, so three identical confirmations are recorded and ends reaches
  // 1.
  host.answers = {false, false, true};
  ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
  PumpMessages(150);
  PostClick(w, TSetupForm::kCancel);
  EXPECT_TRUE(::IsWindow(w));
  ::PostMessageA(w, WM_CLOSE, 0, 0);
  PumpMessages(150);
  EXPECT_EQ(host.shown,
            std::vector<std::string>(3, "confirm: " + std::string(text::kTerminateSetup)));
  EXPECT_FALSE(::IsWindow(w));
  EXPECT_EQ(ends, 1);
}

TEST_F(SetupFormsTest, AFailedInstallationReachesTheExceptionBoxWithoutTheDonePage) {
  // With only these 3000 bytes, installation throws; the exception reaches `errors` through the
  // application's box, not a host box, and the done page never appears.
  sys.files.PutFile(kFixtureSetup, std::string(3000, 'U'));  // the stub alone
  TSetupFlow flow(sys.Ports(), agent, host, kFixtureSetup);
  auto form = SetupForm(flow);
  HWND w = form->Handle();
  PostClick(w, TSetupForm::kAgreeCheck);
  PostClick(w, TSetupForm::kInstall);
  EXPECT_EQ(errors, std::vector<std::string>{"Distributive corrupted"});
  EXPECT_FALSE(ItemVisible(w, TSetupForm::kFinish));
}

TEST_F(SetupFormsTest, UninstallWindowWaitsForTheAgentAndReportsCompletion) {
  TSetupFlow setup(sys.Ports(), agent, host, kFixtureSetup);
  // Installs through the flow directly, with no form, so the uninstall window finds installed
  // files to remove.
  setup.Accept();
  ASSERT_EQ(setup.Install("C:\\Programs\\Brivolan", sys.progress),
            TSetupFlow::TInstallResult::Done);

  TUninstallFlow flow(sys.Ports(), agent, host, "C:\\Programs\\Brivolan\\");
  TFormUninstall form(flow, [this] { ++ends; });
  form.Open();
  PumpMessages(100);
  HWND w = form.Handle();
  EXPECT_EQ(form.GetText(), "Brivolan Uninstaller");
  EXPECT_EQ(form.ClientWidth(), TFormUninstall::kClientWidth);
  EXPECT_EQ(form.ClientHeight(), TFormUninstall::kClientHeight);
  EXPECT_EQ(ItemText(w, TFormUninstall::kUninstall), "Uninstall");
  SaveArtifact(w, "uninstall.bmp");

  agent.running = true;  // an agent that does not end
  // With the agent kept running and the single answer false, Uninstall shows the running-agent
  // message, then the terminate question; the answer no leaves the window and the files in place.
  host.answers = {false};
  PostClick(w, TFormUninstall::kUninstall);
  EXPECT_EQ(host.shown,
            (std::vector<std::string>{"message: " + std::string(text::kAgentRunningUninstall),
                                      "confirm: " + std::string(text::kTerminateUninstall)}));
  EXPECT_TRUE(::IsWindow(w));
  EXPECT_TRUE(sys.files.FileExists("C:\\Programs\\Brivolan\\agent.exe"));

  agent.running = false;
  host.shown.clear();
  ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_RETURN,
                 0);  // Enter is Uninstall; the focus came back
  PumpMessages(150);
  EXPECT_EQ(host.shown, std::vector<std::string>{
                            "info [Brivolan Uninstaller]: Brivolan uninstallation complete."});
  EXPECT_FALSE(sys.files.FileExists("C:\\Programs\\Brivolan\\agent.exe"));
  EXPECT_FALSE(::IsWindow(w));
  EXPECT_EQ(ends, 1);
}

}  // namespace
