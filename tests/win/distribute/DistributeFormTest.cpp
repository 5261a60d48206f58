/*
 * Runs the distribution window over a data store created in a temporary program folder filled with
 * placeholder program and data files. A save-dialog double records the setup file name the form
 * proposes and answers with a fixed path, while a box answerer records the message boxes. The
 * tests check which permission rows are ticked and enabled for the stored options, that OK writes
 * the setup file and closes the window, that Escape cancels, and that a missing program file shows
 * an error and leaves no setup file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/TempDir.h"
#include "core/base/Utils.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/profile/IAgentConfig.h"
#include "core/setup/SetupReader.h"
#include "core/store/DataStoreFactory.h"
#include "tests/winsupport/FormTestUtils.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/base/WinUtils.h"
#include "win/distribute/DistributeForm.h"
#include "win/setup/Win32SetupPorts.h"
#include "win/ui/Application.h"

// The distribution window over a real brain in a folder of its own: its rows, what a
// tick does, and OK writing the setup file.

namespace {

class TAnswerSave : public IFileDialogs {
public:
  // Records the proposed name; an empty answer acts as a cancelled dialog and returns false,
  // otherwise the answer replaces the name.
  bool ExecuteSave(TSaveDialogRequest& r) override {
    proposed = r.FileName;
    if (answer.empty()) return false;
    r.FileName = answer;
    return true;
  }
  std::string answer, proposed;
};

class DistributeFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The temporary folder stands in for the program folder; its data subfolder holds the store,
    // and the out subfolder receives the setup file.
    app = tmp.path().string() + "\\";
    ::CreateDirectoryA((app + "data").c_str(), nullptr);
    ::CreateDirectoryA((app + "out").c_str(), nullptr);
    for (const char* f : {"Uninstall.exe", "Agent.exe", "bridge.ocx", "data\\Scientist.acs",
                          "data\\agent.dic", "data\\script.htm"})
      std::ofstream(app + f, std::ios::binary) << "body of " << f;
    // The store is created in the data folder, beside the placeholder data files.
    store = TDataStoreFactory(TStorePorts{std::make_shared<TWin32FileSystem>(), app + "data\\"})
                .CreateStore();
    config = store->GetConfig();
  }
  // The store is released explicitly at the end of each test.
  void TearDown() override { store.reset(); }

  TempDir tmp;
  std::string app;
  std::shared_ptr<IDataStore> store;
  std::shared_ptr<IAgentConfig> config;
  TWin32FileSystem files;
  TAnswerSave dialogs;
};

TEST_F(DistributeFormTest, RowsShowTheHeldRightsAndOkWritesTheSetupFile) {
  config->SetOptions(0x0016);  // owner properties, distribute, teach
  config->SetName("My Agent");
  TDistributeForm form(files, dialogs, TToolWindowContext{nullptr, store, config}, app);
  form.Open();
  PumpMessages(100);
  HWND w = form.Handle();
  EXPECT_EQ(form.GetText(), "Agent Distribution");
  EXPECT_EQ(form.ClientWidth(), TDistributeForm::kClientWidth);
  EXPECT_EQ(form.ClientHeight(), TDistributeForm::kClientHeight);
  EXPECT_EQ(ItemText(w, TDistributeForm::kGroup), " Grant permissions ");
  EXPECT_EQ(::GetWindow(w, GW_OWNER), TApplication::Instance().Handle());
  // Rows 0, 2 and 3 are the rights held under these options; each row is ticked and enabled
  // exactly when held.
  const bool held[] = {true, false, true, true, false, false, false, false};
  for (int i = 0; i < 8; ++i) {
    int id = TDistributeForm::kFirstRow + i;
    EXPECT_EQ(::SendMessageA(Item(w, id), BM_GETCHECK, 0, 0) == BST_CHECKED, held[i]) << i;
    EXPECT_EQ(ItemEnabled(w, id), held[i]) << i;
  }
  EXPECT_EQ(ItemText(w, TDistributeForm::kFirstRow + 3), "Teach agent");
  EXPECT_TRUE(ItemEnabled(w, TDistributeForm::kOk));
  SaveArtifact(w, "distribute.bmp");

  PostClick(w, TDistributeForm::kFirstRow + 2);  // the recipient may not distribute again
  // Clicking a held row clears its tick.
  EXPECT_NE(::SendMessageA(Item(w, TDistributeForm::kFirstRow + 2), BM_GETCHECK, 0, 0),
            BST_CHECKED);

  TBoxAnswerer boxes;
  // The dialog answers with a path in the out folder, while the form proposes setup_My_Agent.exe
  // in the program folder, made from the name "My Agent" with its space turned into an underscore.
  dialogs.answer = app + "out\\setup_My_Agent.exe";
  PostClick(w, TDistributeForm::kOk);
  PumpMessages(300);
  EXPECT_EQ(dialogs.proposed, app + "setup_My_Agent.exe");
  EXPECT_EQ(boxes.Seen, std::vector<std::string>{"Information: Distributive successfully created"});
  EXPECT_FALSE(form.IsOpen()) << "OK closes the window";
  auto in = OpenToRead(files, dialogs.answer);
  // The written file is read back as a setup directory of seven entries.
  EXPECT_EQ(ReadSetupDirectory(*in).Entries.size(), 7u);
  // Neither the temporary setup file nor the store's clone is left behind.
  EXPECT_FALSE(files.FileExists(dialogs.answer + ".tmp"));
  EXPECT_FALSE(files.FileExists(app + "data\\" + store->GetFileName() + ".clone"));
}

TEST_F(DistributeFormTest, WithoutTheDistributeRightOkIsDisabledAndCancelCloses) {
  config->SetOptions(0x0001);
  TDistributeForm form(files, dialogs, TToolWindowContext{nullptr, store, config}, app);
  form.Open();
  PumpMessages(100);
  HWND w = form.Handle();
  EXPECT_FALSE(ItemEnabled(w, TDistributeForm::kOk));
  ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
  PumpMessages(150);
  EXPECT_FALSE(form.IsOpen());
  EXPECT_TRUE(dialogs.proposed.empty());
}

TEST_F(DistributeFormTest, AMissingProgramFileShowsItsErrorAndLeavesNoSetupFile) {
  ::DeleteFileA((app + "bridge.ocx").c_str());
  // Here OK can be pressed, so the failure comes from the deleted bridge.ocx.
  config->SetOptions(0xFFFF);
  TDistributeForm form(files, dialogs, TToolWindowContext{nullptr, store, config}, app);
  form.Open();
  PumpMessages(100);
  TBoxAnswerer boxes;
  dialogs.answer = app + "out\\setup.exe";
  PostClick(form.Handle(), TDistributeForm::kOk);
  PumpMessages(300);
  // The error names the full path of the missing file, and it is the only box shown.
  EXPECT_EQ(boxes.Seen,
            std::vector<std::string>{"Error: File \"" + app + "bridge.ocx\" not found"});
  EXPECT_FALSE(files.FileExists(dialogs.answer));
  // The temporary file is removed as well.
  EXPECT_FALSE(files.FileExists(dialogs.answer + ".tmp"));
}

}  // namespace
