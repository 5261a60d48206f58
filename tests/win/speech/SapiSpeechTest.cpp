// The speech wrapper over SAPI 5 as this system has it: whatever voices exist (none
// is a valid answer), nothing fails and every limit stays inside the SAPI range.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/speech/SpeechWrapper.h"
#include "win/speech/SapiSpeech.h"

namespace {

// SetUp installs the SAPI implementation into ports_ before each test and TearDown clears it
// again, so every test's GetSpeechWrapper works over SAPI.
class SapiSpeechTest : public testing::Test {
protected:
  void SetUp() override { InstallSapiSpeech(ports_); }
  void TearDown() override { ports_.Clear(); }
  TPortScope ports_;
};

TEST_F(SapiSpeechTest, VoicesAreModesWithStableIds) {
  auto w = GetSpeechWrapper();
  auto modes = w->GetModes();
  std::printf("[ sapi     ] %d voice(s)\n", modes->Count());
  auto again = w->GetModes();
  ASSERT_EQ(again->Count(), modes->Count());
  for (int i = 0; i < modes->Count(); ++i) {
    std::printf("[ sapi     ] %s %s\n", modes->GetModeId(i).c_str(), modes->GetName(i).c_str());
    // Ids must be GUID strings that round-trip unchanged through StringToGUID and GUIDToString, so
    // each is already in the exact form GUIDToString writes.
    EXPECT_TRUE(StringToGUID(modes->GetModeId(i)).has_value());
    EXPECT_EQ(modes->GetModeId(i), GUIDToString(*StringToGUID(modes->GetModeId(i))));
    EXPECT_EQ(again->GetModeId(i), modes->GetModeId(i));
    EXPECT_EQ(w->GetModeName(modes->GetModeId(i)), modes->GetName(i));
  }
}

TEST_F(SapiSpeechTest, EachVoiceSpeaksWithinItsLimitsOrStaysMute) {
  auto w = GetSpeechWrapper();
  auto modes = w->GetModes();
  for (int i = 0; i < modes->Count(); ++i) {
    w->SelectMode(modes->GetModeId(i));
    uint16_t pitch = w->GetPitch();
    uint32_t speed = w->GetSpeed();
    std::printf("[ sapi     ] %s: pitch %u (%u..%u) speed %u (%u..%u)\n", modes->GetName(i).c_str(),
                pitch, w->GetMinPitch(), w->GetMaxPitch(), speed, w->GetMinSpeed(),
                w->GetMaxSpeed());
    EXPECT_LE(w->GetMaxPitch(), 20);
    EXPECT_LE(w->GetMaxSpeed(), 20u);
    EXPECT_EQ(w->GetPitch(), pitch);
    EXPECT_EQ(w->GetSpeed(), speed);
    // The clone keeps its own settings: raising its pitch to the maximum leaves the original's
    // pitch as read before.
    auto copy = w->Clone();
    copy->SetPitch(w->GetMaxPitch());
    EXPECT_EQ(copy->GetPitch(), w->GetMaxPitch());
    EXPECT_EQ(w->GetPitch(), pitch);
    w->Speak("Speech engine sample text");
    w->Speak("A second text cuts the first off.");
    w->Stop();
  }
}

TEST_F(SapiSpeechTest, UnknownOrBadModeLeavesTheWrapperMute) {
  auto w = GetSpeechWrapper();
  // Covers an unknown GUID, a string that is no GUID, and a third id; after each, pitch and
  // maximum speed read 0, and a clone inherits the zero speed.
  for (const char* id : {"{01234567-89AB-CDEF-0123-456789ABCDEF}", "not a guid",
                         "{C5C35D60-DA44-11D1-B1F1-0000F803E456}"}) {
    w->SelectMode(id);
    EXPECT_EQ(w->GetPitch(), 0) << id;
    EXPECT_EQ(w->GetMaxSpeed(), 0u) << id;
    w->Speak("nothing");
    w->Stop();
    EXPECT_EQ(w->Clone()->GetSpeed(), 0u);
  }
}

}  // namespace
