/*
 * Checks how ParseAttachedFiles splits a comma text of paths. Quotes keep spaces and commas inside
 * an item, and a doubled quote inside quotes yields one quote. Unquoted blanks split items, empty
 * items between commas are kept, and a NUL byte ends the text.
 */
#include "core/balloon/AttachedFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using V = std::vector<std::string>;

TEST(AttachedFilesTest, CommaText) {
  struct Case {
    std::string text;
    V items;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"\"C:\\a.txt\"", {"C:\\a.txt"}},
      {"\"C:\\My Files\\a.txt\"", {"C:\\My Files\\a.txt"}},
      {"C:\\My Files\\a.txt", {"C:\\My", "Files\\a.txt"}},
      {"\"a\",\"b\"", {"a", "b"}},
      {"\"a\", \"b\"", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"a, ", {"a"}},  // the comma is not the last character
      {",", {"", ""}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"\"\"", {""}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\"open", {"open"}},  // no closing quote: the rest of the text
      {std::string("a\0b", 3), {"a"}},
      {"\t a \r\n", {"a"}},
      {"\"x\"y", {"x", "y"}},
  };
  // The text is streamed on failure so the failing case is named.
  for (auto& c : cases) EXPECT_EQ(ParseAttachedFiles(c.text), c.items) << c.text;
}

TEST(AttachedFilesTest, HighBytesArePartOfPaths) {
  // Bytes above 0x7F are not taken as blanks or separators.
  EXPECT_EQ(ParseAttachedFiles("C:\\R\xe9sum\xe9.doc"), V{"C:\\R\xe9sum\xe9.doc"});
}
