/*
 * Checks which names IsPlainCharacterFileName accepts. Only a bare file name ending in ".acs" in
 * any case passes. A folder, drive, share, stream suffix, device name, wildcard, or a trailing
 * blank or dot is refused.
 */
#include "core/character/CharacterName.h"

#include <gtest/gtest.h>

TEST(CharacterName, OnlyPlainAcsNamesInTheDataFolder) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {
      {"Scientist.acs", true},
      {"Quill fern.ACS", true},
      {"a.b.acs", true},
      {"", false},
      {".acs", false},
      {"Scientist", false},
      {"Scientist.acs.exe", false},
      {"..\\agent.acs", false},
      {"sub\\x.acs", false},
      {"sub/x.acs", false},
      {"C:x.acs", false},
      {"C:\\x.acs", false},
      {"\\\\server\\share\\x.acs", false},
      {"x.acs:stream", false},
      {"con.acs", false},
      {"COM1.acs", false},
      {"x?.acs", false},
      {"x.acs ", false},
      {"x.acs.", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainCharacterFileName(c.name), c.plain) << c.name;
}
