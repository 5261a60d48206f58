#include <gtest/gtest.h>

#include "core/agent/PermissionDisplay.h"
#include "core/agent/ToolWindowTexts.h"
#include "core/base/DateTime.h"
#include "core/base/IDateTimeFormat.h"
#include "core/base/VerInfo.h"
#include "core/profile/AgentConfig.h"

namespace {

// Version info served from a map: a key absent from Values reads as an empty string and the fixed
// file info is value-initialized, so the about texts can be tested with fields missing.
struct TMapVerInfo : IVerInfo {
  std::map<std::string, std::string> Values;
  TFixedFileInfo FixedFileInfo() override { return {}; }
  std::string GetValue(const std::string& key) override {
    auto it = Values.find(key);
    return it == Values.end() ? std::string() : it->second;
  }
};

class ProfileTextsTest : public ::testing::Test {
protected:
  // The comment mixes CRLF, LF and lone CR breaks so one test sees each kind flattened. The
  // question counter reports zero, and the mode lookup knows only the id "{A}", returning empty
  // for any other id.
  ProfileTextsTest() {
    profile->SetCreatorName("Ann Owner");
    profile->SetCreatorWWW("http://owner.example.com/");
    profile->SetCreatorEMail("ann@example.com");
    profile->SetComment("first line\r\nsecond\nthird\rend");
    profile->SetName("Quill");
    profile->SetSpeciality("Poetry");
    profile->SetCharacterFileName("Quillfern.acs");
    profile->SetSpeechModeId("{A}");
    sources.QuestionCount = [] { return 0; };
    sources.ModeName = [](const std::string& id) {
      return id == "{A}" ? std::string("Voice A") : std::string();
    };
    sources.Copyright = "(c) Brivolan";
    sources.Homepage = "http://brivolan.example.org/";
  }
  std::shared_ptr<TAgentConfig> profile = std::make_shared<TAgentConfig>();
  TProfileSources sources;
};

TEST_F(ProfileTextsTest, FillsEveryValueFromTheProfileTheBrainAndTheVersion) {
  // TDateTime counts days, so the age is Now minus the profile's creation date, a quarter of a day
  // here.
  sources.Now = profile->CreationDate() + 0.25;  // six hours later
  TProfileTexts t = ProfileFormTexts(*profile, sources);
  EXPECT_EQ(t.OwnerName, "Ann Owner");
  EXPECT_EQ(t.OwnerURL, "http://owner.example.com/");
  EXPECT_EQ(t.OwnerEMail, "ann@example.com");
  // Each break becomes one space, CRLF included, so no break yields two spaces.
  EXPECT_EQ(t.OwnerExtraInfo, "first line second third end");
  EXPECT_EQ(t.AgentName, "Quill");
  EXPECT_EQ(t.AgentSpec, "Poetry");
  // The character file name is shown without its .acs extension.
  EXPECT_EQ(t.AgentApp, "Quillfern");
  EXPECT_EQ(t.Speech, "Voice A");
  EXPECT_EQ(t.AgentAge, "0.25 days");
  EXPECT_EQ(t.Knowledge, "0 questions");
  EXPECT_EQ(t.Copyright, "(c) Brivolan");
  EXPECT_EQ(t.URL, "http://brivolan.example.org/");
  EXPECT_FALSE(t.Failure);
}

TEST_F(ProfileTextsTest, RightsShowInDisplayOrder) {
  struct Case {
    uint16_t options;
    std::vector<std::string> status;
  };
  // Options is a bit mask, and each case lists the expected status per display row, which does not
  // follow bit order; 65535 sets every bit and 0 clears them all.
  const Case cases[] = {
      {65535, std::vector<std::string>(8, "GRANTED")},
      {0, std::vector<std::string>(8, "REVOKED")},
      // Only "Teach agent" (bit 4): the fourth row.
      {1 << 4,
       {"REVOKED", "REVOKED", "REVOKED", "GRANTED", "REVOKED", "REVOKED", "REVOKED", "REVOKED"}},
      // Bit 1 shows first, bit 3 fifth.
      {1 << 1 | 1 << 3,
       {"GRANTED", "REVOKED", "REVOKED", "REVOKED", "GRANTED", "REVOKED", "REVOKED", "REVOKED"}},
  };
  for (const Case& c : cases) {
    profile->SetOptions(c.options);
    TProfileTexts t = ProfileFormTexts(*profile, sources);
    // Always eight rows, however many bits are set, so the high bits set by 65535 add no rows.
    ASSERT_EQ(t.Permissions.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(t.Permissions[i].first, PermissionNames[i]);
      EXPECT_EQ(t.Permissions[i].second, c.status[i]) << c.options << " row " << i;
    }
  }
  // Ties the name table to the mask: index 3 is the row that bit 4 controls in the third case.
  EXPECT_STREQ(PermissionNames[3], "Teach agent");
}

TEST_F(ProfileTextsTest, ABrainThatCannotBeCountedLeavesTheLaterValuesEmpty) {
  // The counter throws as an unreadable brain would; ProfileFormTexts reports this through Failure
  // instead of letting the exception out.
  sources.QuestionCount = []() -> int { throw std::runtime_error("Cannot open file"); };
  TProfileTexts t = ProfileFormTexts(*profile, sources);
  ASSERT_TRUE(t.Failure);
  // Values built before the question count are still filled, while Knowledge and the permission
  // rows after it stay empty.
  EXPECT_EQ(t.AgentApp, "Quillfern");
  EXPECT_EQ(t.Knowledge, "");
  EXPECT_TRUE(t.Permissions.empty());
}

TEST(ToolWindowTexts, AgeDateAndAppearance) {
  // A date at exactly midnight, so adding 0.5 gives a value with a time part.
  const TDateTime created = EncodeDateTime(2024, 3, 1, 0, 0, 0, 0);
  EXPECT_EQ(AgeText(created + 0.25, created, '.'), "0.25 days");
  EXPECT_EQ(AgeText(created - 1.5, created, ','), "1,50 days");  // the absolute difference
  // The age is rounded to two decimals, so 400.004 reads 400.00.
  EXPECT_EQ(AgeText(created + 400.004, created, '.'), "400.00 days");
  // With no time part only the short date is shown; at noon the long time follows after one space.
  EXPECT_EQ(CreationDateText(created), DateTimeFormat().ShortDate(created));
  const TDateTime noon = created + 0.5;
  EXPECT_EQ(CreationDateText(noon),
            DateTimeFormat().ShortDate(noon) + " " + DateTimeFormat().LongTime(noon));
  struct Case {
    const char* in;
    const char* out;
  };
  // Only a trailing .acs is cut: names without it, names with other dots, dots inside a backslash
  // folder, a drive prefix and the empty string stay as given.
  for (const Case& c : {Case{"Quillfern.acs", "Quillfern"}, Case{"Scientist", "Scientist"},
                        Case{"my.char.acs", "my.char"}, Case{"dir.x\\Plain", "dir.x\\Plain"},
                        Case{"C:name.acs", "C:name"}, Case{"", ""}})
    EXPECT_EQ(CharacterDisplayName(c.in), c.out) << c.in;
}

TEST(ToolWindowTexts, AboutVersionLine) {
  TMapVerInfo info;
  info.Values = {{"ProductName", "Brivolan"},
                 {"ProductVersion", "1.1"},
                 {"ProductRevision", "$Revision: 46 $"},
                 {"LegalCopyright", "(c)"},
                 {"ProductHomepage", "http://h/"}};
  // The version joins ProductVersion with the number inside the "$Revision: n $" keyword, so 1.1
  // and 46 give 1.1.46.
  TAboutTexts t = AboutFormTexts(info);
  EXPECT_EQ(t.ProductName, "Brivolan");
  EXPECT_EQ(t.Version, "Version: 1.1.46");
  EXPECT_EQ(t.URL, "http://h/");
  TMapVerInfo none;
  // With every key missing the label and the joining dot remain around two empty parts.
  TAboutTexts empty = AboutFormTexts(none);
  EXPECT_EQ(empty.Version, "Version: .");
  EXPECT_EQ(empty.ProductName, "");
}

TEST(ToolWindowTexts, ProfileLinksOpenOnlyWebAndPlainMailAddresses) {
  struct Case {
    const char* text;
    const char* web;
    const char* mail;
  };
  // Web targets need an http, https or ftp scheme in any letter case and a host after "//". Empty
  // hosts, file, javascript and mailto schemes, and bare paths give no target.
  const Case cases[] = {
      {"http://owner.example.com/", "http://owner.example.com/", ""},
      {"HTTPS://x.org/a?b=c", "HTTPS://x.org/a?b=c", ""},
      {"ftp://files.example.com", "ftp://files.example.com", ""},
      {"http://", "", ""},
      {"http:///etc/passwd", "", ""},
      {"file:///C:/Windows/System32/calc.exe", "", ""},
      {"C:\\Windows\\System32\\cmd.exe", "", ""},
      {"javascript:alert(1)", "", ""},
      {"mailto:ann@example.com", "", ""},
      {"", "", ""},
      {"ann@example.com", "", "mailto:ann@example.com"},
      {"first.last+tag@mail.example.co.uk", "", "mailto:first.last+tag@mail.example.co.uk"},
      {"ann@example.com?subject=x&attach=c:\\x", "", ""},
      {"ann example@x.com", "", ""},
      {"@example.com", "", ""},
      {"ann@localhost", "", ""},
      {"a@b@c.com", "", ""},
      {"ann@x..com", "", ""},
  };
  // A mail target comes only from a bare address with exactly one @, no spaces, no '?' or '&', a
  // non-empty local part and a dotted domain without empty labels; "mailto:" is then prefixed.
  for (const Case& c : cases) {
    EXPECT_EQ(WebLinkTarget(c.text), c.web) << c.text;
    EXPECT_EQ(MailLinkTarget(c.text), c.mail) << c.text;
  }
}

}  // namespace
