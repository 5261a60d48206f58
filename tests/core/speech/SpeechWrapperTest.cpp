/*
 * Exercises TSpeechWrapper against the fake platform with three modes: Anna, Hidden under
 * kUnlistedSpeechMode, and Bob with limits at the ends of their types. The cases cover listing,
 * selection by id text, limit probes, Speak and Stop ordering in the log, cloning, and zero
 * readings when there is no engine or no attributes. They also cover retrying a failed enumerator,
 * the process-wide wrapper's lifetime, and name-based mode ids. The fixture's world is checked
 * directly through its Log and AudioCreated.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FakeSpeech.h"
#include "core/base/PortScope.h"
#include "core/speech/SpeechWrapper.h"
#include "core/speech/VoiceModeId.h"

namespace {

constexpr char kAnnaId[] = "{11111111-2222-3333-4444-555555555555}";
constexpr char kBobId[] = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";
// Selecting this text must reach the mode whose id is kUnlistedSpeechMode, as the Hidden test
// expects.
constexpr char kHiddenId[] = "{C5C35D60-DA44-11D1-B1F1-0000F803E456}";

class SpeechWrapperTest : public testing::Test {
protected:
  SpeechWrapperTest() {
    TFakeMode anna;
    anna.Info = {MakeGUID(kAnnaId), "Anna"};
    TFakeMode hidden;
    hidden.Info = {kUnlistedSpeechMode, "Hidden"};
    // A distinct minimum, so GetMinPitch shows which mode's attributes were read.
    hidden.MinPitch = 10;
    TFakeMode bob;
    bob.Info = {MakeGUID(kBobId), "Bob"};
    // The uint16_t maximum and a zero minimum check that limits at the ends of the range come
    // through unchanged.
    bob.MaxPitch = 65535;
    bob.MinSpeed = 0;
    // Enumeration order is Anna, Hidden, Bob. With Hidden skipped, the listing indexes become Anna
    // 0 and Bob 1.
    world_.Modes = {anna, hidden, bob};
  }
  std::shared_ptr<TSpeechWrapper> Make() {
    return std::make_shared<TSpeechWrapper>(std::make_shared<TFakeSpeechPlatform>(world_));
  }
  TFakeSpeechWorld world_;
};

TEST_F(SpeechWrapperTest, ModesInEnumerationOrderWithoutTheUnlistedOne) {
  auto w = Make();
  auto modes = w->GetModes();
  ASSERT_EQ(modes->Count(), 2);
  EXPECT_EQ(modes->GetName(0), "Anna");
  EXPECT_EQ(modes->GetModeId(0), kAnnaId);
  EXPECT_EQ(modes->GetName(1), "Bob");
  EXPECT_EQ(modes->GetModeId(1), kBobId);
  // Both a past-the-end index and a negative one throw std::out_of_range.
  EXPECT_THROW(modes->GetName(2), std::out_of_range);
  EXPECT_THROW(modes->GetModeId(-1), std::out_of_range);
  // A second listing starts again from the first mode.
  EXPECT_EQ(w->GetModes()->Count(), 2);
}

TEST_F(SpeechWrapperTest, UnlistedModeCanStillBeSelectedAndNamed) {
  auto w = Make();
  w->SelectMode(kHiddenId);
  EXPECT_EQ(w->GetPitch(), 100);
  EXPECT_EQ(w->GetMinPitch(), 10);
  w->Speak("hi");
  // Speak resets the engine's audio before sending the text.
  EXPECT_EQ(world_.Log, (std::vector<std::string>{"Hidden:reset", "Hidden:say:hi"}));
  EXPECT_EQ(w->GetModeName(kHiddenId), "Hidden");
}

TEST_F(SpeechWrapperTest, ModeNameNeedsTheExactIdText) {
  auto w = Make();
  EXPECT_EQ(w->GetModeName(kBobId), "Bob");
  // Bob's id in lower case names nothing, so the lookup compares the id text exactly rather than
  // as a parsed GUID.
  EXPECT_EQ(w->GetModeName("{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee}"), "");
  EXPECT_EQ(w->GetModeName(""), "");
  EXPECT_EQ(w->GetModeName("{00000000-0000-0000-0000-000000000000}"), "");
}

TEST_F(SpeechWrapperTest, LimitProbesGiveTheEnginesLimitsAndRestore) {
  struct Case {
    const char* mode;
    std::function<uint32_t(ISpeechWrapper&)> probe;
    uint32_t expected;
  } cases[] = {
      {kAnnaId, [](ISpeechWrapper& w) { return w.GetMaxPitch(); }, 300},
      {kAnnaId, [](ISpeechWrapper& w) { return w.GetMinPitch(); }, 50},
      {kAnnaId, [](ISpeechWrapper& w) { return w.GetMaxSpeed(); }, 400},
      {kAnnaId, [](ISpeechWrapper& w) { return w.GetMinSpeed(); }, 80},
      {kBobId, [](ISpeechWrapper& w) { return w.GetMaxPitch(); }, 65535},
      {kBobId, [](ISpeechWrapper& w) { return w.GetMinSpeed(); }, 0},
  };
  // Each case uses a fresh wrapper, so no probe can leave changes behind for the next one.
  for (const auto& c : cases) {
    auto w = Make();
    w->SelectMode(c.mode);
    w->SetPitch(120);
    w->SetSpeed(200);
    // For Anna the range is 50 to 300. After GetMaxPitch returns 300, GetPitch must still read
    // 120, so a probe has to put back the value it changed.
    EXPECT_EQ(c.probe(*w), c.expected) << c.mode;
    EXPECT_EQ(w->GetPitch(), 120) << c.mode;
    EXPECT_EQ(w->GetSpeed(), 200u) << c.mode;
  }
}

TEST_F(SpeechWrapperTest, SelectModeReplacesOrDropsTheEngine) {
  struct Case {
    const char* second;
    bool failSelect;
    bool engineAfter;
    const char* speaker;
  } cases[] = {
      {kBobId, false, true, "Bob"},
      {"", false, true, "Anna"},   // empty id keeps the engine selected before
      {"Anna", false, false, ""},  // not a GUID
      {"{11111111-2222-3333-4444-55555555555}", false, false, ""},
      {"{99999999-2222-3333-4444-555555555555}", false, false, ""},  // not installed
      {kBobId, true, false, ""},                                     // the engine refuses
  };
  for (const auto& c : cases) {
    // The log and the fail flag are cleared first so that the first SelectMode of Anna always
    // succeeds. Only the second selection sees the case's failSelect.
    world_.Log.clear();
    world_.FailSelect = false;
    auto w = Make();
    w->SelectMode(kAnnaId);
    world_.FailSelect = c.failSelect;
    w->SelectMode(c.second);
    w->Speak("x");
    if (c.engineAfter) {
      EXPECT_EQ(world_.Log.back(), std::string(c.speaker) + ":say:x") << c.second;
      EXPECT_NE(w->GetPitch(), 0) << c.second;
    } else {
      // With the engine dropped, Speak logs nothing, not even a reset.
      EXPECT_TRUE(world_.Log.empty()) << c.second;
      EXPECT_EQ(w->GetPitch(), 0) << c.second;
      // Limits read 0 too, not the previous engine's values.
      EXPECT_EQ(w->GetMaxSpeed(), 0u) << c.second;
    }
  }
}

TEST_F(SpeechWrapperTest, SelectingHandsTheAudioDestinationToTheEngine) {
  world_.FailAudio = true;
  auto w = Make();  // no audio destination: still selects
  w->SelectMode(kAnnaId);
  w->Speak("a");
  EXPECT_EQ(world_.Log.back(), "Anna:say:a");
  // The wrapper asked for a destination and got null; selection and speech carry on without one.
  EXPECT_EQ(world_.AudioCreated, 0);
}

TEST_F(SpeechWrapperTest, SpeakingCutsOffTheTextBefore) {
  auto w = Make();
  w->SelectMode(kAnnaId);
  w->Speak("first");
  w->Speak("second");
  w->Stop();
  // Stop resets the audio as well, leaving a third reset at the end.
  EXPECT_EQ(world_.Log, (std::vector<std::string>{"Anna:reset", "Anna:say:first", "Anna:reset",
                                                  "Anna:say:second", "Anna:reset"}));
}

TEST_F(SpeechWrapperTest, CloneIsIndependent) {
  auto w = Make();
  w->SelectMode(kBobId);
  w->SetPitch(222);
  w->SetSpeed(333);
  auto c = w->Clone();
  // One destination came from Make and one from Clone.
  EXPECT_EQ(world_.AudioCreated, 2);  // its own audio destination
  EXPECT_EQ(c->GetPitch(), 222);
  EXPECT_EQ(c->GetSpeed(), 333u);
  // Pitch and mode changes on the clone must not reach w, which still has Bob at 222.
  c->SetPitch(60);
  c->SelectMode(kAnnaId);
  c->Speak("copy");
  EXPECT_EQ(w->GetPitch(), 222);
  w->Speak("orig");
  EXPECT_EQ(world_.Log.back(), "Bob:say:orig");
  // Log[0] is the clone's "Anna:reset", so its text sits at index 1, before w's Bob entries.
  EXPECT_EQ(world_.Log[1], "Anna:say:copy");
}

TEST_F(SpeechWrapperTest, CloneWithoutEngineHasNone) {
  auto w = Make();
  auto c = w->Clone();
  c->Speak("x");
  EXPECT_TRUE(world_.Log.empty());
  EXPECT_EQ(c->GetSpeed(), 0u);
}

TEST_F(SpeechWrapperTest, EngineWithoutAttributesReadsZero) {
  // Set before selection, because an engine copies its mode when Select runs.
  world_.Modes[0].HasAttributes = false;
  auto w = Make();
  w->SelectMode(kAnnaId);
  w->SetPitch(120);
  // With no attributes, SetPitch has no effect and every reading is 0, yet speaking still works.
  EXPECT_EQ(w->GetPitch(), 0);
  EXPECT_EQ(w->GetMaxPitch(), 0);
  EXPECT_EQ(w->GetMinSpeed(), 0u);
  w->Speak("still speaks");
  EXPECT_EQ(world_.Log.back(), "Anna:say:still speaks");
}

TEST_F(SpeechWrapperTest, AnEnumeratorThatFailedAtStartIsAskedForAgain) {
  // The speech service not ready when the process-wide wrapper was made (a new
  // prefix's first session): the voices show once it is.
  world_.FailEnumerator = true;
  auto w = Make();
  // The enumerator is requested again on the next GetModes rather than being kept as null.
  EXPECT_EQ(w->GetModes()->Count(), 0);
  world_.FailEnumerator = false;
  EXPECT_EQ(w->GetModes()->Count(), 2);
  EXPECT_EQ(w->GetModeName(kBobId), "Bob");
  w->SelectMode(kAnnaId);
  w->Speak("heard");
  ASSERT_FALSE(world_.Log.empty());
  EXPECT_EQ(world_.Log.back(), "Anna:say:heard");
}

TEST(SpeechWithoutEngine, EverythingIsHarmless) {
  TFakeSpeechWorld world;
  world.FailEnumerator = true;
  world.FailAudio = true;
  // A null platform and one whose factories all fail must behave the same way.
  std::shared_ptr<ISpeechPlatform> platforms[] = {nullptr,
                                                  std::make_shared<TFakeSpeechPlatform>(world)};
  for (auto& p : platforms) {
    TSpeechWrapper w(p);
    EXPECT_EQ(w.GetModes()->Count(), 0);
    w.SelectMode(kAnnaId);
    w.SetPitch(100);
    w.SetSpeed(100);
    EXPECT_EQ(w.GetPitch(), 0);
    EXPECT_EQ(w.GetSpeed(), 0u);
    EXPECT_EQ(w.GetMaxPitch(), 0);
    EXPECT_EQ(w.GetMinPitch(), 0);
    EXPECT_EQ(w.GetMaxSpeed(), 0u);
    EXPECT_EQ(w.GetMinSpeed(), 0u);
    EXPECT_EQ(w.GetModeName(kAnnaId), "");
    w.Speak("nothing");
    w.Stop();
    // A clone of an engine-less wrapper also lists nothing and does not throw.
    EXPECT_EQ(w.Clone()->GetModes()->Count(), 0);
  }
  // No call on either wrapper reached an engine.
  EXPECT_TRUE(world.Log.empty());
}

TEST(ProcessSpeechWrapper, CreatedOnFirstUseAndAgainAfterRelease) {
  TFakeSpeechWorld world;
  world.Modes.push_back({});
  world.Modes[0].Info = {MakeGUID(kAnnaId), "Anna"};
  // GetSpeechWrapper below makes its wrappers on this fake platform while the override is in
  // scope.
  TPortOverride platform(&SetSpeechPlatform, std::make_shared<TFakeSpeechPlatform>(world));
  auto a = GetSpeechWrapper();
  // The same pointer comes back until the wrapper is released.
  EXPECT_EQ(GetSpeechWrapper(), a);
  ReleaseSpeechWrapper();
  auto b = GetSpeechWrapper();
  EXPECT_NE(a, b);
  // Each of the two wrappers made its own audio destination.
  EXPECT_EQ(world.AudioCreated, 2);
  // Release drops only the process-wide reference, so a pointer still held keeps working.
  a->SelectMode(kAnnaId);  // a holder keeps a working wrapper
  a->Speak("kept");
  ASSERT_FALSE(world.Log.empty());
  EXPECT_EQ(world.Log.back(), "Anna:say:kept");
  // Released again so the process-wide wrapper does not outlive this test's world.
  ReleaseSpeechWrapper();
}

TEST(VoiceModeId, NameBasedGuidsAreStableVersion5) {
  // The version 5 example of the DNS namespace.
  EXPECT_EQ(GUIDToString(NameBasedGUID(MakeGUID("{6BA7B810-9DAD-11D1-80B4-00C04FD430C8}"),
                                       "www.example.com")),
            "{2ED6657D-E927-568B-95E1-2665A8AEA6A2}");
  const char* token = "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\SPEECH\\VOICES\\TOKENS\\A";
  TGUID a = VoiceModeId(token);
  EXPECT_EQ(a, VoiceModeId(token));
  EXPECT_NE(a, VoiceModeId("HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\SPEECH\\VOICES\\TOKENS\\B"));
  // The top four bits of D3 hold the UUID version, and name-based SHA-1 ids carry 5.
  EXPECT_EQ(a.D3 >> 12, 5);
  // A computed id must not equal kUnlistedSpeechMode, or the listing would hide this voice.
  EXPECT_NE(a, kUnlistedSpeechMode);
}

}  // namespace
