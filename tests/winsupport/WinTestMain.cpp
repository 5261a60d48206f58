// main of every Windows test: the system's services first, as the programs' roots
// install them, and torn down in reverse after the last test.
#include <gtest/gtest.h>

#include "core/base/PortScope.h"
#include "win/base/WinUtils.h"
#include "win/files/Win32FileSystem.h"
#include "win/profile/Win32Registry.h"
#include "win/store/Win32StorePorts.h"

int main(int argc, char** argv) {
  ::OleInitialize(nullptr);
  int rc = 0;
  {
    const TFolders folders = GetProgramFolders();
    TPortScope ports;
    InstallWin32BaseServices(ports);
    InstallWin32SettingsPorts(ports, folders.AppDir);
    InstallWin32StorePorts(ports, std::make_shared<TWin32FileSystem>(), folders.DataDir);
    testing::InitGoogleTest(&argc, argv);
    rc = RUN_ALL_TESTS();
  }
  ::OleUninitialize();
  return rc;
}
