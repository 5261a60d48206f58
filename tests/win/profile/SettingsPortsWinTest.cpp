/*
 * Tests the Win32 settings ports against the real system: TWin32IniFile through the profile
 * functions, TWin32Registry on keys of HKEY_CURRENT_USER, TLauncherConfig's load-on-startup
 * through the Run key and the process-wide config, and date formatting. Ini values are code-page
 * text, while file paths and registry strings are UTF-8.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/TempDir.h"
#include "core/base/CodePage.h"
#include "core/base/DateTime.h"
#include "core/base/IDateTimeFormat.h"
#include "core/base/Utils.h"
#include "core/profile/LauncherConfig.h"
#include "core/profile/NativeIniFile.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/base/WideText.h"
#include "win/base/Win.h"
#include "win/base/WinUtils.h"
#include "win/files/Win32FileSystem.h"
#include "win/profile/Win32IniFile.h"
#include "win/profile/Win32Registry.h"

TEST(Win32IniFile, ReadsAndWritesThroughTheProfileFunctions) {
  TempDir dir;
  std::string f = dir.File("agent.ini");
  TWin32IniFile ini(f);
  // A file that is not there gives the default.
  EXPECT_EQ(ini.ReadString("Main", "CurrentAgentId", "def"), "def");
  ini.WriteString("Main", "CurrentAgentId", "{A}.db");
  ini.WriteString("Main", "IsAgentMute", "1");
  // Section and key are matched in any letter case.
  EXPECT_EQ(ini.ReadString("main", "currentagentid", "def"), "{A}.db");
  std::string big(3000, 'x');
  ini.WriteString("Main", "Long", big);
  EXPECT_EQ(ini.ReadString("Main", "Long", ""), big);
  // The native implementation reads the system's file the same way.
  TNativeIniFile native(std::make_shared<TWin32FileSystem>(), f);
  EXPECT_EQ(native.ReadString("Main", "IsAgentMute", "0"), "1");
}

TEST(Win32IniFile, AFolderOfAnyLettersKeepsTheCodePageFileAsBefore) {
  TempDir dir;
  const std::string folder = MakeUnicodeFolder(dir.path().string());
  const std::string f = folder + "\\agent.ini";
  TWin32IniFile ini(f);
  ini.WriteString("Main", "CurrentAgentId", "{A}.db");
  // "\xEB" is a single code-page byte and must be stored as that byte.
  ini.WriteString("Main", "Owner", "Zo\xEB");
  EXPECT_EQ(ini.ReadString("Main", "CurrentAgentId", ""), "{A}.db");
  EXPECT_EQ(ini.ReadString("Main", "Owner", ""), "Zo\xEB");
  // The file holds code-page text, as the A calls wrote it.
  HANDLE h = ::CreateFileW(Utf8ToWide(f).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buf[256] = {};
  DWORD got = 0;
  ::ReadFile(h, buf, sizeof buf - 1, &got, nullptr);
  ::CloseHandle(h);
  EXPECT_NE(std::string(buf, got).find("Owner=Zo\xEB\r\n"), std::string::npos)
      << std::string(buf, got);

  TWin32IniFile missing(folder + "\\gone\\agent.ini");
  try {
    missing.WriteString("Main", "IsAgentMute", "1");
    FAIL() << "a folder that is not there takes an ini file";
  } catch (const EIniFileException& e) {
    // The message is code-page text and is turned into UTF-8 to compare with the path.
    EXPECT_EQ(TextToUtf8(e.what()), "Unable to write to " + folder + "\\gone\\agent.ini");
  }
}

TEST(Win32IniFile, UnwritableFileRaises) {
  TempDir dir;
  TWin32IniFile ini(dir.File("missing\\folder\\agent.ini"));
  EXPECT_THROW(ini.WriteString("Main", "IsAgentMute", "1"), EIniFileException);
}

TEST(Win32IniFile, ReadOnlyFileRaisesAndKeepsItsText) {
  TempDir dir;
  std::string f = dir.File("agent.ini");
  std::ofstream(f, std::ios::binary) << "[Main]\r\nIsAgentMute=0\r\n";
  ASSERT_TRUE(::SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_READONLY));
  // If a write handle opens, read-only files are not enforced here and the test is skipped.
  HANDLE probe = ::CreateFileA(f.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    // Wine running as root writes read-only files; Windows refuses.
    ::CloseHandle(probe);
    ::SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "read-only files are writable here";
  }
  TWin32IniFile ini(f);
  EXPECT_THROW(ini.WriteString("Main", "IsAgentMute", "1"), EIniFileException);
  // The failed write leaves the old value.
  EXPECT_EQ(ini.ReadString("Main", "IsAgentMute", ""), "0");
  ::SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32Registry, RunValueAgainstTheRealRegistry) {
  const std::string key = "Software\\BrivolanTest";
  HKEY h = nullptr;
  ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &h, nullptr),
            ERROR_SUCCESS);
  // A DWORD value gives ReadString a value that is not a string.
  DWORD dword = 7;
  ::RegSetValueExA(h, "Number", 0, REG_DWORD, reinterpret_cast<BYTE*>(&dword), sizeof dword);
  ::RegCloseKey(h);

  TWin32Registry reg;
  EXPECT_TRUE(reg.KeyExists(key));
  EXPECT_FALSE(reg.KeyExists(key + "\\Nope"));
  // A missing value reads as "", while a value of another type throws.
  EXPECT_EQ(reg.ReadString(key, "Missing"), "");
  EXPECT_THROW(reg.ReadString(key, "Number"), ERegistryException);
  reg.WriteString(key, "Text", "C:\\Program Files\\A\\Agent.exe -hidden");
  // Value names are matched in any letter case.
  EXPECT_EQ(reg.ReadString(key, "text"), "C:\\Program Files\\A\\Agent.exe -hidden");
  reg.WriteString(key, "Unicode", "C:\\Жанна 日本\\Agent.exe -hidden");
  EXPECT_EQ(reg.ReadString(key, "Unicode"), "C:\\Жанна 日本\\Agent.exe -hidden");
  wchar_t wide[64] = {};
  DWORD size = sizeof wide;
  EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, L"Software\\BrivolanTest", L"Unicode", RRF_RT_REG_SZ,
                           nullptr, wide, &size),
            ERROR_SUCCESS);
  // The UTF-8 value is stored as UTF-16; the escapes are the same letters as in the literal.
  EXPECT_EQ(std::wstring(wide),
            L"C:\\\x0416\x0430\x043D\x043D\x0430 \x65E5\x672C\\Agent.exe -hidden");
  EXPECT_TRUE(reg.DeleteValue(key, "Text"));
  // A second delete finds nothing and returns false.
  EXPECT_FALSE(reg.DeleteValue(key, "Text"));
  // Writing below a key that is not there throws instead of creating it.
  EXPECT_THROW(reg.WriteString(key + "\\Nope", "x", "y"), ERegistryException);
  ::RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}

TEST(Win32Settings, LoadOnStartupUsesTheRunKey) {
  // The Run key may not exist yet on a fresh system.
  HKEY h = nullptr;
  ::RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                    nullptr);
  ::RegCloseKey(h);
  const std::string appDir = GetAppDir();
  TLauncherConfig s(&TWin32IniFile::Create, std::make_shared<TWin32Registry>(), appDir);
  s.SetLoadOnStartup(true);
  EXPECT_TRUE(s.GetLoadOnStartup());
  TWin32Registry reg;
  // Turning it on writes the quoted exe path followed by -hidden.
  EXPECT_EQ(reg.ReadString(kRunKey, kRunValueName), "\"" + appDir + "Agent.exe\" -hidden");
  reg.WriteString(kRunKey, kRunValueName, appDir + "Agent.exe -hidden");
  // An unquoted path still counts when -hidden follows; without -hidden it does not.
  EXPECT_TRUE(s.GetLoadOnStartup());
  reg.WriteString(kRunKey, kRunValueName, appDir + "Agent.exe");
  EXPECT_FALSE(s.GetLoadOnStartup());
  s.SetLoadOnStartup(false);
  EXPECT_FALSE(s.GetLoadOnStartup());
  // Turning it off removes the value, which then reads as "".
  EXPECT_EQ(reg.ReadString(kRunKey, kRunValueName), "");
}

TEST(Win32Settings, ProcessWideObjectUsesTheSystemPorts) {
  // The test main installed the profile functions: agent.ini lands beside the exe.
  std::string ini = GetAppDir() + kAgentIniName;
  ::DeleteFileA(ini.c_str());
  ReleaseLauncherConfig();
  auto s = GetLauncherConfig();
  EXPECT_EQ(s->GetCurrentAgentId(), kNoAgentId);
  s->SetIsAgentMute(true);
  char buf[16] = {};
  ::GetPrivateProfileStringA("Main", "IsAgentMute", "", buf, sizeof buf, ini.c_str());
  EXPECT_STREQ(buf, "1");
  ::WritePrivateProfileStringA("Main", "IsAgentMute", "0x0", ini.c_str());
  // "0x0" written by hand reads as not muted.
  EXPECT_FALSE(s->GetIsAgentMute());
  ReleaseLauncherConfig();
  ::DeleteFileA(ini.c_str());
}

TEST(Win32DateTimeFormat, SystemFormatsShowTheParts) {
  TDateTime d = EncodeDateTime(2026, 12, 15, 13, 5, 9, 0);
  std::string text = DateTimeToStr(d);
  // Year, minutes and seconds must appear, padded to two digits, whatever order the system format
  // uses.
  EXPECT_NE(text.find("2026"), std::string::npos) << text;
  EXPECT_NE(text.find("05"), std::string::npos) << text;
  EXPECT_NE(text.find("09"), std::string::npos) << text;
}
