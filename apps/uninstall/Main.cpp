// Uninstall.exe entry: the setup stub, installer and uninstaller in one program.
#include "UninstallProgram.h"
#include "win/base/WinUtils.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  InitWin32Services();
  return RunUninstallProgram();
}
