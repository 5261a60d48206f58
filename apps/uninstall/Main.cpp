// Uninstall.exe entry: the setup stub, installer and uninstaller in one program.
#include "win/base/WinUtils.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  InitWin32Services();
  return 0;
}
