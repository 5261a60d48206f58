#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/base/Guid.h"
#include "win/store/Win32StorePorts.h"

TEST(Win32GuidSource, GivesDistinctRegistryFormGuids) {
  TWin32GuidSource source;
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string s = GUIDToString(source.NewGuid());
    ASSERT_EQ(s.size(), 38u);
    EXPECT_EQ(s.front(), '{');
    EXPECT_EQ(s.back(), '}');
    EXPECT_TRUE(seen.insert(s).second) << s;
  }
}
