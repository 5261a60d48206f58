// Windows path rules, which the memory file system and the setup follow on every system.
#include <gtest/gtest.h>

#include "core/files/WindowsPaths.h"

namespace {

// The parent keeps its trailing separator whether or not the input has one. A drive root, a bare
// drive, a bare name and a share root come back unchanged, and forward slashes are kept as they
// are.
TEST(ExtractParentDir, Cases) {
  struct Case {
    const char* dir;
    const char* parent;
  } cases[] = {
      {"C:\\a\\b\\", "C:\\a\\"},
      {"C:\\a\\b", "C:\\a\\"},
      {"C:\\", "C:\\"},
      {"C:", "C:"},
      {"name", "name"},
      {"C:/a/b/", "C:/a/"},
      {"\\\\srv\\share\\x\\", "\\\\srv\\share\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtractParentDir(c.dir), c.parent) << c.dir;
}

TEST(WindowsPaths, NormalizeAndNames) {
  struct Case {
    const char* in;
    const char* out;
  } norm[] = {
      {"C:\\T\\.\\", "C:\\T\\"},
      {"C:\\T\\.\\data\\", "C:\\T\\data\\"},
      {"C:\\T\\..\\..\\x", "C:\\x"},
      {"C:/a//b/", "C:\\a\\b\\"},
      {"C:\\", "C:\\"},
      {"\\\\s\\h\\..\\x", "\\\\s\\h\\x"},
  };
  // Normalize drops . segments and resolves .. without climbing above the drive or share root
  // (C:\T\..\..\x stops at C:\x). It also joins doubled separators and turns slashes into
  // backslashes.
  for (const auto& c : norm) EXPECT_EQ(windows_path::Normalize(c.in), c.out) << c.in;
  // Device names are refused in any case and with an extension. After COM or LPT, the bytes \xB9,
  // \xB2 and \xB3 count like the digits 1 to 9, while \xB4 and com10 pass.
  for (const char* ok :
       {"agent.exe", "{A}.db", "a b.txt", "console.txt", "com10", "com\xB4", "lpt\xB9\xB9"})
    EXPECT_TRUE(windows_path::IsPlainName(ok)) << ok;
  for (const char* bad :
       {"",         ".",           "..",         "a\\b",    "a/b",     "C:x",
        "x:stream", "a.",          "a ",         "CON",     "nul.txt", "com1",
        "LPT9.log", "a*b",         "a?",         "<x>",     "a|b",     "\x01x",
        "COM\xB9",  "com\xB2.txt", "Com\xB3 .x", "LPT\xB9", "lpt\xB2", "LPT\xB3.txt"})
    EXPECT_FALSE(windows_path::IsPlainName(bad)) << bad;
  for (const char* ok : {"", ".\\", ".\\data\\", ".\\a\\b\\"})
    EXPECT_TRUE(windows_path::IsRelativeFolder(ok)) << ok;
  for (const char* bad :
       {"..\\", ".\\..\\", ".\\a\\..\\", "C:\\", "\\x\\", ".\\a", ".\\a\\\\", "data\\", ".\\C:\\"})
    EXPECT_FALSE(windows_path::IsRelativeFolder(bad)) << bad;
  EXPECT_TRUE(windows_path::IsInside("C:\\T\\data\\", "c:\\t\\"));
  EXPECT_TRUE(windows_path::IsInside("C:\\T", "C:\\T\\"));
  EXPECT_FALSE(windows_path::IsInside("C:\\Tx\\", "C:\\T\\"));
}

TEST(WindowsPaths, DeviceNamesWithUtf8SuperscriptsAreNoPlainNames) {
  for (const char* name : {"COM¹.acs", "lpt²", "Com³.txt", "COM\xB9.acs"})
    EXPECT_FALSE(windows_path::IsPlainName(name)) << name;
  for (const char* name : {"COM¹x.acs", "Жанна.acs", "日本"})
    EXPECT_TRUE(windows_path::IsPlainName(name)) << name;
}

}  // namespace
