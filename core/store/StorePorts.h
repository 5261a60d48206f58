#ifndef BRIVOLAN_CORE_STORE_STOREPORTS_H_
#define BRIVOLAN_CORE_STORE_STOREPORTS_H_

#include <memory>
#include <string>

#include "core/base/Guid.h"
#include "core/files/IFileSystem.h"

// New GUIDs, for the names of new brains. CoCreateGuid on Windows; natively random
// version-4 GUIDs.
class IGuidSource {
public:
  virtual ~IGuidSource() = default;
  virtual TGUID NewGuid() = 0;
};

// A plain message box with an OK button, shown at once (the class library's
// ShowMessage). Natively the text goes to the standard error stream.
class IShowMessage {
public:
  virtual ~IShowMessage() = default;
  virtual void ShowMessage(const std::string& text) = 0;
};

// The native ones: random version-4 GUIDs; messages to the standard error stream.
std::shared_ptr<IGuidSource> NewRandomGuidSource();
std::shared_ptr<IShowMessage> NewStderrMessages();

// What the store works with, given by the program's root (or a test): the file system
// and data folder of the brains and the verb dictionary, and the ports the store
// factory makes new brains with.
struct TStorePorts {
  std::shared_ptr<IFileSystem> Files;  // null: NewDefaultFileSystem
  // With its delimiter; empty: a brain's name is its file's name.
  std::string DataDir;
  std::shared_ptr<IGuidSource> Guids;      // null: NewRandomGuidSource
  std::shared_ptr<IShowMessage> Messages;  // null: NewStderrMessages
};

#endif  // BRIVOLAN_CORE_STORE_STOREPORTS_H_
