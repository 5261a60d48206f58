#ifndef BRIVOLAN_APPS_BRIDGE_BRIDGEOBJECT_H_
#define BRIVOLAN_APPS_BRIDGE_BRIDGEOBJECT_H_

#include <atomic>
#include <string>

#include "win/base/Win.h"

#include <objsafe.h>

// The bridge's class id, as the context-menu page names it.
// {DA958689-C38D-4F02-AB7C-E2A516BC993C}
inline constexpr CLSID CLSID_BrivolanBridge = {
    0xDA958689, 0xC38D, 0x4F02, {0xAB, 0x7C, 0xE2, 0xA5, 0x16, 0xBC, 0x99, 0x3C}};

// Objects and server locks alive in this module; it may unload at zero.
extern std::atomic<long> g_moduleLocks;

// Writes one browser message (address, character 8, text) to the agent's mailslot.
// False when no agent listens or the write fails; the text is then lost, as for
// any mailslot message nobody reads.
bool SendBrowserText(const std::string& address, const std::string& text);

// The scriptable bridge: IDispatch without type information, one method
// ProcessText(text, url), and IObjectSafety so page script may call it.
class TBridgeObject final : public IDispatch, public IObjectSafety {
public:
  TBridgeObject();
  TBridgeObject(const TBridgeObject&) = delete;
  TBridgeObject& operator=(const TBridgeObject&) = delete;

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  // IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                             DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                      VARIANT* result, EXCEPINFO* excep, UINT* argErr) override;
  // IObjectSafety
  STDMETHODIMP GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) override;
  STDMETHODIMP SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) override;

private:
  HRESULT InvokeProcessText(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                            VARIANT* result, EXCEPINFO* error, UINT* argErr);
  ~TBridgeObject();
  std::atomic<long> refs_{1};
  DWORD safety_ = 0;
};

#endif  // BRIVOLAN_APPS_BRIDGE_BRIDGEOBJECT_H_
