// main of every Windows test: the system's services first, as the programs do.
#include <gtest/gtest.h>

#include "win/base/WinUtils.h"

int main(int argc, char** argv) {
  InitWin32Services();
  ::OleInitialize(nullptr);
  testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  ::OleUninitialize();
  return rc;
}
