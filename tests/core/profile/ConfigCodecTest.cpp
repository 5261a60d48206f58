/*
 * Pins the text forms the config codec writes and reads. Positions and options are right-aligned
 * decimals at least eight wide, and speech values are unsigned decimals ten wide. Creation dates
 * are the integer of a double's bit pattern. Lists are comma text, quoted only where needed, and
 * the web search engines are name=URL entries of such a list. Unreadable input gives 0, or no
 * value at all for options.
 */
#include "core/profile/ConfigCodec.h"

#include <gtest/gtest.h>

#include "core/base/Exception.h"

TEST(ConfigCodec, PositionsArePaddedToEightAndReadBack) {
  struct Case {
    int32_t value;
    const char* text;
  } cases[] = {{120, "     120"},
               {-5, "      -5"},
               {0, "       0"},
               {-2147483647 - 1, "-2147483648"},
               {12345678, "12345678"}};
  // Eight is only a minimum width: the eleven-character minimum int32 is written uncut, and
  // decoding skips the leading blanks.
  for (const Case& c : cases) {
    EXPECT_EQ(EncodePosition(c.value), c.text);
    EXPECT_EQ(DecodePosition(c.text), c.value) << c.text;
  }
}

TEST(ConfigCodec, BadPositionTextsReadAsZero) {
  // Trailing junk, blanks alone, a number past int32, a lone sign and hexadecimal prefixes all
  // read as 0, while a leading plus is accepted.
  for (const char* t : {"", "abc", "12x", "  ", "99999999999", "-", "$FFFF", "0x10", "$10"})
    EXPECT_EQ(DecodePosition(t), 0) << t;
  EXPECT_EQ(DecodePosition("+7"), 7);
}

TEST(ConfigCodec, OptionsKeepLowSixteenBits) {
  EXPECT_EQ(EncodeOptions(65535), "   65535");
  EXPECT_EQ(EncodeOptions(0), "       0");
  // 70000 - 65536 = 4464: only the low 16 bits survive, and -1 wraps to 65535.
  EXPECT_EQ(DecodeOptions("70000"), 4464);
  EXPECT_EQ(DecodeOptions("   65535"), 65535);
  EXPECT_EQ(DecodeOptions("-1"), 65535);
}

TEST(ConfigCodec, OptionsThatAreNoIntegerGiveNone) {
  // Decimal only: the hexadecimal forms other integer readers take are no options.
  for (const char* t : {"all", "", "$FFFF", "0x10", "12 x"})
    EXPECT_FALSE(DecodeOptions(t).has_value()) << t;
}

TEST(ConfigCodec, SpeechValuesAreUnsignedInTenAndComeBack) {
  EXPECT_EQ(EncodeSpeechValue(100), "       100");
  // -1 is written as its unsigned 32-bit value, 2^32 - 1, and decoding turns that back into -1.
  EXPECT_EQ(EncodeSpeechValue(-1), "4294967295");
  for (int32_t v : {0, 100, -1, -2147483647 - 1, 2147483647})
    EXPECT_EQ(DecodeSpeechValue(EncodeSpeechValue(v)), v) << v;
  // The signed form is read too, but text beyond both 32-bit ranges, or not an integer, reads as
  // 0.
  EXPECT_EQ(DecodeSpeechValue("-5"), -5);
  for (const char* t : {"", "x", "4294967296", "-2147483649", "1.5"})
    EXPECT_EQ(DecodeSpeechValue(t), 0) << t;
}

TEST(ConfigCodec, CreationDateIsTheDoublesBitPattern) {
  TDateTime d = 46006.5;  // 15 December 2025, noon
  std::string text = EncodeCreationDate(d);
  EXPECT_EQ(text, std::to_string(DateTimeToBits(d)));
  EXPECT_EQ(DecodeCreationDate(text), d);
  EXPECT_EQ(DecodeCreationDate("-4616189618054758400"), -1.0);
  // 2^63 overflows the signed 64-bit integer the bits are read as, so it fails like the
  // non-integers and gives the all-zero pattern.
  for (const char* t : {"", "now", "9223372036854775808", "1e5"})
    EXPECT_EQ(DateTimeToBits(DecodeCreationDate(t)), 0) << t;
}

TEST(ConfigCodec, CommaTextQuotesOnlyWhereNeeded) {
  using V = std::vector<std::string>;
  EXPECT_EQ(EncodeCommaText(V{}), "");
  EXPECT_EQ(EncodeCommaText(V{"a", "b"}), "a,b");
  // An entry is quoted when it holds a blank, comma, quote or tab, with each inner quote doubled;
  // bytes above 127 need no quotes.
  EXPECT_EQ(EncodeCommaText(V{"a b", "c,d", "say \"hi\"", "tab\tx"}),
            "\"a b\",\"c,d\",\"say \"\"hi\"\"\",\"tab\tx\"");
  EXPECT_EQ(EncodeCommaText(V{"\xE9t\xE9"}), "\xE9t\xE9");
}

TEST(ConfigCodec, CommaTextReadsAnyText) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    V entries;
  } cases[] = {
      {"", {}},
      {"a,b", {"a", "b"}},
      {"  a , b", {"a", "b"}},
      {"a b", {"a", "b"}},  // a blank ends an unquoted entry
      {"a,", {"a", ""}},
      {",", {"", ""}},
      {"a,,b", {"a", "", "b"}},
      {"\"x \"\"y\"\"\",z", {"x \"y\"", "z"}},
      {"\"unclosed, runs on", {"unclosed, runs on"}},
      {"\"", {""}},
      {"\"a\"b", {"a", "b"}},
      {"\"\"", {""}},
  };
  // Blanks around entries are skipped, a trailing comma adds an empty entry, an unclosed quote
  // runs to the end, and text right after a closing quote starts a new entry.
  for (const Case& c : cases) EXPECT_EQ(DecodeCommaText(c.text), c.entries) << c.text;
  // A NUL byte ends the text, so "c" is never read.
  EXPECT_EQ(DecodeCommaText(std::string("a,b\0c", 5)), (V{"a", "b"}));
}

TEST(ConfigCodec, CommaTextRoundTrips) {
  std::vector<std::vector<std::string>> lists = {
      {"one"}, {""}, {"", ""}, {"a b", "", "\"", ","}, {"x=y z", "p=q"}};
  for (const auto& l : lists) EXPECT_EQ(DecodeCommaText(EncodeCommaText(l)), l);
}

TEST(ConfigCodec, WebSearchEnginesSplitAtTheFirstEquals) {
  // A repeated name is kept as its own entry, in order.
  std::vector<std::string> names{"My Engine", "a", "a"};
  std::vector<std::string> urls{"http://e/?q=%s", "http://a/1?q=%s", "http://a/2?q=%s"};
  std::string text = EncodeWebSearchEngines(names, urls);
  EXPECT_EQ(text, "\"My Engine=http://e/?q=%s\",a=http://a/1?q=%s,a=http://a/2?q=%s");
  std::vector<std::string> n, u;
  DecodeWebSearchEngines(text, n, u);
  EXPECT_EQ(n, names);
  EXPECT_EQ(u, urls);

  // Each entry splits at its first equals sign, so the URL keeps later ones; an entry without one
  // gives an empty name and URL.
  DecodeWebSearchEngines("x=y=z,noequals", n, u);
  EXPECT_EQ(n, (std::vector<std::string>{"x", ""}));
  EXPECT_EQ(u, (std::vector<std::string>{"y=z", ""}));

  EXPECT_EQ(EncodeWebSearchEngines({}, {}), "");
  DecodeWebSearchEngines("", n, u);
  EXPECT_TRUE(n.empty() && u.empty());
}
