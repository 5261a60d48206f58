/*
 * Tests small string, path and number helpers. These include CRC-32 of strings and buffers,
 * padding, line-break replacement, case-sensitive suffix checks and trailing path delimiters on
 * UTF-8 paths. They also cover program folders taken from an executable path, case mapping under
 * code page 1252, strict integer parsing and GUIDs to and from text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/base/CRC32.h"
#include "core/base/CodePage.h"
#include "core/base/Exception.h"
#include "core/base/Folders.h"
#include "core/base/Guid.h"
#include "core/base/PortScope.h"
#include "core/base/Utils.h"

namespace {

TEST(CRC32, KnownValues) {
  EXPECT_EQ(CalcCRC32("abc"), 3395655888LL);
  EXPECT_EQ(CalcCRC32("Name"), 3746893348LL);
  // An empty string, a null buffer or a zero length all give 0.
  EXPECT_EQ(CalcCRC32(""), 0);
  EXPECT_EQ(CalcBufferCRC32(nullptr, 5), 0);
  EXPECT_EQ(CalcBufferCRC32("abc", 0), 0);
}

TEST(PadLeft, Cases) {
  struct Case {
    const char* s;
    int w;
    const char* want;
  } cases[] = {
      {"65535", 8, "   65535"},
      {"65535", 5, "65535"},
      {"12345678", 8, "12345678"},
      {"123456789", 8, "123456789"},
      {"-100", 8, "    -100"},
      {"", 3, "   "},
      {"x", 0, "x"},
  };
  // PadLeft fills on the left up to the width and never cuts a longer string.
  for (const auto& c : cases) EXPECT_EQ(PadLeft(c.s, c.w, ' '), c.want) << c.s << "/" << c.w;
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
}

TEST(RemoveLineBreaks, EveryKindBecomesOneBlank) {
  // "\r\n" counts as one break, while a lone "\r" or "\n" is one break each. So "a\r\n\rb\n" gives
  // a, two blanks, b and one blank, and "\n\r" gives two blanks.
  EXPECT_EQ(RemoveLineBreaks("a\r\n\rb\n"), "a  b ");
  EXPECT_EQ(RemoveLineBreaks("no breaks"), "no breaks");
  EXPECT_EQ(RemoveLineBreaks("\n\r"), "  ");
}

TEST(EndsWith, Cases) {
  EXPECT_TRUE(EndsWith("abc", ""));
  EXPECT_TRUE(EndsWith("abc", "bc"));
  EXPECT_FALSE(EndsWith("abc", "xabc"));
  EXPECT_FALSE(EndsWith("abC", "bc"));
  // An empty suffix list counts as a match.
  EXPECT_TRUE(EndsWithAny("abc", {}));
  EXPECT_TRUE(EndsWithAny("file.db", {".txt", ".db"}));
  EXPECT_FALSE(EndsWithAny("file.db", {".txt", ".DB"}));
}

TEST(IncludeTrailingDelimiter, Cases) {
  // Surrounding whitespace is trimmed first, and a "/" already counts as a delimiter. Text that is
  // all whitespace gives an empty string with no delimiter added.
  EXPECT_EQ(IncludeTrailingDelimiter(" C:\\Program Files\\Brivolan "),
            "C:\\Program Files\\Brivolan\\");
  EXPECT_EQ(IncludeTrailingDelimiter("\tC:\\x\\\r\n"), "C:\\x\\");
  EXPECT_EQ(IncludeTrailingDelimiter("C:/x/"), "C:/x/");
  EXPECT_EQ(IncludeTrailingDelimiter("   "), "");
}

TEST(IncludeTrailingDelimiter, Utf8PathsKeepTheirDelimiters) {
  // Paths are UTF-8: "ф" is D1 84, and 0x84 would lead a double-byte character in code
  // page 932; the "\\" after it is still the path's delimiter.
  EXPECT_EQ(IncludeTrailingDelimiter("C:\\Жанна 日本\\ф\\"), "C:\\Жанна 日本\\ф\\");
  EXPECT_EQ(IncludeTrailingDelimiter("C:\\Жанна 日本"), "C:\\Жанна 日本\\");
  EXPECT_EQ(ExtractFilePath("C:\\ф\\agent.exe"), "C:\\ф\\");
  EXPECT_EQ(ExtractFileName("C:\\ф\\日本.db"), "日本.db");
}

TEST(Folders, FromExecutablePath) {
  const TFolders folders = ProgramFolders("C:\\Program Files\\Brivolan\\Agent.exe");
  EXPECT_EQ(folders.AppDir, "C:\\Program Files\\Brivolan\\");
  EXPECT_EQ(folders.DataDir, "C:\\Program Files\\Brivolan\\data\\");
  // A path with only a drive keeps just "D:" with no delimiter, and a bare file name gives a data
  // folder relative to the current one.
  EXPECT_EQ(ProgramFolders("D:Agent.exe").AppDir, "D:");
  EXPECT_EQ(ProgramFolders("Agent.exe").DataDir, "data\\");
}

TEST(CodePage1252, CaseMapping) {
  // Bytes with no case partner, such as \xD7 here, stay as they are.
  EXPECT_EQ(AnsiLowerCase("ABC \xC0\xD7\xDE\x8A\x9F"), "abc \xE0\xD7\xFE\x9A\xFF");
  EXPECT_EQ(AnsiUpperCase("abc \xE0\xF7\xFE\x9A\xFF"), "ABC \xC0\xF7\xDE\x8A\x9F");
  // AsciiLowerCase changes only A-Z and leaves other bytes alone.
  EXPECT_EQ(AsciiLowerCase("ÀB"), "Àb");
  EXPECT_LT(AsciiCompareText("apple", "Banana"), 0);
  EXPECT_EQ(AsciiCompareText("APPLE", "apple"), 0);
}

TEST(StrToInt, Cases) {
  struct Case {
    const char* s;
    int want;
  } ok[] = {
      {"0", 0},
      {"65535", 65535},
      {"-5", -5},
      {"+7", 7},
      {"$FF", 255},
      {"0x1", 1},
      {"0XfF", 255},
      {" 12", 12},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$FFFFFFFF", -1},
  };
  // Hex is accepted with "$" or "0x" in either case, along with a sign and leading blanks.
  // "$FFFFFFFF" wraps to -1.
  for (const auto& c : ok) EXPECT_EQ(StrToInt(c.s), c.want) << c.s;
  // Trailing blanks, fractions, a bare prefix or sign, and anything above 2147483647 in decimal
  // throw. StrToIntDef returns the default for all of them.
  for (const char* bad : {"", "yes", "12 ", "1.5", "2147483648", "$", "0x", "-"}) {
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
    EXPECT_EQ(StrToIntDef(bad, -9), -9);
  }
  try {
    StrToInt("abc");
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

TEST(Guid, RoundTrip) {
  constexpr TGUID g = MakeGUID("{DA958689-C38D-4F02-AB7C-E2A516BC993C}");
  EXPECT_EQ(GUIDToString(g), "{DA958689-C38D-4F02-AB7C-E2A516BC993C}");
  EXPECT_EQ(g.D1, 0xDA958689u);
  EXPECT_EQ(g.D4[7], 0x3C);
  auto parsed = StringToGUID("{da958689-c38d-4f02-ab7c-e2a516bc993c}");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_TRUE(IsSameGUID(*parsed, g));
  // Without the braces, the text is not parsed.
  EXPECT_FALSE(StringToGUID("DA958689-C38D-4F02-AB7C-E2A516BC993C").has_value());
  TGUID other = g;
  other.D4[7] ^= 1;
  EXPECT_FALSE(IsSameGUID(other, g));
}

}  // namespace
