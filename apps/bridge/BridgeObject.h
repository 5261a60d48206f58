#ifndef BRIVOLAN_APPS_BRIDGE_BRIDGEOBJECT_H_
#define BRIVOLAN_APPS_BRIDGE_BRIDGEOBJECT_H_

#include <atomic>
#include <string>

#include "win/base/Win.h"

#include <objsafe.h>
#include <ocidl.h>

#include "win/base/ComPtr.h"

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
// ProcessText(text, url). It serves only the page it was installed with: the browser
// gives it its site (IObjectWithSite), and while the document that holds it is the
// installed context-menu page (ShippedPagePath) IObjectSafety calls it safe for
// scripts and ProcessText sends; for any other page, or without a site, it is not
// safe and ProcessText sends nothing.
class TBridgeObject final : public IDispatch, public IObjectSafety, public IObjectWithSite {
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
  // IObjectWithSite
  STDMETHODIMP SetSite(IUnknown* site) override;
  STDMETHODIMP GetSite(REFIID riid, void** out) override;

private:
  // The document holding this object is the installed context-menu page; asked at every
  // call, from the site as it is then.
  bool HostIsShippedPage() const;
  HRESULT InvokeProcessText(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                            VARIANT* result, EXCEPINFO* error, UINT* argErr);
  ~TBridgeObject();
  std::atomic<long> refs_{1};
  DWORD safety_ = 0;
  TComPtr<IUnknown> site_;
};

#endif  // BRIVOLAN_APPS_BRIDGE_BRIDGEOBJECT_H_
