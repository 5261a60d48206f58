/*
 * Unit tests of TAgentConfig through its row interface. SaveRows and LoadRows work against
 * TMemConfigRows, an in-memory key/value store that records the order of writes and reads and can
 * fail after a set number of writes. The tests pin the defaults, each key's text encoding, the
 * save-load round trip, how missing or bad values fall back, and how animation names are matched
 * against a character's animation set. The small TAnimationSet and TAgentPermissions helpers are
 * checked as well.
 */
#include "core/profile/AgentConfig.h"

#include <gtest/gtest.h>

#include <set>

#include "core/base/Exception.h"
#include "core/profile/AgentPermissions.h"
#include "core/profile/AnimationSet.h"
#include "core/profile/ConfigCodec.h"
#include "core/profile/MemConfigRows.h"

namespace {
// The twenty keys in the order SaveRows writes them; CreationDate is not among them because it is
// never saved.
const std::vector<std::string> kSavedKeys = {"CharacterFileName",
                                             "Name",
                                             "Speciality",
                                             "Comment",
                                             "Left",
                                             "Top",
                                             "Options",
                                             "WebSearchEngines",
                                             "CreatorName",
                                             "CreatorWWW",
                                             "CreatorEMail",
                                             "SpeechModeId",
                                             "SpeechPitch",
                                             "SpeechSpeed",
                                             "Animation_Initial",
                                             "Animation_Fail",
                                             "Animation_Success",
                                             "Animation_Idle",
                                             "Animation_Think",
                                             "Animation_Ask"};
}  // namespace

TEST(AgentConfig, NewObjectHoldsTheDefaults) {
  // The creation date is taken during construction, so it must lie between the two Now readings
  // around it.
  TDateTime before = Now();
  auto c = std::make_shared<TAgentConfig>();
  TDateTime after = Now();
  EXPECT_EQ(c->CharacterFileName(), "Quillfern.acs");
  EXPECT_EQ(c->Name(), "Default Name");
  EXPECT_EQ(c->Speciality(), "Default Specialty");
  EXPECT_EQ(c->Left(), 0);
  EXPECT_EQ(c->Top(), 0);
  EXPECT_EQ(c->Options(), 0);
  EXPECT_EQ(c->Comment(), "");
  EXPECT_TRUE(c->WebSearchEngineNames().empty());
  EXPECT_EQ(c->SpeechModeId(), "");
  EXPECT_EQ(c->SpeechPitch(), 0);
  for (TAgentState s : kAllAgentStates) EXPECT_EQ(c->GetAnimation(s), "");
  EXPECT_GE(c->CreationDate(), before);
  EXPECT_LE(c->CreationDate(), after);
}

// Both setting and getting copy: changing the vector passed in, or the one returned, leaves the
// stored list as it was.
TEST(AgentConfig, EngineListsAreCopies) {
  auto c = std::make_shared<TAgentConfig>();
  std::vector<std::string> names{"a"};
  c->SetWebSearchEngineNames(names);
  names.push_back("b");
  auto got = c->WebSearchEngineNames();
  got.push_back("c");
  EXPECT_EQ(c->WebSearchEngineNames(), std::vector<std::string>{"a"});
}

TEST(AgentConfig, SaveWritesTwentyRowsInOrderWithTheirEncodings) {
  auto c = std::make_shared<TAgentConfig>();
  c->SetLeft(120);
  c->SetTop(-5);
  c->SetOptions(0x24);
  c->SetSpeechPitch(-1);
  c->SetSpeechSpeed(150);
  c->SetWebSearchEngineNames({"Big Search", "x"});
  c->SetWebSearchEngineURLs({"http://b/?q=%s", "http://x/%s"});
  c->SetAnimation(TAgentState::asThink, "Ponder");
  TMemConfigRows rows;
  c->SaveRows(rows);
  EXPECT_EQ(rows.writes, kSavedKeys);
  EXPECT_EQ(rows.rows.size(), 20u);
  EXPECT_EQ(rows.rows.count("CreationDate"), 0u);
  // Integers are right-aligned: Left, Top and Options in width eight, SpeechSpeed in ten; a pitch
  // of -1 is written as the unsigned 32-bit value 4294967295.
  EXPECT_EQ(rows.rows["Left"], "     120");
  EXPECT_EQ(rows.rows["Top"], "      -5");
  EXPECT_EQ(rows.rows["Options"], "      36");
  EXPECT_EQ(rows.rows["SpeechPitch"], "4294967295");
  EXPECT_EQ(rows.rows["SpeechSpeed"], "       150");
  // Engines are saved as name=URL pairs joined by commas, quoted when needed, as the first pair
  // here is.
  EXPECT_EQ(rows.rows["WebSearchEngines"], "\"Big Search=http://b/?q=%s\",x=http://x/%s");
  EXPECT_EQ(rows.rows["Animation_Think"], "Ponder");
  EXPECT_EQ(rows.rows["Animation_Ask"], "");
}

TEST(AgentConfig, SaveThenLoadGivesEveryFieldBack) {
  auto a = std::make_shared<TAgentConfig>();
  a->SetCharacterFileName("Owl.acs");
  a->SetComment("line one\r\nline two");
  a->SetLeft(-300);
  a->SetTop(2000);
  a->SetName("Owl");
  a->SetSpeciality("Night");
  a->SetWebSearchEngineNames({"e=1", "e=1"});
  a->SetWebSearchEngineURLs({"u1", "u2"});
  a->SetOptions(0xFF00);
  a->SetCreatorName("Ann");
  a->SetCreatorWWW("http://ann/");
  a->SetCreatorEMail("ann@x");
  a->SetSpeechModeId("{01234567-89AB-CDEF-0123-456789ABCDEF}");
  a->SetSpeechPitch(-7);
  a->SetSpeechSpeed(200);
  for (TAgentState s : kAllAgentStates) a->SetAnimation(s, "A" + AgentStateNames[Ord(s)]);
  TMemConfigRows rows;
  a->SaveRows(rows);
  // SaveRows writes no CreationDate, so one is added to check that LoadRows reads it back.
  rows.rows["CreationDate"] = EncodeCreationDate(40000.25);

  auto b = std::make_shared<TAgentConfig>();
  b->LoadRows(rows);
  EXPECT_EQ(b->CharacterFileName(), "Owl.acs");
  EXPECT_EQ(b->Comment(), "line one\r\nline two");
  EXPECT_EQ(b->Left(), -300);
  EXPECT_EQ(b->Top(), 2000);
  EXPECT_EQ(b->Name(), "Owl");
  EXPECT_EQ(b->Speciality(), "Night");
  // A name holding "=" splits at its first "=": the rest joins the template.
  EXPECT_EQ(b->WebSearchEngineNames(), (std::vector<std::string>{"e", "e"}));
  EXPECT_EQ(b->WebSearchEngineURLs(), (std::vector<std::string>{"1=u1", "1=u2"}));
  EXPECT_EQ(b->Options(), 0xFF00);
  EXPECT_EQ(b->CreatorName(), "Ann");
  EXPECT_EQ(b->CreatorWWW(), "http://ann/");
  EXPECT_EQ(b->CreatorEMail(), "ann@x");
  EXPECT_EQ(b->SpeechModeId(), "{01234567-89AB-CDEF-0123-456789ABCDEF}");
  EXPECT_EQ(b->SpeechPitch(), -7);
  EXPECT_EQ(b->SpeechSpeed(), 200);
  EXPECT_EQ(b->CreationDate(), 40000.25);
  for (TAgentState s : kAllAgentStates)
    EXPECT_EQ(b->GetAnimation(s), "A" + AgentStateNames[Ord(s)]);
}

TEST(AgentConfig, NewBrainRowsLoadOverTheDefaults) {
  TMemConfigRows rows;
  rows.rows = {{"WebSearchEngines", ""},
               {"CharacterFileName", "Scientist.acs"},
               {"Left", "0"},
               {"Top", "0"},
               {"Speciality", "Math"},
               {"Name", "Scientist"},
               {"Options", "65535"},
               {"CreationDate", EncodeCreationDate(46000.75)}};
  auto c = std::make_shared<TAgentConfig>();
  c->SetComment("kept");
  // LoadRows sets only the keys that have rows; Comment has none and keeps the value set before.
  c->LoadRows(rows);
  EXPECT_EQ(c->Name(), "Scientist");
  EXPECT_EQ(c->Speciality(), "Math");
  EXPECT_EQ(c->CharacterFileName(), "Scientist.acs");
  EXPECT_EQ(c->Options(), 65535);
  // 65535 sets every permission bit, apExportBrain included.
  EXPECT_TRUE(TAgentPermissions(c->Options()).Has(TAgentPermission::apExportBrain));
  EXPECT_EQ(c->CreationDate(), 46000.75);
  EXPECT_EQ(c->Comment(), "kept");
  EXPECT_EQ(c->GetAnimation(TAgentState::asIdle), "");
  // Every key is asked for, in the fixed order, the creation date before the moods.
  ASSERT_EQ(rows.reads.size(), 21u);
  // Fourteen profile keys come first, then CreationDate at index 14, then the six animation keys,
  // for 21 reads.
  EXPECT_EQ(rows.reads[14], "CreationDate");
  EXPECT_EQ(rows.reads[15], "Animation_Initial");
}

TEST(AgentConfig, MissingCreationDateKeepsTheConstructionMoment) {
  auto c = std::make_shared<TAgentConfig>();
  TDateTime made = c->CreationDate();
  TMemConfigRows rows;
  c->LoadRows(rows);
  EXPECT_EQ(c->CreationDate(), made);
}

// The bad values fall back in different ways: Left "far" becomes 0, replacing the 9 set before,
// while a bad Options keeps 0x24. Leading blanks are accepted ("  42"), an unreadable date leaves
// one whose bits are 0, and CreatorName shows the load goes on.
TEST(AgentConfig, BadNumbersFallBackAndTheLoadGoesOn) {
  TMemConfigRows rows;
  rows.rows = {{"Name", "N"},         {"Left", "far"},     {"Top", "  42"},
               {"SpeechPitch", "x"},  {"Options", "lots"}, {"CreatorName", "late"},
               {"CreationDate", "??"}};
  auto c = std::make_shared<TAgentConfig>();
  c->SetLeft(9);
  c->SetOptions(0x24);
  c->LoadRows(rows);
  EXPECT_EQ(c->Name(), "N");
  EXPECT_EQ(c->Left(), 0);
  EXPECT_EQ(c->Top(), 42);
  EXPECT_EQ(c->Options(), 0x24);  // as if no row were stored
  EXPECT_EQ(c->SpeechPitch(), 0);
  EXPECT_EQ(c->CreatorName(), "late");
  EXPECT_EQ(DateTimeToBits(c->CreationDate()), 0);
}

TEST(AgentConfig, FailedSaveKeepsTheRowsWrittenBefore) {
  auto c = std::make_shared<TAgentConfig>();
  TMemConfigRows rows;
  // failAfter = 3 lets three rows in and throws on the fourth; the three rows stay stored.
  rows.failAfter = 3;
  EXPECT_THROW(c->SaveRows(rows), std::runtime_error);
  EXPECT_EQ(rows.rows.size(), 3u);
}

// Each mood's name is looked up in the set ignoring case, and the set's spelling is taken; a mood
// already holding a listed name, like WAVE, keeps its own spelling, and with all moods filled the
// result is true.
TEST(AgentConfig, ValidateAnimationsTakesTheMoodNamesCaseInsensitively) {
  TAnimationSet set({"wave", "SUCCESS", "Initial", "fail", "Idle", "Think", "Ask"});
  auto c = std::make_shared<TAgentConfig>();
  c->SetAnimation(TAgentState::asIdle, "WAVE");
  EXPECT_TRUE(c->ValidateAnimations(set));
  EXPECT_EQ(c->GetAnimation(TAgentState::asIdle), "WAVE");  // already in the list
  EXPECT_EQ(c->GetAnimation(TAgentState::asSuccess), "SUCCESS");
  EXPECT_EQ(c->GetAnimation(TAgentState::asFail), "fail");
  EXPECT_EQ(c->GetAnimation(TAgentState::asInitial), "Initial");
}

// With no animations every mood becomes empty and the result is false. With some, moods lacking a
// matching name get one picked from the set, still reporting false that time; a second call finds
// every mood valid.
TEST(AgentConfig, ValidateAnimationsFallsBackToRandomOrEmpty) {
  auto c = std::make_shared<TAgentConfig>();
  TAnimationSet none;
  EXPECT_FALSE(c->ValidateAnimations(none));
  for (TAgentState s : kAllAgentStates) EXPECT_EQ(c->GetAnimation(s), "");

  TAnimationSet some({"Wave", "Bow", "Initial"});
  EXPECT_FALSE(c->ValidateAnimations(some));
  std::set<std::string> allowed{"Wave", "Bow", "Initial"};
  EXPECT_EQ(c->GetAnimation(TAgentState::asInitial), "Initial");
  for (TAgentState s : kAllAgentStates) EXPECT_TRUE(allowed.count(c->GetAnimation(s)));
  // Now every mood holds a name of the character.
  EXPECT_TRUE(c->ValidateAnimations(some));
}

// Ordering ignores case, and IndexOfAnimation matches the same way, returning -1 when the name is
// absent.
TEST(AnimationSet, SortsWithoutRegardToCase) {
  TAnimationSet set({"b", "C", "a"});
  EXPECT_EQ(set.GetNames(), (std::vector<std::string>{"a", "b", "C"}));
  EXPECT_EQ(IndexOfAnimation(set.GetNames(), "c"), 2);
  EXPECT_EQ(IndexOfAnimation(set.GetNames(), "d"), -1);
}

TEST(AgentPermissions, BitsByNumber) {
  TAgentPermissions p;
  p.Include(TAgentPermission::apPrintAndSave);
  // apPrintAndSave is bit 5, value 32; excluding apChangeAgentProperties from 65535 clears bit 0.
  EXPECT_EQ(p.Bits(), 32);
  EXPECT_TRUE(p.Has(TAgentPermission::apPrintAndSave));
  EXPECT_FALSE(p.Has(TAgentPermission::apTeachAgent));
  TAgentPermissions all(65535);
  all.Exclude(TAgentPermission::apChangeAgentProperties);
  EXPECT_EQ(all.Bits(), 65534);
}
