/*
 * Implements the scriptable bridge object and the mailslot send behind it. A script calls
 * ProcessText by name: GetIDsOfNames maps the name to id 1, and Invoke runs InvokeProcessText
 * inside a catch-all. InvokeProcessText checks the call, the hosting page and both arguments
 * before SendBrowserText writes one message to the agent's mailslot. The page check is made again
 * at each call from site_, which SetSite stores, and IObjectSafety reports or accepts the safety
 * bits only while that check holds. Every live object adds one to g_moduleLocks from its
 * constructor to its destructor.
 */
#include "apps/bridge/BridgeObject.h"

#include <new>

#include "apps/bridge/BridgeModule.h"
#include "apps/bridge/HostPage.h"
#include "core/mailslot/MailslotMessage.h"
#include "win/base/Handle.h"
#include "win/base/Variant.h"

namespace {

constexpr DISPID kProcessTextId = 1;
constexpr wchar_t kProcessTextName[] = L"ProcessText";
// The only safety bits this object knows. SetInterfaceSafetyOptions refuses a mask that holds any
// other bit.
constexpr DWORD kSafety = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;

// Script strings are UTF-16; the message is in the code page, as the agent stores text.
std::string ToCodePage(BSTR s) {
  UINT n = ::SysStringLen(s);
  if (n == 0) return {};
  // A first call with no buffer measures the length in bytes of the CP_ACP text; a failed measure
  // of 0 gives an empty string. The length n is passed explicitly, so no terminator is counted.
  int len = ::WideCharToMultiByte(CP_ACP, 0, s, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(len > 0 ? len : 0), '\0');
  if (len > 0)
    ::WideCharToMultiByte(CP_ACP, 0, s, static_cast<int>(n), out.data(), len, nullptr, nullptr);
  return out;
}

// One argument as text; false when it cannot be one.
bool ArgumentText(VARIANT* arg, std::string& text) {
  TVariant v;
  // Numbers and booleans are coerced to text here. Only a value that cannot be coerced reaches the
  // fallback below.
  if (FAILED(::VariantChangeType(v.Get(), arg, 0, VT_BSTR))) {
    // A script's null or undefined is an empty text.
    VARIANT* a = arg;
    // A value passed by reference arrives as a VARIANT that points to another; one level is
    // followed before the empty and null test.
    if (a->vt == (VT_BYREF | VT_VARIANT) && a->pvarVal) a = a->pvarVal;
    if (a->vt == VT_EMPTY || a->vt == VT_NULL) {
      text.clear();
      return true;
    }
    return false;
  }
  text = ToCodePage(v->bstrVal);
  return true;
}

}  // namespace

std::atomic<long> g_moduleLocks{0};

bool SendBrowserText(const std::string& address, const std::string& text) {
  // The slot name is the mailslot prefix joined to the browser slot's name. OPEN_EXISTING fails
  // when no agent has created the slot, so the function returns false.
  std::string name = std::string(kMailslotPrefix) + kBrowserMailslotName;
  TFileHandle slot(::CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!slot) return false;
  std::string message = MakeBrowserMessage(address, text);
  DWORD written = 0;
  // A mailslot write carries one message, so a write shorter than the message counts as a failure.
  return ::WriteFile(slot.Get(), message.data(), static_cast<DWORD>(message.size()), &written,
                     nullptr) &&
         written == message.size();
}

// The module count covers live objects as well as server locks, so the DLL stays loaded while any
// object exists.
TBridgeObject::TBridgeObject() { ++g_moduleLocks; }
TBridgeObject::~TBridgeObject() { --g_moduleLocks; }

STDMETHODIMP TBridgeObject::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch) {
    *out = static_cast<IDispatch*>(this);
  } else if (riid == IID_IObjectSafety) {
    *out = static_cast<IObjectSafety*>(this);
  } else if (riid == IID_IObjectWithSite) {
    *out = static_cast<IObjectWithSite*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

// refs_ starts at 1, the reference held by whoever created the object.
STDMETHODIMP_(ULONG) TBridgeObject::AddRef() { return static_cast<ULONG>(++refs_); }

STDMETHODIMP_(ULONG) TBridgeObject::Release() {
  // The decremented count is kept in a local, because no member may be read after delete this.
  long n = --refs_;
  if (n == 0) delete this;
  return static_cast<ULONG>(n);
}

STDMETHODIMP TBridgeObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

STDMETHODIMP TBridgeObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}

STDMETHODIMP TBridgeObject::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!names || !ids || count == 0) return E_INVALIDARG;
  HRESULT hr = S_OK;
  // Every id starts as DISPID_UNKNOWN. Only names[0], the member name, can match; it is compared
  // case-insensitively and independently of locale. Any further names would be argument names, so
  // they make the result DISP_E_UNKNOWNNAME. Example: {"processtext"} gives 1 and S_OK;
  // {"ProcessText", "x"} gives 1 and DISPID_UNKNOWN with DISP_E_UNKNOWNNAME.
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  // The method only; it has no named arguments.
  if (names[0] && ::CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, names[0], -1,
                                   kProcessTextName, -1) == CSTR_EQUAL)
    ids[0] = kProcessTextId;
  else
    hr = DISP_E_UNKNOWNNAME;
  if (count > 1) hr = DISP_E_UNKNOWNNAME;
  return hr;
}

STDMETHODIMP TBridgeObject::Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* error,
                                   UINT* argErr) {
  // No exception may cross into the script host.
  try {
    return InvokeProcessText(id, riid, lcid, flags, params, result, error, argErr);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT TBridgeObject::InvokeProcessText(DISPID id, REFIID riid, LCID, WORD flags,
                                         DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                         UINT* argErr) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (id != kProcessTextId) return DISP_E_MEMBERNOTFOUND;
  // A property get or put on id 1 is refused; only a method call goes on.
  if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
  // Any other page could type into the user's open teaching balloon.
  if (!HostIsShippedPage()) return E_ACCESSDENIED;
  if (!params) return E_INVALIDARG;
  if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  if (params->cArgs != 2) return DISP_E_BADPARAMCOUNT;
  // Arguments come last first: rgvarg[1] is the text, rgvarg[0] the page address.
  std::string text, address;
  if (!ArgumentText(&params->rgvarg[1], text)) {
    // argErr indexes rgvarg, which is in reverse order, so a bad text is reported as 1 and a bad
    // address as 0.
    if (argErr) *argErr = 1;
    return DISP_E_TYPEMISMATCH;
  }
  if (!ArgumentText(&params->rgvarg[0], address)) {
    if (argErr) *argErr = 0;
    return DISP_E_TYPEMISMATCH;
  }
  // The method has no return value, so a result the caller asks for is left empty.
  if (result) ::VariantInit(result);
  // Nobody listening is no error of the page's: the text is simply not taken.
  SendBrowserText(address, text);
  return S_OK;
}

STDMETHODIMP TBridgeObject::GetInterfaceSafetyOptions(REFIID riid, DWORD* supported,
                                                      DWORD* enabled) {
  if (!supported || !enabled) return E_POINTER;
  if (riid != IID_IDispatch && riid != IID_IUnknown) {
    *supported = *enabled = 0;
    return E_NOINTERFACE;
  }
  // For a foreign page nothing is supported, yet the call returns S_OK, so the host sees the
  // object as unsafe rather than as failing.
  if (!HostIsShippedPage()) {
    *supported = *enabled = 0;
    return S_OK;
  }
  *supported = kSafety;
  *enabled = safety_;
  return S_OK;
}

STDMETHODIMP TBridgeObject::SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) {
  if (riid != IID_IDispatch && riid != IID_IUnknown) return E_NOINTERFACE;
  if (mask & ~kSafety) return E_FAIL;
  // Clearing bits is allowed on any page; setting one needs the shipped page.
  if ((enabled & mask) && !HostIsShippedPage()) return E_FAIL;
  // Only the bits in mask change. Example: with safety_ 1, mask 2 and enabled 2, safety_ becomes
  // 3.
  safety_ = (safety_ & ~mask) | (enabled & mask);
  return S_OK;
}

STDMETHODIMP TBridgeObject::SetSite(IUnknown* site) {
  if (site) site->AddRef();
  site_ = TComPtr<IUnknown>(site);
  return S_OK;
}

STDMETHODIMP TBridgeObject::GetSite(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // With no stored site the call fails; otherwise the site itself answers for riid.
  if (!site_) return E_FAIL;
  return site_->QueryInterface(riid, out);
}

bool TBridgeObject::HostIsShippedPage() const {
  if (!site_) return false;
  // Any exception while reading the page address or building the paths counts as "not the shipped
  // page".
  try {
    return IsFileAddressOf(HostingPageAddress(site_.Get()), ShippedPagePath());
  } catch (...) {
    return false;
  }
}
