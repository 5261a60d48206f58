#ifndef BRIVOLAN_WIN_STORE_STOREPORTSWIN_H_
#define BRIVOLAN_WIN_STORE_STOREPORTSWIN_H_

#include <string>

#include "core/store/StorePorts.h"
#include "win/base/Win.h"

// GUIDs from CoCreateGuid.
class TWin32GuidSource : public IGuidSource {
public:
  TGUID NewGuid() override;
};

// MessageBox with an OK button, captioned with the program's title (its file name
// without extension), owned by the active window of the thread.
class TWin32ShowMessage : public IShowMessage {
public:
  void ShowMessage(const std::string& text) override;
};

// Installs both for the store; the programs call it at start-up.
void InstallWin32StorePorts();

#endif  // BRIVOLAN_WIN_STORE_STOREPORTSWIN_H_
