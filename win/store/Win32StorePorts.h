#ifndef BRIVOLAN_WIN_STORE_WIN32STOREPORTS_H_
#define BRIVOLAN_WIN_STORE_WIN32STOREPORTS_H_

#include <memory>
#include <string>

#include "core/base/PortScope.h"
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

// The store for a program's root, while scope lasts: the six-stage normalisation queue
// (its verb stage on the store factory's dictionary) and the store factory that
// GetDataStoreFactory hands out, over the root's file system and data folder, with both
// of the above.
void InstallWin32StorePorts(TPortScope& scope, std::shared_ptr<IFileSystem> files,
                            const std::string& dataDir);

#endif  // BRIVOLAN_WIN_STORE_WIN32STOREPORTS_H_
