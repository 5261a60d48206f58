// UTF-8 paths through the W calls, in a folder no ANSI code page can name, and the
// conversions between UTF-16, UTF-8 and the system's code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "core/base/CodePage.h"
#include "core/files/IFileSystem.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/base/WidePaths.h"
#include "win/base/WideText.h"
#include "win/files/Win32FileSystem.h"

namespace {

// Utf8ToWide reports through its flag whether every byte was valid UTF-8: a lone byte that is no
// UTF-8 becomes U+FFFD and clears the flag, while empty input gives empty output and stays exact.
TEST(WideText, Utf8AndUtf16RoundTripAndBadSequencesAreTold) {
  const std::string utf8 = "C:\\Жанна 日本\\😀\\Zoë";
  // The same path as UTF-16 code units; the emoji outside the basic plane takes a surrogate pair,
  // so both directions must handle four-byte UTF-8.
  const std::wstring wide =
      L"C:\\\x0416\x0430\x043D\x043D\x0430 \x65E5\x672C\\\xD83D\xDE00\\Zo\x00EB";
  bool exact = false;
  EXPECT_EQ(Utf8ToWide(utf8, &exact), wide);
  EXPECT_TRUE(exact);
  EXPECT_EQ(WideToUtf8(wide), utf8);
  EXPECT_EQ(Utf8ToWide("Zo\xEB", &exact), L"Zo\xFFFD") << "code-page bytes are no UTF-8";
  EXPECT_FALSE(exact);
  EXPECT_EQ(Utf8ToWide("", &exact), L"");
  EXPECT_TRUE(exact);
}

TEST(WideText, TheSystemCodePageHoldsWhatItCanAndTellsWhatItCannot) {
  // Every byte the code page defines comes back the same through UTF-8.
  for (int b = 0x20; b < 0x7F; ++b) {
    const std::string text(1, static_cast<char>(b));
    bool exact = false;
    EXPECT_EQ(Utf8ToCodePage(CodePageToUtf8(text), &exact), text);
    EXPECT_TRUE(exact);
  }
  bool exact = true;
  const std::string text = Utf8ToCodePage("Жанна 日本", &exact);
  // The byte checks hold only under code page 1252, so other systems run just the lines that do
  // not depend on it; each character 1252 lacks becomes one question mark, five and two here.
  if (::GetACP() == 1252) {
    EXPECT_EQ(CodePageToUtf8("Zo\xEB \x80"), "Zoë €");
    EXPECT_EQ(Utf8ToCodePage("Zoë €"), "Zo\xEB \x80");
    EXPECT_EQ(text, "????? ??");
    EXPECT_FALSE(exact);
  }
  // A lone lead byte with no continuation converts to a single question mark and clears the flag.
  EXPECT_EQ(Utf8ToCodePage("\xC3", &exact), "?");
  EXPECT_FALSE(exact) << "an invalid sequence has no character";
  // Marked paths come out whole for the boxes.
  EXPECT_EQ(TextToWide("x \"" + PathInText("C:\\Жанна") + "\""),
            L"x \"C:\\\x0416\x0430\x043D\x043D\x0430\"");
}

TEST(WidePaths, FilesInAFolderOfAnyLetters) {
  TempDir tmp;
  // The trailing backslash lets file names be appended directly; the folder must count as a folder
  // and not as a file.
  const std::string dir = MakeUnicodeFolder(tmp.path().string()) + "\\";
  ASSERT_TRUE(IsExistingFolder(dir));
  EXPECT_FALSE(IsExistingFile(dir));

  TWin32FileSystem fs;
  {
    auto f = fs.OpenFile(dir + "日本.db", TFileMode::Create);
    f->WriteAt(0, "brain", 5);
  }
  EXPECT_TRUE(fs.FileExists(dir + "日本.db"));
  EXPECT_TRUE(IsExistingFile(dir + "日本.db"));
  fs.RenameFile(dir + "日本.db", dir + "Zoë.db");
  {
    auto f = fs.OpenFile(dir + "Zoë.db", TFileMode::Read);
    char buf[5] = {};
    EXPECT_EQ(f->ReadAt(0, buf, 5), 5u);
    EXPECT_EQ(std::string(buf, 5), "brain");
  }
  ::CreateDirectoryW(Utf8ToWide(dir + "Ελένη").c_str(), nullptr);
  std::vector<std::string> names;
  // Directories get a trailing backslash and files their size, then the list is sorted so the
  // check does not depend on the order FindFiles returns; five bytes were written, hence "Zoë.db
  // 5".
  for (const TFoundFile& f : FindFiles(dir + "*"))
    names.push_back(
        f.Name + (f.Attributes & FILE_ATTRIBUTE_DIRECTORY ? "\\" : " " + std::to_string(f.Size)));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Zoë.db 5", "Ελένη\\"}));
  // FullPathName resolves the ".." so the path through the subfolder names the same file.
  EXPECT_EQ(FullPathName(dir + "Ελένη\\..\\Zoë.db"), dir + "Zoë.db");
  EXPECT_TRUE(fs.RemoveFile(dir + "Zoë.db"));
  EXPECT_FALSE(fs.FileExists(dir + "Zoë.db"));

  try {
    fs.OpenFile(dir + "missing.db", TFileMode::Open);
    FAIL() << "a missing file opens";
  } catch (const EFOpenError& e) {
    // rfind from position 0 is a prefix check: the message must start with the quoted UTF-8 path,
    // whatever system text follows.
    EXPECT_EQ(TextToUtf8(e.what()).rfind("Cannot open file \"" + dir + "missing.db\". ", 0), 0u)
        << TextToUtf8(e.what());
  }
}

TEST(WidePaths, ShellFoldersComeInUtf8) {
  // Both folder lookups must give the same UTF-8 path.
  EXPECT_EQ(KnownFolderPath(FOLDERID_LocalAppData), ShellFolderPath(CSIDL_LOCAL_APPDATA));
  EXPECT_TRUE(IsExistingFolder(ShellFolderPath(CSIDL_LOCAL_APPDATA)));
}

}  // namespace
