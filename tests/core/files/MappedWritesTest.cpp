// A real file takes block rewrites through its shared mapping (encoded straight into
// it, only the changed slots); a memory file takes every write as a call. The same
// changes must leave the same bytes in both.
#include <gtest/gtest.h>

#include "common/ScriptedBrain.h"
#include "common/TempDir.h"
#include "core/files/MemoryFileSystem.h"
#include "core/files/PosixFileSystem.h"

namespace {

TEST(MappedWrites, ARealFileGetsTheBytesOfAMemoryFile) {
  TempDir dir;
  const std::string expected = ScriptedBrainBytes(std::make_shared<TMemoryFileSystem>(), "m.db");
  const std::string got =
      ScriptedBrainBytes(std::make_shared<TPosixFileSystem>(), dir.File("m.db"));
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

}  // namespace
