/*
 * Tests the distribution window against one in-memory file system: its permission rows and rights,
 * the proposed setup file name and save request, and the setup file that OK builds. The store
 * reaches the files through TCloneFaults, which can make the brain's copy fail and lets the
 * engine's own writes pass any write limit. The window writes the setup file straight into the
 * memory file system, so a limit set there hits only the setup file. Dialogs and boxes are
 * recorded: a dialog answer is set before OK, and the shown boxes are compared as a whole
 * sequence. Built setup files are read back through their directory to check the entries, the
 * rights and the packed brain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ForwardingFileSystem.h"
#include "common/WordsQueue.h"
#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/distribute/Distribution.h"
#include "core/files/MemoryFileSystem.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/IEntryFilterQueue.h"
#include "core/profile/AgentConfig.h"
#include "core/setup/SetupReader.h"
#include "core/setup/SetupTexts.h"
#include "core/store/BrainTables.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/Store.h"

namespace {

// kApp is the application folder the window packs from, with its trailing backslash; kData is its
// data folder, where the store's brain lives; kOut is the setup file most tests answer the dialog
// with.
constexpr char kApp[] = "C:\\App\\";
const std::string kData = std::string(kApp) + "data\\";
constexpr char kOut[] = "C:\\Out\\setup_Scientist.exe";

// The engine's way to the one file system of a test, with the brain's copy failing
// on request. The copy is written before the setup file, and the full disk these tests
// mean is the one the setup file meets: the engine's writes pass the write limit.
class TCloneFaults : public TForwardingFileSystem {
public:
  // files_ is kept beside the forwarding base so that each stream handed out can reach the write
  // limit.
  explicit TCloneFaults(TMemoryFileSystem& files) : TForwardingFileSystem(files), files_(files) {}
  // Names ending in .clone are the brain's copy. FailClone makes opening one throw as a full disk
  // would. Every stream handed out, copy or not, is wrapped so that its writes skip the limit.
  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) override {
    if (FailClone && name.ends_with(".clone"))
      throw EFOpenError("Cannot open file \"" + name + "\". Disk full");
    // With FailCloneWrites the copy still opens, but its stream is armed to throw on the first
    // write.
    bool failWrites = FailCloneWrites && name.ends_with(".clone");
    return std::make_unique<TStream>(files_, files_.OpenFile(name, mode), failWrites);
  }
  bool FailClone = false;
  // The copy's file is made, but writing the brain into it fails.
  bool FailCloneWrites = false;

private:
  class TStream : public TForwardingStream {
  public:
    TStream(TMemoryFileSystem& files, std::unique_ptr<IFileStream> s, bool failWrites)
        : TForwardingStream(std::move(s)), files_(files), failWrites_(failWrites) {}
    // A failing copy throws before anything is written. Otherwise the limit is lifted for just
    // this write and then restored, 0 being the value the tests use to put it back, so the
    // engine's writes never use up the room a test leaves for the setup file.
    void WriteAt(int64_t pos, const void* b, size_t n) override {
      if (failWrites_)
        throw EWriteError("Stream write error: There is not enough space on the disk");
      const int64_t limit = files_.WriteLimit();
      files_.SetWriteLimit(0);
      try {
        Inner().WriteAt(pos, b, n);
      } catch (...) {
        files_.SetWriteLimit(limit);
        throw;
      }
      files_.SetWriteLimit(limit);
    }

  private:
    TMemoryFileSystem& files_;
    bool failWrites_;
  };
  TMemoryFileSystem& files_;
};

// Records every save request it is shown. An empty answer cancels the dialog; any other answer
// becomes the chosen file name.
class TFakeDialogs : public IFileDialogs {
public:
  bool ExecuteSave(TSaveDialogRequest& r) override {
    asked.push_back(r);
    if (answer.empty()) return false;
    r.FileName = answer;
    return true;
  }
  std::string answer;
  std::vector<TSaveDialogRequest> asked;
};

// Logs each box and each busy change as one string, prefixed by its kind, so a test can compare
// the whole order, such as busy, idle, then the success info.
class TFakeBoxes : public IDistributeBoxes {
public:
  void ErrorBox(const std::string& t) override { shown.push_back("error: " + t); }
  void InformationBox(const std::string& t) override { shown.push_back("info: " + t); }
  void SetBusy(bool b) override { shown.push_back(b ? "busy" : "idle"); }
  std::vector<std::string> shown;
};

class DistributionTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Words are the blank-separated parts, so searches reach questions by their words.
    queue_ = SetEntryFilterQueue(std::make_shared<TWordsQueue>());
    // The stub is put as Uninstall.exe, while the directory entry and the error for it name
    // uninstall.exe, so finding it does not depend on letter case. Each body names its file.
    for (const char* f : {"Uninstall.exe", "Agent.exe", "bridge.ocx", "data\\Scientist.acs",
                          "data\\agent.dic", "data\\script.htm", "agent.ini"})
      files.PutFile(std::string(kApp) + f, std::string("body of ") + f);
    // Made beforehand so that kOut has a folder to go into.
    files.CreateDir("C:\\Out\\");
    // The store runs on engine_, so its brain in the data folder and the brain's copy go through
    // TCloneFaults.
    store = TDataStoreFactory(TStorePorts{engine_, kData}).CreateStore();
    // config is the store's profile object. Tests change it in memory, and each window built
    // afterwards reads it.
    config = store->GetConfig();
  }
  // The store is dropped before the entry filter queue that SetUp replaced is put back.
  void TearDown() override {
    store.reset();
    SetEntryFilterQueue(queue_);
  }

  // Makes a new window on each call, so it reads the profile's options and name as they are at
  // that moment. Its ports are the memory files themselves, not engine_, so the setup file meets
  // the write limit.
  std::unique_ptr<TDistribution> Window() {
    return std::make_unique<TDistribution>(TDistributePorts{&files, &dialogs, &boxes}, store,
                                           config, kApp);
  }

  // The setup file's directory; the packed brain is opened from a copy of its bytes.
  TSetupDirectory Directory(const std::string& setup) {
    auto in = OpenToRead(files, setup);
    ReadSetupSignature(*in);
    return ReadSetupDirectory(*in);
  }
  // The packed brain, inflated into a file of its own; its path.
  std::string PackedBrain(const std::string& setup) {
    auto in = OpenToRead(files, setup);
    TSetupDirectory dir = ReadSetupDirectory(*in);
    // Entry 5 is the brain, the sixth of the seven entries, named after the store's file.
    const TFileData& brain = dir.Entries.at(5);
    const std::string packed = "C:\\Check\\packed.db";
    files.CreateDir("C:\\Check\\");
    auto out = CreateToWrite(files, packed);
    // Copies the entry's bytes from its start up to the end SetupEntryEnd gives for it.
    CopySetupEntry(*in, brain, SetupEntryEnd(dir, 5), *out);
    // out goes out of scope on return and is closed, which is when the memory file system keeps
    // its bytes, so callers can open the path.
    return packed;
  }
  std::shared_ptr<IAgentConfig> PackedProfile(const std::string& setup) {
    // Opens the inflated brain through engine_ and loads its profile, to check the name and rights
    // that were shipped.
    auto db = brain::OpenDataBase(engine_, PackedBrain(setup));
    return std::make_shared<TAgentConfig>()->Load(*db);
  }
  // Nothing of a build is left: no partial file, no copy of the brain.
  void ExpectNoLeftovers() {
    for (const std::string& f : files.List()) {
      EXPECT_FALSE(f.ends_with(".tmp")) << f;
      EXPECT_FALSE(f.ends_with(".clone")) << f;
    }
  }

  std::shared_ptr<IEntryFilterQueue> queue_;
  TMemoryFileSystem files;
  // Declared after files, which it refers to, so files is built first and destroyed last.
  std::shared_ptr<TCloneFaults> engine_ = std::make_shared<TCloneFaults>(files);
  TFakeDialogs dialogs;
  TFakeBoxes boxes;
  std::shared_ptr<IDataStore> store;
  std::shared_ptr<IAgentConfig> config;
};

// Each row is ticked and enabled only when its right is held. Display order differs from bit
// order: 0x0016 holds bits 1, 2 and 4, which are rows 0, 2 and 3.
TEST_F(DistributionTest, RowsShowTheHeldRightsAndOnlyTheyCanBePassedOn) {
  struct Case {
    uint16_t options;
    std::vector<bool> rows;  // in display order: owner, agent, distribute, teach, knowledge, print,
                             // import, export
    bool ok;
  } cases[] = {
      {0xFFFF, {1, 1, 1, 1, 1, 1, 1, 1}, true},  {0x0000, {0, 0, 0, 0, 0, 0, 0, 0}, false},
      {0x0001, {0, 1, 0, 0, 0, 0, 0, 0}, false},  // agent properties is bit 0, shown second
      {0x0016, {1, 0, 1, 1, 0, 0, 0, 0}, true},   // owner (1), distribute (2), teach (4)
      {0x0008, {0, 0, 0, 0, 1, 0, 0, 0}, false},  // knowledge (3) after teaching
      {0xFF00, {0, 0, 0, 0, 0, 0, 0, 0}, false},  // the high bits grant nothing
  };
  // Each case gets a window built after its options are set. Only the two cases holding bit 2, the
  // distribute row, expect OK enabled. Rights() gives back the low byte, so 0xFFFF gives 0xFF and
  // 0xFF00 gives 0.
  for (const auto& c : cases) {
    config->SetOptions(c.options);
    auto w = Window();
    for (int i = 0; i < kPermissionCount; ++i) {
      EXPECT_EQ(w->RowChecked(i), c.rows[static_cast<size_t>(i)]) << c.options << " row " << i;
      EXPECT_EQ(w->RowEnabled(i), c.rows[static_cast<size_t>(i)]) << c.options << " row " << i;
    }
    EXPECT_EQ(w->OkEnabled(), c.ok) << c.options;
    EXPECT_EQ(w->Rights(), c.options & 0xFF) << "ticks as shown give the low rights back";
  }
  EXPECT_EQ(Window()->RowText(0), "Change owner's properties");
  EXPECT_EQ(Window()->RowText(4), "Change agent knowledge");
}

// Starting from 0x0016, unticking row 2 clears bit 2 (0x04), so 0x16 becomes 0x12; ticking it
// again restores 0x16. Ticking row 1 does nothing because bit 0 is not held.
TEST_F(DistributionTest, RightsFollowTheTicksAndADisabledRowCannotBeTicked) {
  config->SetOptions(0x0016);
  auto w = Window();
  w->SetRowChecked(2, false);  // withhold "Distribute agent"
  w->SetRowChecked(1, true);   // agent properties is not held: stays off
  EXPECT_FALSE(w->RowChecked(1));
  EXPECT_EQ(w->Rights(), 0x0012);
  w->SetRowChecked(2, true);
  EXPECT_EQ(w->Rights(), 0x0016);
}

// Each character a Windows file name cannot hold, and the tab, becomes an underscore while dots
// stay. So "..\..\Windows\x" remains a single name inside the application folder, and an empty
// agent name still gives setup_.exe.
TEST_F(DistributionTest, ProposedFileNameReplacesEveryCharacterAFileNameCannotHold) {
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"My Agent", "C:\\App\\setup_My_Agent.exe"},
      {"Scientist", "C:\\App\\setup_Scientist.exe"},
      {"a/b\\c:d*e?f\"g<h>i|j", "C:\\App\\setup_a_b_c_d_e_f_g_h_i_j.exe"},
      {"..\\..\\Windows\\x", "C:\\App\\setup_.._.._Windows_x.exe"},
      {"tab\there", "C:\\App\\setup_tab_here.exe"},
      {"", "C:\\App\\setup_.exe"},
  };
  for (const auto& c : cases) {
    config->SetName(c.name);
    EXPECT_EQ(Window()->ProposedFileName(), c.file) << c.name;
  }
  // The request carries the title, the .exe filter and the dialog option flags the window sets.
  TSaveDialogRequest r = Window()->SaveRequest();
  EXPECT_EQ(r.Title, "Save distributive");
  EXPECT_EQ(r.Filter, "Executable files (*.exe)|*.exe");
  EXPECT_EQ(r.Options,
            unsigned(ofOverwritePrompt | ofPathMustExist | ofCreatePrompt | ofNoReadOnlyReturn));
}

// With all rights held and row 2 unticked, the shipped profile gets 0xFFFF cut to the ticked low
// byte: 0xFF without bit 2 (0x04) is 0xFB. The success box comes after idle.
TEST_F(DistributionTest, OkBuildsTheSevenEntriesWithTheTickedRightsAndReportsSuccess) {
  config->SetName("Scientist");
  auto w = Window();
  w->SetRowChecked(2, false);  // the recipient may not distribute again
  dialogs.answer = kOut;
  w->Ok();
  EXPECT_EQ(boxes.shown,
            (std::vector<std::string>{"busy", "idle", "info: Distributive successfully created"}));
  // There is one dialog, pre-filled with the name proposed from the agent's name.
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].FileName, "C:\\App\\setup_Scientist.exe");

  TSetupDirectory dir = Directory(kOut);
  // The expected entries in order are the stub stored uncompressed, the program and control, the
  // character, the dictionary, the brain (its name taken from the store) and the script.
  struct Want {
    const char *path, *name;
    bool compressed;
  } want[] = {
      {".\\", "uninstall.exe", false},   {".\\", "agent.exe", true},
      {".\\", "bridge.ocx", true},       {".\\data\\", "Scientist.acs", true},
      {".\\data\\", "agent.dic", true},  {".\\data\\", "", true},
      {".\\data\\", "script.htm", true},
  };
  ASSERT_EQ(dir.Entries.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    std::string name = i == 5 ? store->GetFileName() : want[i].name;
    EXPECT_EQ(FileDataPath(dir.Entries[i]), want[i].path) << i;
    EXPECT_EQ(FileDataName(dir.Entries[i]), name) << i;
    EXPECT_EQ(dir.Entries[i].Compressed != 0, want[i].compressed) << i;
  }
  // EXPECT_EQ takes its arguments by reference, which a packed field cannot safely give.
  const int32_t stubOffset = dir.Entries[0].Offset;  // a packed field: copied before comparing
  // The stub sits first in the file, at offset 0.
  EXPECT_EQ(stubOffset, 0);
  EXPECT_EQ(PackedProfile(kOut)->Options(), 0x00FB) << "a new brain's 65535, cut to the ticks";
  EXPECT_EQ(config->Options(), 0xFFFF) << "the sender's own rights stay";
  ExpectNoLeftovers();
}

TEST_F(DistributionTest, TheShippedBrainHoldsOnlyWhatTheBrainHoldsNow) {
  // The sender's history: a secret taught and removed, an answer taught again shorter
  // (rewritten in place over the old one), the agent renamed and the rights all held.
  store->AddAnswer("What is my bank PIN", "Zebra-4711 opens the account",
                   "http://bank.example/login", "\"C:\\Private\\pin-letter.txt\"");
  store->AddAnswer("Where is the spare key", "Under the old flowerpot beside the kitchen door", "",
                   "");
  store->AddAnswer("Where is the spare key", "In the blue box", "", "");
  store->AddAnswer("What colour is the sky", "Blue, mostly", "http://sky.example/", "");
  store->RemoveQuestion("What is my bank PIN");
  config->SetName("Quondam");
  store->SaveConfig(*config);
  config->SetName("Scientist Prime");
  store->SaveConfig(*config);
  // The sender's file is read after all these writes. Each text in gone must be found there first,
  // or its absence from the shipped brain would prove nothing.
  const std::string sender = kData + store->GetFileName();
  const auto senderBytes = files.FileBytes(sender);
  // These texts are held only by the sender's history: the removed question with its answer, URL
  // and links, the longer answer that was overwritten, the old name, and 65535, the full options
  // before the cut.
  const std::string gone[] = {
      "What is my bank PIN", "Zebra-4711", "bank.example", "pin-letter", "bank",
      "kitchen door",        "Quondam",    "65535"};
  // A plain byte search, so a text counts wherever it lies in the file's bytes.
  auto holds = [](const TMemoryFileSystem::TBytes& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
  };
  for (const std::string& g : gone)
    ASSERT_TRUE(holds(senderBytes, g)) << "the sender's own file still holds " << g;

  auto w = Window();
  w->SetRowChecked(2, false);
  dialogs.answer = kOut;
  w->Ok();
  ASSERT_EQ(boxes.shown.back(), "info: Distributive successfully created");
  // The build leaves the sender's file byte for byte as it was.
  EXPECT_EQ(files.FileBytes(sender), senderBytes) << "the sender's brain is not changed";

  const std::string packed = PackedBrain(kOut);
  const auto packedBytes = files.FileBytes(packed);
  // None of the history reaches the shipped brain, not even as stray bytes.
  for (const std::string& g : gone) EXPECT_FALSE(holds(packedBytes, g)) << g;

  // The recipient's brain answers every question the sender's does, and only those.
  auto recipient = std::make_shared<TStore>(TStorePorts{engine_, "C:\\Check\\"}, "packed.db",
                                            GetEntryFilterQueue());
  // Only two questions are still held: the PIN question was removed, and the spare key was taught
  // twice under one question.
  EXPECT_EQ(recipient->QuestionCount(), 2);
  // Both brains get the same queries, the empty one included. Each query must give the same count
  // and, row by row, the same question, answer and URL.
  for (const char* q : {"Where is the spare key", "What colour is the sky", "key", "sky", "is",
                        "bank", "PIN", ""}) {
    auto mine = store->Search(q), theirs = recipient->Search(q);
    ASSERT_EQ(theirs->Count(), mine->Count()) << q;
    for (int i = 0; i < mine->Count(); ++i) {
      EXPECT_EQ(theirs->Question(i), mine->Question(i)) << q;
      EXPECT_EQ(theirs->Answer(i), mine->Answer(i)) << q;
      EXPECT_EQ(theirs->URL(i), mine->URL(i)) << q;
    }
  }
  // The spare key's later, shorter answer is the one kept.
  ASSERT_EQ(recipient->Search("key")->Count(), 1);
  EXPECT_EQ(recipient->Search("key")->Answer(0), "In the blue box");
  // "is" occurs in both remaining questions.
  EXPECT_EQ(recipient->Search("is")->Count(), 2);
  auto profile = recipient->GetConfig();
  EXPECT_EQ(profile->Name(), "Scientist Prime");
  EXPECT_EQ(profile->Options(), 0x00FB);
  EXPECT_EQ(profile->CreationDate(), config->CreationDate()) << "the profile's own rows come too";
  ExpectNoLeftovers();
}

// The name is changed in memory and never saved, yet the shipped profile carries it, so the build
// takes the profile from config.
TEST_F(DistributionTest, TheCopyHoldsTheProfileAsItIsInMemory) {
  config->SetName("Renamed but not saved");
  dialogs.answer = kOut;
  Window()->Ok();
  EXPECT_EQ(PackedProfile(kOut)->Name(), "Renamed but not saved");
}

// No answer is set, so the dialog is cancelled. Nothing is shown, not even busy, and no file is
// made.
TEST_F(DistributionTest, CancellingTheDialogBuildsNothing) {
  Window()->Ok();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(files.FileExists(kOut));
  ExpectNoLeftovers();
}

// Each case breaks one thing and then builds. It expects busy, the error, then idle, with no setup
// file, .tmp or .clone left behind.
TEST_F(DistributionTest, AFailedBuildLeavesNoSetupFileAndShowsNoSuccess) {
  // In the character cases, "..\agent.ini" is joined to the data folder as written and reported
  // not found, though C:\App\agent.ini exists. "script.htm" exists in the data folder yet is
  // reported not found too. The 100-byte limit is met only by the setup file.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string error;
  } cases[] = {
      {"bridge missing", [this] { files.RemoveFile("C:\\App\\bridge.ocx"); },
       "error: File \"C:\\App\\bridge.ocx\" not found"},
      {"stub missing", [this] { files.RemoveFile("C:\\App\\Uninstall.exe"); },
       "error: File \"C:\\App\\uninstall.exe\" not found"},
      {"character climbs out", [this] { config->SetCharacterFileName("..\\agent.ini"); },
       "error: File \"C:\\App\\data\\..\\agent.ini\" not found"},
      {"character is no .acs", [this] { config->SetCharacterFileName("script.htm"); },
       "error: File \"C:\\App\\data\\script.htm\" not found"},
      {"disk full", [this] { files.SetWriteLimit(100); },
       "error: There is not enough space on the disk"},
  };
  for (const auto& c : cases) {
    c.arrange();
    // Cleared for each case, so only this build's boxes are compared.
    boxes.shown.clear();
    dialogs.answer = kOut;
    Window()->Ok();
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"busy", c.error, "idle"})) << c.what;
    EXPECT_FALSE(files.FileExists(kOut)) << c.what;
    ExpectNoLeftovers();
    // Put things back for the next case.
    files.SetWriteLimit(0);
    files.PutFile("C:\\App\\bridge.ocx", "ocx");
    files.PutFile("C:\\App\\Uninstall.exe", "stub");
    config->SetCharacterFileName("Scientist.acs");
  }
}

// A first good build leaves a setup file. A second build to the same name runs out of room at the
// end and fails, yet the first file's bytes remain. Called directly, BuildDistributive shows only
// the error box; busy and idle come from Ok.
TEST_F(DistributionTest, AFailedTailIsAFailedBuildAndKeepsTheEarlierFile) {
  dialogs.answer = kOut;
  Window()->Ok();
  ASSERT_TRUE(files.FileExists(kOut));
  auto earlier = files.FileBytes(kOut);
  // Room for every entry but not for the directory behind them.
  files.SetWriteLimit(static_cast<int64_t>(earlier.size()) - 10);
  boxes.shown.clear();
  EXPECT_FALSE(Window()->BuildDistributive(kOut));
  EXPECT_EQ(boxes.shown,
            (std::vector<std::string>{"error: There is not enough space on the disk"}));
  EXPECT_EQ(files.FileBytes(kOut), earlier);
  ExpectNoLeftovers();
}

// The cases are a name with no drive, a name that is only a folder and a name with no extension.
// Each is refused with one error box, with no change to the file list and no copy of the brain.
TEST_F(DistributionTest, BadSetupFileNamesAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* file;
    std::string error;
  } cases[] = {
      {"setup.exe", setup_text::Format(setup_text::kUnknownDrive, "setup.exe")},
      {"C:\\Out\\", setup_text::Format(setup_text::kEmptyFileName, "C:\\Out\\")},
      {"C:\\Out\\setup", setup_text::Format(setup_text::kEmptyExtension, "C:\\Out\\setup")},
  };
  for (const auto& c : cases) {
    boxes.shown.clear();
    auto before = files.List();
    EXPECT_FALSE(Window()->BuildDistributive(c.file)) << c.file;
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"error: " + c.error})) << c.file;
    EXPECT_EQ(files.List(), before) << c.file;
  }
  EXPECT_FALSE(files.FileExists(kData + store->GetFileName() + ".clone"));
}

// A folder already holds the setup file's name, so writing fails. The error names the file, and no
// partial file stays.
TEST_F(DistributionTest, ASetupFileThatCannotTakeItsNameIsRemoved) {
  files.CreateDir("C:\\Out\\taken.exe\\");  // a folder holds the name
  EXPECT_FALSE(Window()->BuildDistributive("C:\\Out\\taken.exe"));
  EXPECT_EQ(
      boxes.shown,
      (std::vector<std::string>{"error: Couldn't write the setup file \"C:\\Out\\taken.exe\""}));
  ExpectNoLeftovers();
}

// Opening the copy throws. Ok lets the exception through without an error box, yet still shows
// idle after busy.
TEST_F(DistributionTest, ABrainThatCannotBeCopiedRaisesAndLeavesNothing) {
  engine_->FailClone = true;
  dialogs.answer = kOut;
  auto w = Window();
  EXPECT_THROW(w->Ok(), Exception);
  EXPECT_EQ(boxes.shown, (std::vector<std::string>{"busy", "idle"}));
  EXPECT_FALSE(files.FileExists(kOut));
  ExpectNoLeftovers();
}

TEST_F(DistributionTest, ACopyThatCannotBeWrittenIsClosedAndDeleted) {
  // The copy reaches the disk only when it is closed; deleted while open, it would stay.
  engine_->FailCloneWrites = true;
  dialogs.answer = kOut;
  // The write error comes out of Ok to the caller.
  EXPECT_THROW(Window()->Ok(), Exception);
  EXPECT_FALSE(files.FileExists(kOut));
  ExpectNoLeftovers();
}

// A .tmp the user put beside the setup file survives a good build to kOut and a failed build of
// another file. The check below skips it regardless of letter case.
TEST_F(DistributionTest, AFileOfTheUserBesideTheSetupFileIsLeftAlone) {
  const std::string mine = std::string(kOut) + ".tmp";
  files.PutFile(mine, "the user's own");
  dialogs.answer = kOut;
  Window()->Ok();
  ASSERT_TRUE(files.FileExists(kOut));
  // Without the bridge, the second build fails.
  files.RemoveFile("C:\\App\\bridge.ocx");
  EXPECT_FALSE(Window()->BuildDistributive("C:\\Out\\second.exe"));
  EXPECT_EQ(files.FileText(mine), "the user's own");
  for (const std::string& f : files.List()) {
    if (AsciiLowerCase(f) == AsciiLowerCase(mine)) continue;
    EXPECT_FALSE(f.ends_with(".tmp")) << f;
  }
}

// A code-page byte in the agent name comes out as UTF-8 in the proposed path and in the character
// file looked up on disk. The setup directory stores the character name back in the code page, as
// entry 3 shows. The target path also holds characters outside that code page.
TEST_F(DistributionTest, NamesFromTheProfileBecomeUtf8PathsAndTheSetupFileKeepsThemInTheCodePage) {
  config->SetName("Zo\xEB");
  EXPECT_EQ(Window()->ProposedFileName(), "C:\\App\\setup_Zoë.exe");
  files.PutFile("C:\\App\\data\\Zoë.acs", "Zoe's character");
  config->SetCharacterFileName("Zo\xEB.acs");
  dialogs.answer = "C:\\Out\\Жанна 日本.exe";
  Window()->Ok();
  ASSERT_EQ(boxes.shown.back(), "info: Distributive successfully created");
  TSetupDirectory dir = Directory(dialogs.answer);
  ASSERT_EQ(dir.Entries.size(), 7u);
  EXPECT_EQ(FileDataName(dir.Entries[3]), "Zo\xEB.acs");
  ExpectNoLeftovers();
}

}  // namespace
