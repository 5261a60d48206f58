/*
 * Tests TDirectEdit, which lists every question of a brain and edits, adds and deletes its pairs,
 * on a real brain kept in a memory data folder with the verb dictionary read from the source tree.
 * Open fills the brain and then builds the editor over a TFailingStore wrapping it, with a rights
 * callback that reads the fixture's rights on every call and with the fixture's recorded prompts.
 * Tests change rights and prompts after opening and drive the editor through BeginEdit or
 * BeginAdd, the text setters, and Apply, Cancel or Delete. They then check both the editor's rows
 * and a fresh search of the brain.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/PortScope.h"
#include "core/base/Utils.h"
#include "core/editor/DirectEdit.h"
#include "core/editor/IDirectEditPrompts.h"
#include "core/files/IFileSystem.h"
#include "core/files/MemoryFileSystem.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/VerbList.h"
#include "core/profile/AgentPermissions.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStore.h"
#include "core/store/IDataStoreFactory.h"

namespace {

// One stored pair as the tests write and read it: question, answer, URL and links.
struct TPair {
  std::string Question, Answer, URL, Links;
};

// The options bit for a permission, shifted by its enum value; kAll sets every bit.
constexpr uint16_t Bit(TAgentPermission p) { return uint16_t(1u << static_cast<int>(p)); }
constexpr uint16_t kChange = Bit(TAgentPermission::apChangeKnowledge);
constexpr uint16_t kTeach = Bit(TAgentPermission::apTeachAgent);
constexpr uint16_t kPrint = Bit(TAgentPermission::apPrintAndSave);
constexpr uint16_t kAll = 0xFFFF;

// Records each error, warning and confirmation text in order. Confirm returns Answer, which stays
// true unless a test sets it.
class TRecordedPrompts : public IDirectEditPrompts {
public:
  std::vector<std::string> Errors, Warnings, Confirms;
  bool Answer = true;
  void Error(const std::string& text) override { Errors.push_back(text); }
  void Warning(const std::string& text) override { Warnings.push_back(text); }
  bool Confirm(const std::string& text) override {
    Confirms.push_back(text);
    return Answer;
  }
};

// A store whose writes can be made to fail, to see that nothing is lost.
class TFailingStore : public IDataStore {
public:
  explicit TFailingStore(std::shared_ptr<IDataStore> inner) : inner_(std::move(inner)) {}
  // While a flag is set, AddAnswer or RemoveQuestion throws before reaching the inner store, so
  // that call leaves the brain untouched. Every other call passes straight through.
  bool FailAdd = false;
  bool FailRemove = false;
  std::shared_ptr<ISearchResult> Search(const std::string& q) override { return inner_->Search(q); }
  std::shared_ptr<IAgentConfig> GetConfig() override { return inner_->GetConfig(); }
  std::shared_ptr<IDataBase> CloneDataBase() override { return inner_->CloneDataBase(); }
  std::shared_ptr<IDataBase> FreshCopy(const IAgentConfig& p) override {
    return inner_->FreshCopy(p);
  }
  int QuestionCount() override { return inner_->QuestionCount(); }
  std::string GetFileName() override { return inner_->GetFileName(); }
  bool QuestionExists(const std::string& q) override { return inner_->QuestionExists(q); }
  void Export(const std::string& f) override { inner_->Export(f); }
  void Import(const std::string& f, bool o) override { inner_->Import(f, o); }
  void AddAnswer(const std::string& q, const std::string& a, const std::string& u,
                 const std::string& l) override {
    if (FailAdd) throw std::runtime_error("Disk full");
    inner_->AddAnswer(q, a, u, l);
  }
  void RemoveQuestion(const std::string& q) override {
    if (FailRemove) throw std::runtime_error("Disk full");
    inner_->RemoveQuestion(q);
  }
  void SaveConfig(IAgentConfig& c) override { inner_->SaveConfig(c); }

private:
  std::shared_ptr<IDataStore> inner_;
};

// Reads a file of the host, not of the memory file system, whole and in binary mode so its bytes
// arrive unchanged.
std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A real brain in a data folder held in memory, with the delivered verb dictionary.
class DirectEditTest : public ::testing::Test {
protected:
  TPortScope ports_;
  void SetUp() override {
    // Brains live in a fresh memory file system under /brains/. The dictionary is written there as
    // agent.dic before the store is made.
    const TStorePorts brains{std::make_shared<TMemoryFileSystem>(), "/brains/"};
    // Without BRIVOLAN_SOURCE_DIR, the verbs file is looked for under the working directory.
    const char* src = std::getenv("BRIVOLAN_SOURCE_DIR");
    dic::WriteDictionary(
        brains.Files, brains.DataDir + "agent.dic",
        ParseVerbList(ReadHostFile(std::string(src ? src : ".") + "/data/verbs.txt")));
    // The factory and the standard filter queue over the stored dictionary are installed through
    // ports_.
    ports_.Install(&SetDataStoreFactory, std::make_shared<TDataStoreFactory>(brains));
    ports_.Install(&SetEntryFilterQueue, NewStandardQueue(StoreDictionarySource()));
    // brain is the real store, and store wraps it, so the editor's writes can be made to fail
    // while the checks read brain directly.
    brain = TDataStoreFactory(brains).CreateStore();
    store = std::make_shared<TFailingStore>(brain);
  }
  void TearDown() override {
    // The editor goes first. It holds store and uses prompts, and prompts, as a later member,
    // would otherwise be destroyed before it.
    editor.reset();
    store.reset();
    brain.reset();
  }

  // Pairs go into the brain directly, past the wrapper, so a set failure flag cannot stop them.
  // The callback reads rights on each call, so a later change takes effect at once.
  TDirectEdit& Open(const std::vector<TPair>& pairs) {
    for (const auto& p : pairs) brain->AddAnswer(p.Question, p.Answer, p.URL, p.Links);
    editor = std::make_unique<TDirectEdit>(
        store, [this] { return rights; }, prompts);
    editor->Open();
    return *editor;
  }

  // What a fresh search of the brain holds, as pairs.
  std::vector<TPair> Brain() const {
    // The empty query returns every pair, in the order the tests compare with the editor's rows.
    auto r = brain->Search("");
    std::vector<TPair> out;
    for (int i = 0; i < r->Count(); ++i)
      out.push_back({r->Question(i), r->Answer(i), r->URL(i), r->Links(i)});
    return out;
  }
  static std::vector<std::string> Questions(const std::vector<TPair>& pairs) {
    std::vector<std::string> q;
    for (const auto& p : pairs) q.push_back(p.Question);
    return q;
  }
  // Gives the rows in the editor's own order, which after an addition may differ from the brain's
  // until Sort.
  std::vector<std::string> ListRows() const {
    std::vector<std::string> q;
    for (int i = 0; i < editor->Count(); ++i) q.push_back(editor->RowText(i));
    return q;
  }

  std::shared_ptr<IDataStore> brain;
  std::shared_ptr<TFailingStore> store;
  std::unique_ptr<TDirectEdit> editor;
  TRecordedPrompts prompts;
  uint16_t rights = kAll;
};

// Sorted without regard to case, these become row 0 Apple pie recipe, row 1 banana bread, row 2
// how old are you, and row 3 the France question, the only one with both URL and links.
const std::vector<TPair> kPairs = {
    {"What is the capital of France", "<b>Paris</b>", "http://example.com/fr", "c:\\maps\\fr.txt"},
    {"how old are you", "Old enough", "", ""},
    {"Apple pie recipe", "Apples, flour", "http://example.com/pie", ""},
    {"banana bread", "Bananas", "", ""},
};

// Rows come sorted without regard to letter case, and a new editor starts out browsing.
TEST_F(DirectEditTest, OpensOnEveryQuestionSortedAndBrowsing) {
  auto& e = Open(kPairs);
  EXPECT_EQ(ListRows(),
            (std::vector<std::string>{"Apple pie recipe", "banana bread", "how old are you",
                                      "What is the capital of France"}));
  EXPECT_EQ(e.RowAnswer(3), "<b>Paris</b>");
  EXPECT_EQ(e.RowText(4), "");  // the list may ask past the end while it shrinks
  EXPECT_EQ(e.RowText(-1), "");
  EXPECT_EQ(e.Mode(), TDirectEditMode::Browsing);
  EXPECT_FALSE(e.Editing());
}

// C builds the expected commands. The edit panel is always the opposite of the view panel, and
// Save and Print share one flag.
TEST_F(DirectEditTest, CommandsFollowRightsAndMode) {
  struct Case {
    uint16_t rights;
    bool editing;
    TDirectEditCommands want;
  };
  auto C = [](bool view, bool find, bool edit, bool add, bool del, bool apply, bool cancel,
              bool report) {
    TDirectEditCommands c;
    c.ViewPanel = view;
    c.EditPanel = !view;
    c.Find = find;
    c.Edit = edit;
    c.AddNew = add;
    c.Delete = del;
    c.Apply = apply;
    c.Cancel = cancel;
    c.Save = c.Print = report;
    return c;
  };
  // While browsing, kChange gives Edit and Delete, AddNew needs kChange and kTeach together, and
  // kPrint gives Save and Print. While editing, only Apply, Cancel and the report commands are
  // open; Apply needs kChange, and Cancel needs nothing.
  const Case cases[] = {
      {0, false, C(true, true, false, false, false, false, false, false)},
      {kChange, false, C(true, true, true, false, true, false, false, false)},
      {kTeach, false, C(true, true, false, false, false, false, false, false)},
      {kChange | kTeach, false, C(true, true, true, true, true, false, false, false)},
      {kPrint, false, C(true, true, false, false, false, false, false, true)},
      {kAll, false, C(true, true, true, true, true, false, false, true)},
      {kAll, true, C(false, false, false, false, false, true, true, true)},
      {kTeach, true, C(false, false, false, false, false, false, true, false)},
      {kChange, true, C(false, false, false, false, false, true, true, false)},
  };
  auto& e = Open(kPairs);
  for (const auto& c : cases) {
    rights = c.rights;
    // One editor serves every case; rights and mode are set anew before each read of Commands.
    e.SetEditMode(c.editing);
    const auto got = e.Commands();
    SCOPED_TRACE(testing::Message() << "rights " << c.rights << " editing " << c.editing);
    EXPECT_EQ(got.ViewPanel, c.want.ViewPanel);
    EXPECT_EQ(got.EditPanel, c.want.EditPanel);
    EXPECT_EQ(got.Find, c.want.Find);
    EXPECT_EQ(got.Edit, c.want.Edit);
    EXPECT_EQ(got.AddNew, c.want.AddNew);
    EXPECT_EQ(got.Delete, c.want.Delete);
    EXPECT_EQ(got.Apply, c.want.Apply);
    EXPECT_EQ(got.Cancel, c.want.Cancel);
    EXPECT_EQ(got.Save, c.want.Save);
    EXPECT_EQ(got.Print, c.want.Print);
  }
}

// Rights change after opening and are read again by each command. Without kChange, Delete refuses
// before asking anything, and without kPrint, ReportIndex has no value. Rights withdrawn during an
// edit make Apply refuse, so row 0's answer stays as stored.
TEST_F(DirectEditTest, CommandsRefuseWithoutTheirRightsReadAtEachUse) {
  auto& e = Open(kPairs);
  rights = kTeach | kPrint;
  EXPECT_FALSE(e.BeginEdit(0));
  EXPECT_FALSE(e.BeginAdd());  // teaching alone cannot start an addition
  EXPECT_FALSE(e.Delete(0));
  EXPECT_TRUE(prompts.Confirms.empty());
  rights = kChange;
  EXPECT_FALSE(e.ReportIndex(true, 0).has_value());
  EXPECT_TRUE(e.BeginEdit(0));
  e.SetAnswerText("changed");
  rights = 0;  // taken away while the panel was open
  EXPECT_FALSE(e.Apply(0));
  EXPECT_EQ(Brain()[0].Answer, "Apples, flour");
}

// In the new question the line break becomes one space, the trailing space goes and the inner
// double space stays. The pair keeps the old URL and links, the old question is gone and the new
// words can be searched. Sorted order still puts it at row 3.
TEST_F(DirectEditTest, RenamedQuestionKeepsAddressAndLinks) {
  auto& e = Open(kPairs);
  ASSERT_TRUE(e.BeginEdit(3));
  e.SetQuestionText("What is the capital\r\nof  France today ");
  e.SetAnswerText("Paris, still");
  ASSERT_TRUE(e.Apply(3));
  EXPECT_EQ(e.Mode(), TDirectEditMode::Browsing);
  EXPECT_EQ(e.RowText(3), "What is the capital of  France today");
  EXPECT_EQ(e.RowAnswer(3), "Paris, still");

  const auto pairs = Brain();
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[3].Question, "What is the capital of  France today");
  EXPECT_EQ(pairs[3].Answer, "Paris, still");
  EXPECT_EQ(pairs[3].URL, "http://example.com/fr");
  EXPECT_EQ(pairs[3].Links, "c:\\maps\\fr.txt");
  EXPECT_FALSE(brain->QuestionExists("What is the capital of France"));
  EXPECT_EQ(brain->Search("france today")->Count(), 1);
}

// Only the answer changes. It is trimmed of surrounding blanks and line breaks and stored on the
// same question, while other pairs, such as row 0 with its URL, stay as they were.
TEST_F(DirectEditTest, AnswerOnlyUpdatesThePairInPlace) {
  auto& e = Open(kPairs);
  ASSERT_TRUE(e.BeginEdit(2));
  e.SetAnswerText("  Not telling\r\n");
  ASSERT_TRUE(e.Apply(2));
  const auto pairs = Brain();
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[2].Question, "how old are you");
  EXPECT_EQ(pairs[2].Answer, "Not telling");
  EXPECT_EQ(e.RowAnswer(2), "Not telling");
  EXPECT_EQ(pairs[0].URL, "http://example.com/pie");
}

// Stored questions with padding or a line break are tidied when their answer is edited. Each ends
// as one pair under the tidy question, keeping its URL and links, with nothing left under the old
// form.
TEST_F(DirectEditTest, AnswerEditOfAnUntidyStoredQuestionMakesNoSecondPair) {
  const std::vector<TPair> untidy = {{" padded question ", "old", "http://a.example", "x.txt"},
                                     {"two\r\nlines", "old", "", ""}};
  auto& e = Open(untidy);
  for (int row = 0; row < 2; ++row) {
    ASSERT_TRUE(e.BeginEdit(row));
    e.SetAnswerText("new");
    ASSERT_TRUE(e.Apply(row)) << row;
  }
  const auto pairs = Brain();
  EXPECT_EQ(Questions(pairs), (std::vector<std::string>{"padded question", "two lines"}));
  EXPECT_EQ(pairs[0].Answer, "new");
  EXPECT_EQ(pairs[0].URL, "http://a.example");
  EXPECT_EQ(pairs[0].Links, "x.txt");
  EXPECT_EQ(pairs[1].Answer, "new");
  EXPECT_EQ(ListRows(), Questions(pairs));
}

// BoxText turns every lone CR or LF into CRLF, so "a\n\nb\r" gains three CRLFs. TextFromBox gives
// back the stored text when the box still holds exactly its BoxText.
TEST(DirectEditBoxes, LineBreaksShowInTheBoxesAndAnUneditedTextComesBackAsStored) {
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"one\ntwo", "one\r\ntwo"},
      {"one\rtwo", "one\r\ntwo"},
      {"one\r\ntwo", "one\r\ntwo"},
      {"a\n\nb\r", "a\r\n\r\nb\r\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BoxText(c.stored), c.shown) << c.stored;
    EXPECT_EQ(TextFromBox(BoxText(c.stored), c.stored), c.stored) << c.stored;
  }
  // Edited, the box's own text is what counts.
  EXPECT_EQ(TextFromBox("one\r\ntwo!", "one\ntwo"), "one\r\ntwo!");
}

// Shown in the box and read back unedited, the answer keeps its lone LFs and does not count as
// changed, so renaming the question stores the answer as it was.
TEST_F(DirectEditTest, AnAnswerWithLoneLineFeedsIsStoredAsItWasUnlessEdited) {
  const std::vector<TPair> pairs = {{"poem", "first line\nsecond line", "", ""}};
  auto& e = Open(pairs);
  // The box shows the answer on two lines; the question is renamed, the answer untouched.
  ASSERT_TRUE(e.BeginEdit(0));
  const std::string box = BoxText(e.AnswerText());
  e.SetQuestionText("a poem");
  e.SetAnswerText(TextFromBox(box, e.AnswerText()));
  EXPECT_FALSE(e.AnswerChanged());
  ASSERT_TRUE(e.Apply(0));
  EXPECT_EQ(Brain()[0].Question, "a poem");
  EXPECT_EQ(Brain()[0].Answer, "first line\nsecond line");
}

// Setting the question to its own text changes nothing. Apply returns false without a prompt, the
// panel stays in Editing, and brain and list still agree.
TEST_F(DirectEditTest, NothingChangedStoresNothingAndStaysOpen) {
  auto& e = Open(kPairs);
  ASSERT_TRUE(e.BeginEdit(1));
  e.SetQuestionText(e.QuestionText());
  EXPECT_FALSE(e.Apply(1));
  EXPECT_TRUE(e.Editing());
  EXPECT_EQ(e.Mode(), TDirectEditMode::Editing);
  EXPECT_TRUE(prompts.Errors.empty());
  EXPECT_TRUE(prompts.Warnings.empty());
  EXPECT_EQ(Questions(Brain()), ListRows());
}

// Apply(-1) applies an addition. The new pair is appended as row 4 with its line break made a
// space, while the brain's search already puts it first; Sort brings the list into the brain's
// order. A new pair has no URL or links.
TEST_F(DirectEditTest, AddedPairIsLastRowUntilSorted) {
  auto& e = Open(kPairs);
  ASSERT_TRUE(e.BeginAdd());
  EXPECT_EQ(e.QuestionText(), "");
  e.SetQuestionText("Aardvark\nfacts");
  e.SetAnswerText("Ants");
  ASSERT_TRUE(e.Apply(-1));
  EXPECT_EQ(e.Count(), 5);
  EXPECT_EQ(e.RowText(4), "Aardvark facts");
  const auto pairs = Brain();
  ASSERT_EQ(pairs.size(), 5u);
  EXPECT_EQ(pairs[0].Question, "Aardvark facts");
  EXPECT_EQ(pairs[0].URL, "");
  EXPECT_EQ(pairs[0].Links, "");
  e.Sort();
  EXPECT_EQ(ListRows(), Questions(pairs));
}

// Every refusal keeps the panel open with its texts and leaves brain and list as they were.
TEST_F(DirectEditTest, RefusedChangesLoseNothing) {
  struct Case {
    const char* name;
    bool add;
    int row;
    std::string question, answer;
    const char* error;
    const char* warning;
  };
  // Row 0 renamed to banana bread clashes with row 1. Row 1, first changed and then typed back to
  // its stored text and answer, still gets the warning. Padding and a line break do not hide an
  // existing question on add. "is the" and "the" count as having no words, and blank-only texts
  // count as empty.
  const Case cases[] = {
      {"rename onto another stored question", false, 0, "banana bread", "x", nullptr,
       kQuestionAlreadyExists},
      {"rename typed back as it was", false, 1, "banana bread", "Bananas", nullptr,
       kQuestionAlreadyExists},
      {"add a stored question", true, -1, " how old are you\n", "x", nullptr,
       kQuestionAlreadyExists},
      {"rename to no words", false, 2, "is the", "x", kQuestionWithoutWords, nullptr},
      {"add no words", true, -1, "the", "x", kQuestionWithoutWords, nullptr},
      {"empty question", false, 2, " \r\n ", "x", kQuestionAndAnswerRequired, nullptr},
      {"empty answer", true, -1, "new one", "\t", kQuestionAndAnswerRequired, nullptr},
  };
  auto& e = Open(kPairs);
  const auto before = Questions(Brain());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case; the editor keeps recording into this same object.
    prompts = {};
    if (c.add) {
      ASSERT_TRUE(e.BeginAdd());
    } else {
      ASSERT_TRUE(e.BeginEdit(c.row));
      if (std::string(c.name) == "rename typed back as it was") e.SetQuestionText("banana");
    }
    e.SetQuestionText(c.question);
    e.SetAnswerText(c.answer);
    EXPECT_FALSE(e.Apply(c.row));
    EXPECT_TRUE(e.Editing());
    EXPECT_EQ(prompts.Errors,
              c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    EXPECT_EQ(prompts.Warnings,
              c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    EXPECT_EQ(Questions(Brain()), before);
    EXPECT_EQ(ListRows(), before);
    EXPECT_EQ(Brain()[1].Answer, "Bananas");
    // Cancel closes each refused panel so the next case can start.
    e.Cancel();
    EXPECT_EQ(e.Mode(), TDirectEditMode::Browsing);
  }
}

// A failing add aborts the rename, leaving the old pair and row intact and the panel open. When
// adds work but removal fails, the new pair is in and the old one stays, so the rename adds before
// it removes, and the list keeps the old row.
TEST_F(DirectEditTest, FailedWriteKeepsTheOldPairAndTheList) {
  auto& e = Open(kPairs);
  ASSERT_TRUE(e.BeginEdit(1));
  e.SetQuestionText("banana cake");
  store->FailAdd = true;
  EXPECT_THROW(e.Apply(1), std::runtime_error);
  EXPECT_TRUE(brain->QuestionExists("banana bread"));
  EXPECT_EQ(e.RowText(1), "banana bread");
  EXPECT_TRUE(e.Editing());

  // The new pair is in; the old one could not go: both stay, the list is unchanged.
  store->FailAdd = false;
  store->FailRemove = true;
  EXPECT_THROW(e.Apply(1), std::runtime_error);
  EXPECT_TRUE(brain->QuestionExists("banana bread"));
  EXPECT_TRUE(brain->QuestionExists("banana cake"));
  EXPECT_EQ(e.RowText(1), "banana bread");
}

// NormalizeMemos joins question lines with one space per break, a CRLF counting as one. It trims
// both texts but keeps the answer's inner CRLF. A flag is set only when its text changed, so
// "plain" and "<i>kept</i>" leave both flags clear.
TEST_F(DirectEditTest, NormalizeMemosJoinsQuestionLinesAndTrimsBoth) {
  struct Case {
    std::string question, answer, wantQuestion, wantAnswer;
    bool questionChanged, answerChanged;
  };
  const Case cases[] = {
      {"a\r\nb", "x", "a b", "x", true, false},
      {"a\rb\nc", "x", "a b c", "x", true, false},
      {"  a  b \r\n", " line1\r\nline2 \r\n", "a  b", "line1\r\nline2", true, true},
      {"plain", "<i>kept</i>", "plain", "<i>kept</i>", false, false},
  };
  auto& e = Open({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    ASSERT_TRUE(e.BeginAdd());
    e.SetQuestionText(c.question);
    e.SetAnswerText(c.answer);
    e.SetEditMode(true);  // clears the flags, as opening the panel does
    e.NormalizeMemos();
    EXPECT_EQ(e.QuestionText(), c.wantQuestion);
    EXPECT_EQ(e.AnswerText(), c.wantAnswer);
    EXPECT_EQ(e.QuestionChanged(), c.questionChanged);
    EXPECT_EQ(e.AnswerChanged(), c.answerChanged);
    // Cancelled before the next case calls BeginAdd again.
    e.Cancel();
  }
}

// Declining the confirmation keeps all four pairs. Accepting removes banana bread from brain and
// list, which then agree. With three rows left, index 3 is past the end.
TEST_F(DirectEditTest, DeleteAsksThenRemovesFromBrainAndList) {
  auto& e = Open(kPairs);
  prompts.Answer = false;
  EXPECT_FALSE(e.Delete(1));
  EXPECT_EQ(prompts.Confirms, std::vector<std::string>{kDeleteSelectedQuestion});
  EXPECT_EQ(Brain().size(), 4u);

  prompts.Answer = true;
  EXPECT_TRUE(e.Delete(1));
  EXPECT_EQ(ListRows(), (std::vector<std::string>{"Apple pie recipe", "how old are you",
                                                  "What is the capital of France"}));
  EXPECT_EQ(Questions(Brain()), ListRows());
  EXPECT_EQ(brain->Search("banana")->Count(), 0);
  EXPECT_FALSE(e.Delete(3));  // past the end
  EXPECT_FALSE(e.Delete(-1));
}

// An empty brain refuses edit and delete without asking, finds nothing, and still accepts an
// addition.
TEST_F(DirectEditTest, EmptyBrainOnlyOffersAdd) {
  auto& e = Open({});
  EXPECT_EQ(e.Count(), 0);
  EXPECT_FALSE(e.BeginEdit(0));
  EXPECT_FALSE(e.Delete(0));
  EXPECT_TRUE(prompts.Confirms.empty());
  EXPECT_EQ(e.FindNext(-1, "a", true, false), -1);
  ASSERT_TRUE(e.BeginAdd());
  e.SetQuestionText("first question");
  e.SetAnswerText("first answer");
  ASSERT_TRUE(e.Apply(-1));
  EXPECT_EQ(Questions(Brain()), std::vector<std::string>{"first question"});
}

// Sorted rows are alpha one, Beta two, delta ONE, epsilon two and gamma one. FindNext skips the
// selected row and stops at either end. From row 2 going down, "one" without case finds row 4, but
// "ONE" with case finds nothing. With no selection, the downward search begins after row 0, so
// alpha is missed and Beta is found. A match may span a space, as "TA T" does in Beta two.
TEST_F(DirectEditTest, FindStepsFromTheSelectedRowWithoutWrapping) {
  auto& e = Open({{"alpha one", "a", "", ""},
                  {"Beta two", "a", "", ""},
                  {"delta ONE", "a", "", ""},
                  {"epsilon two", "a", "", ""},
                  {"gamma one", "a", "", ""}});
  ASSERT_EQ(e.RowText(2), "delta ONE");
  struct Case {
    int selected;
    const char* text;
    bool down, matchCase;
    int want;
  };
  const Case cases[] = {
      {2, "one", true, false, 4},     {2, "ONE", true, true, -1},     {2, "one", false, false, 0},
      {4, "one", false, false, 2},    {4, "one", false, true, 0},     {0, "ONE", true, true, 2},
      {2, "delta", true, false, -1},  {2, "delta", false, false, -1},  // not itself
      {4, "alpha", true, false, -1},  {0, "gamma", false, false, -1},  // no wrap
      {-1, "alpha", true, false, -1}, {-1, "beta", true, false, 1},    // none: from row 0
      {-1, "beta", false, false, -1}, {1, "ta T", true, false, -1},   {0, "TA T", true, false, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(e.FindNext(c.selected, c.text, c.down, c.matchCase), c.want)
        << c.selected << " '" << c.text << "' down " << c.down << " case " << c.matchCase;
  }
}

// With the first argument true, the result is -1 whatever the selection. With false, it is the
// selected row, or no value when nothing is selected or the row is past the end. Without kPrint
// there is no value at all.
TEST_F(DirectEditTest, ReportRowsFollowFocusAndSelection) {
  auto& e = Open(kPairs);
  EXPECT_EQ(e.ReportIndex(true, 2), -1);
  EXPECT_EQ(e.ReportIndex(true, -1), -1);
  EXPECT_EQ(e.ReportIndex(false, 2), 2);
  EXPECT_FALSE(e.ReportIndex(false, -1).has_value());
  EXPECT_FALSE(e.ReportIndex(false, 9).has_value());
  rights = kAll & ~kPrint;
  EXPECT_FALSE(e.ReportIndex(true, 2).has_value());
}

}  // namespace
