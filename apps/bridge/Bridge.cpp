// Entry points of the in-process server: class object and unloading.
#include "apps/bridge/BridgeObject.h"

#include <new>

#include "win/base/ComPtr.h"

namespace {

// The class object DllGetClassObject hands out. One static instance serves every request, so
// AddRef and Release count nothing and it is never deleted.
class TBridgeFactory : public IClassFactory {
public:
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The factory is static; its references do not keep the module.
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Aggregation is refused. The nothrow new turns an allocation failure into E_OUTOFMEMORY
    // instead of an exception.
    if (outer) return CLASS_E_NOAGGREGATION;
    TComPtr<TBridgeObject> object(new (std::nothrow) TBridgeObject);
    if (!object) return E_OUTOFMEMORY;
    return object->QueryInterface(riid, out);
  }
  // Changes the same counter that live objects raise, so DllCanUnloadNow answers S_FALSE while a
  // client holds the server locked.
  STDMETHODIMP LockServer(BOOL lock) override {
    if (lock)
      ++g_moduleLocks;
    else
      --g_moduleLocks;
    return S_OK;
  }
};

TBridgeFactory g_factory;

}  // namespace

extern "C" STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Only the bridge's class is served. The static factory then answers for IUnknown or
  // IClassFactory.
  if (clsid != CLSID_BrivolanBridge) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(riid, out);
}

extern "C" STDAPI DllCanUnloadNow() { return g_moduleLocks == 0 ? S_OK : S_FALSE; }
