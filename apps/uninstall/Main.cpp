// Uninstall.exe entry: the setup stub, installer and uninstaller in one program.
#include "apps/uninstall/UninstallRoot.h"
#include "win/ui/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    TUninstallRoot root;
    return root.Run();
  } catch (...) {
    TApplication::Instance().HandleException(std::current_exception());
    return 1;
  }
}
