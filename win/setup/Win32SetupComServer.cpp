/*
 * Loads a library file and calls one of its exported COM registration entries, which take no
 * arguments, and reports the outcome as a TServerCall. It also checks whether a class id has a
 * ProgID registered.
 */
#include "win/base/Handle.h"
#include "win/base/WideText.h"
#include "win/setup/Win32SetupPorts.h"

#include <cstring>

namespace {
// The old error mode is restored right after the load, so only LoadLibraryW runs with the system's
// error boxes turned off.
TServerCall CallEntry(const std::string& fileName, const char* entry, bool okOnlyForSOK) {
  // No system box for a library that cannot be loaded; the caller reports it.
  UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  TModule lib(::LoadLibraryW(Utf8ToWide(fileName).c_str()));
  ::SetErrorMode(oldMode);
  if (!lib) return TServerCall::NotLoadable;
  using TEntry = HRESULT(STDAPICALLTYPE*)();
  auto fn = reinterpret_cast<TEntry>(reinterpret_cast<void*>(::GetProcAddress(lib.Get(), entry)));
  if (!fn) return TServerCall::NoEntryPoint;
  HRESULT hr = fn();
  // Register accepts any success code, so S_FALSE counts as Ok. Unregister passes okOnlyForSOK, so
  // there S_FALSE counts as Failed.
  bool ok = okOnlyForSOK ? hr == S_OK : SUCCEEDED(hr);
  return ok ? TServerCall::Ok : TServerCall::Failed;
}
}  // namespace

TServerCall TWin32SetupComServer::Register(const std::string& fileName) {
  return CallEntry(fileName, "DllRegisterServer", false);
}

TServerCall TWin32SetupComServer::Unregister(const std::string& fileName) {
  return CallEntry(fileName, "DllUnregisterServer", true);
}

bool TWin32SetupComServer::HasProgID(const TGUID& clsid) {
  // The TGUID is copied byte for byte into a GUID. The static_assert stops the build if the two
  // types differ in size.
  static_assert(sizeof(GUID) == sizeof(TGUID));
  GUID g;
  std::memcpy(&g, &clsid, sizeof g);
  TCoTaskMem<LPOLESTR> progId;
  // Only whether the lookup succeeds matters. The ProgID text it returns is held by progId and
  // never read.
  return SUCCEEDED(::ProgIDFromCLSID(g, progId.Put()));
}
