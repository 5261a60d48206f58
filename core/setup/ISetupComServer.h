#ifndef BRIVOLAN_CORE_SETUP_ISETUPCOMSERVER_H_
#define BRIVOLAN_CORE_SETUP_ISETUPCOMSERVER_H_

#include <string>

#include "core/base/Guid.h"

enum class TServerCall { Ok, NotLoadable, NoEntryPoint, Failed };

// Self-registration of COM server libraries and the class registry.
class ISetupComServer {
public:
  static constexpr TGUID IID = MakeGUID("{48A976FD-6969-46CD-BAA1-40D3AC849205}");
  virtual ~ISetupComServer() = default;
  // Loads the library, calls DllRegisterServer / DllUnregisterServer, releases it.
  virtual TServerCall Register(const std::string& fileName) = 0;
  virtual TServerCall Unregister(const std::string& fileName) = 0;
  // True when a ProgID is registered for the class, false when the lookup fails with
  // an OLE error; any other failure raises.
  virtual bool HasProgID(const TGUID& clsid) = 0;
};

#endif  // BRIVOLAN_CORE_SETUP_ISETUPCOMSERVER_H_
