#include <gtest/gtest.h>

#include <string>

#include "core/base/CodePage.h"
#include "core/base/Utf8.h"

namespace {

TEST(Utf8, EncodesAndDecodesEveryLength) {
  struct Case {
    char32_t c;
    const char* bytes;
  } cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x416, "Ж"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x65E5, "日"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    std::string s;
    AppendUtf8(s, c.c);
    EXPECT_EQ(s, c.bytes) << std::hex << static_cast<uint32_t>(c.c);
    size_t i = 0;
    EXPECT_EQ(NextUtf8(s, i), c.c);
    EXPECT_EQ(i, s.size());
    EXPECT_TRUE(IsValidUtf8(s));
  }
  std::string s;
  AppendUtf8(s, 0xD800);
  AppendUtf8(s, 0x110000);
  EXPECT_EQ(s, "\xEF\xBF\xBD\xEF\xBF\xBD") << "no surrogate and nothing past U+10FFFF";
}

TEST(Utf8, InvalidSequencesGiveOneReplacementPerByte) {
  const char* invalid[] = {
      "\x80",              // a continuation alone
      "\xC3",              // cut short
      "\xC3(",             // no continuation
      "\xC0\xAF",          // overlong "/"
      "\xE0\x80\xAF",      // overlong "/"
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xFF",
      "Zo\xEB",  // code page 1252 text is no UTF-8
  };
  for (const char* s : invalid) {
    EXPECT_FALSE(IsValidUtf8(s)) << s;
    size_t i = 0;
    std::string_view v = s;
    while (i < v.size() && static_cast<unsigned char>(v[i]) < 0x80) ++i;
    const size_t at = i;
    EXPECT_EQ(NextUtf8(v, i), 0xFFFDu) << s;
    EXPECT_EQ(i, at + 1) << "the next byte may start the next character";
  }
  EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD")) << "U+FFFD itself is a character";
  EXPECT_TRUE(IsValidUtf8(""));
}

TEST(CodePage1252, EveryByteRoundTripsThroughUtf8) {
  for (int b = 1; b < 256; ++b) {
    const std::string text(1, static_cast<char>(b));
    const std::string utf8 = CodePageToUtf8(text);
    EXPECT_TRUE(IsValidUtf8(utf8)) << b;
    bool exact = false;
    EXPECT_EQ(Utf8ToCodePage(utf8, &exact), text) << b;
    EXPECT_TRUE(exact) << b;
  }
  EXPECT_EQ(CodePageToUtf8("Zo\xEB \x80 \x9F"), "Zoë € Ÿ");
}

TEST(CodePage1252, LettersItLacksBecomeQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* text;
    bool exact;
  } cases[] = {
      {"C:\\Users\\Zoë\\Brivolan", "C:\\Users\\Zo\xEB\\Brivolan", true},
      {"C:\\Жанна 日本\\Brivolan", "C:\\????? ??\\Brivolan", false},
      {"a\xC3", "a?", false},        // cut short
      {"\xC0\xAF", "??", false},     // overlong: one "?" a byte
      {"\xEF\xBF\xBD", "?", false},  // U+FFFD is not in the code page either
      {"", "", true},
  };
  for (const Case& c : cases) {
    bool exact = !c.exact;
    EXPECT_EQ(Utf8ToCodePage(c.utf8, &exact), c.text) << c.utf8;
    EXPECT_EQ(exact, c.exact) << c.utf8;
  }
}

TEST(PathInText, PathsTheCodePageHoldsStayAsTheyWere) {
  // Every message that named such a path reads byte for byte as before.
  EXPECT_EQ(PathInText("C:\\Users\\Zoë\\agent.ini"), "C:\\Users\\Zo\xEB\\agent.ini");
  EXPECT_EQ(PathInText(""), "");
}

TEST(PathInText, OtherPathsShowEveryLetterInTheWholeText) {
  const std::string path = "C:\\Жанна 日本\\Brivolan\\";
  const std::string text =
      "Caf\xE9: couldn't create folder \"" + PathInText(path) + "\", " + PathInText("D:\\x");
  EXPECT_EQ(text.find("?"), std::string::npos) << "the path is not cut down to the code page";
  EXPECT_EQ(TextToUtf8(text), "Café: couldn't create folder \"C:\\Жанна 日本\\Brivolan\\\", D:\\x");
  // A text that holds no path is the code page's as it is.
  EXPECT_EQ(TextToUtf8("Zo\xEB"), "Zoë");
  // A path cut off behind its start still shows up to the end, and never a bad sequence.
  EXPECT_EQ(TextToUtf8(std::string("x ") + kPathOpen + "Ж\xD0"), "x Ж\xEF\xBF\xBD");
}

}  // namespace
