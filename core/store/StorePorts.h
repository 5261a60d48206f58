#ifndef BRIVOLAN_CORE_STORE_STOREPORTS_H_
#define BRIVOLAN_CORE_STORE_STOREPORTS_H_

#include <memory>
#include <string>

#include "core/base/Guid.h"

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

// The ports the store uses; never null. Installed on the main thread at start-up.
IGuidSource& GuidSource();
IShowMessage& MessageBoxPort();
std::shared_ptr<IGuidSource> SetGuidSource(std::shared_ptr<IGuidSource> source);
std::shared_ptr<IShowMessage> SetMessageBoxPort(std::shared_ptr<IShowMessage> port);

#endif  // BRIVOLAN_CORE_STORE_STOREPORTS_H_
