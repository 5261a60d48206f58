#include "tests/winsupport/BrowserPage.h"

#include <mshtml.h>

#include <atomic>
#include <functional>

#include "win/base/WideText.h"

namespace {

// The fakes' reference count: made with one reference, freed with the last.
template <typename T>
class TCounted {
protected:
  ULONG Up() { return static_cast<ULONG>(++refs_); }
  ULONG Down() {
    long n = --refs_;
    // The cast reaches the derived class's private destructor, which each fake's friend
    // declaration allows.
    if (n == 0) delete static_cast<T*>(this);
    return static_cast<ULONG>(n);
  }

private:
  // Starting at one makes the creator's pointer the first reference, so one Release frees a new
  // object.
  std::atomic<long> refs_{1};
};

// A late-bound object with one property, as a script engine reads it.
class TFakeObject final : public IDispatch, private TCounted<TFakeObject> {
  friend class TCounted<TFakeObject>;

public:
  TFakeObject(const wchar_t* name, std::function<void(VARIANT*)> value)
      : name_(name), value_(std::move(value)) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDispatch) return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return Up(); }
  STDMETHODIMP_(ULONG) Release() override { return Down(); }
  STDMETHODIMP GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    // Only a single-name lookup that matches name_ without regard to case gets DISPID 1, so "url"
    // finds the property named "URL".
    if (count != 1 || ::lstrcmpiW(names[0], name_) != 0) {
      ids[0] = DISPID_UNKNOWN;
      return DISP_E_UNKNOWNNAME;
    }
    ids[0] = 1;
    return S_OK;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                      UINT*) override {
    // Only a property read of DISPID 1 with a place for the result succeeds; method calls and puts
    // fail. The caller owns whatever value_ stores in the cleared VARIANT.
    if (id != 1 || !(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
    ::VariantInit(result);
    value_(result);
    return S_OK;
  }

private:
  ~TFakeObject() = default;
  // The pointer is kept, not the text; both callers pass string literals.
  const wchar_t* name_;
  std::function<void(VARIANT*)> value_;
};

// Each read of URL returns a new BSTR copy of url. The lambda holds its own copy, so the caller's
// string may go away.
IDispatch* NewDocument(const std::wstring& url) {
  return new TFakeObject(L"URL", [url](VARIANT* v) {
    v->vt = VT_BSTR;
    v->bstrVal = ::SysAllocStringLen(url.data(), static_cast<UINT>(url.size()));
  });
}

class TFakeContainer final : public IOleContainer, private TCounted<TFakeContainer> {
  friend class TCounted<TFakeContainer>;

public:
  explicit TFakeContainer(const std::wstring& url) : document_(NewDocument(url)) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // A request for IDispatch is answered by the document rather than the container, so the caller
    // gets the object that carries the URL.
    if (riid == IID_IDispatch) return document_->QueryInterface(riid, out);
    if (riid != IID_IUnknown && riid != IID_IParseDisplayName && riid != IID_IOleContainer)
      return E_NOINTERFACE;
    *out = static_cast<IOleContainer*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return Up(); }
  STDMETHODIMP_(ULONG) Release() override { return Down(); }
  STDMETHODIMP ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker**) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP EnumObjects(DWORD, IEnumUnknown**) override { return E_NOTIMPL; }
  STDMETHODIMP LockContainer(BOOL) override { return S_OK; }

private:
  // Gives back the one reference that NewDocument made.
  ~TFakeContainer() { document_->Release(); }
  IDispatch* document_;
};

class TFakeSite final : public IOleClientSite,
                        public IServiceProvider,
                        private TCounted<TFakeSite> {
  friend class TCounted<TFakeSite>;

public:
  TFakeSite(const std::wstring& url, TSiteRoute route) : url_(url), route_(route) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // IUnknown is always given. IOleClientSite is given only for Container and IServiceProvider
    // only for Window, so with Nothing neither way to the address exists.
    if (riid == IID_IUnknown)
      *out = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IOleClientSite && route_ == TSiteRoute::Container)
      *out = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IServiceProvider && route_ == TSiteRoute::Window)
      *out = static_cast<IServiceProvider*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return Up(); }
  STDMETHODIMP_(ULONG) Release() override { return Down(); }
  // IOleClientSite
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  // Each call makes a new container and passes its creation reference to the caller.
  STDMETHODIMP GetContainer(IOleContainer** out) override {
    *out = new TFakeContainer(url_);
    return S_OK;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
  // IServiceProvider
  STDMETHODIMP QueryService(REFGUID service, REFIID riid, void** out) override {
    *out = nullptr;
    if (service != SID_SHTMLWindow) return E_NOINTERFACE;
    std::wstring url = url_;
    // Each read of document makes a new document. url is copied so that the window does not depend
    // on this site.
    IDispatch* window = new TFakeObject(L"document", [url](VARIANT* v) {
      v->vt = VT_DISPATCH;
      v->pdispVal = NewDocument(url);
    });
    // On success QueryInterface adds the caller's reference, so the window survives this Release.
    // On failure this Release frees it.
    HRESULT hr = window->QueryInterface(riid, out);
    window->Release();
    return hr;
  }

private:
  ~TFakeSite() = default;
  std::wstring url_;
  TSiteRoute route_;
};

}  // namespace

IUnknown* NewFakeBrowserSite(const std::wstring& url, TSiteRoute route) {
  // TFakeSite has two IUnknown bases, so the conversion goes through one of them.
  return static_cast<IOleClientSite*>(new TFakeSite(url, route));
}

std::wstring FileAddress(const std::string& path) {
  std::wstring out = L"file:///";
  for (wchar_t c : Utf8ToWide(path)) {
    if (c == L'\\')
      out += L'/';
    else if (c == L' ')
      out += L"%20";
    else
      out += c;
  }
  return out;
}

namespace {
// The bridge's class id, as the context-menu page names it.
const CLSID kBridgeClass = {
    0xDA958689, 0xC38D, 0x4F02, {0xAB, 0x7C, 0xE2, 0xA5, 0x16, 0xBC, 0x99, 0x3C}};
}  // namespace

TBridgeFile::TBridgeFile(const std::string& path)
    : module_(::LoadLibraryW(Utf8ToWide(path).c_str())) {}

TComPtr<IDispatch> TBridgeFile::New() {
  TComPtr<IDispatch> d;
  using TGetClass = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  // With no module or no such export, get stays null and New returns an empty pointer.
  auto get = module_ ? reinterpret_cast<TGetClass>(reinterpret_cast<void*>(
                           ::GetProcAddress(module_.Get(), "DllGetClassObject")))
                     : nullptr;
  TComPtr<IClassFactory> factory;
  if (get && SUCCEEDED(get(kBridgeClass, IID_IClassFactory, factory.PutVoid())))
    factory->CreateInstance(nullptr, IID_IDispatch, d.PutVoid());
  return d;
}

bool PlaceOnPage(IUnknown* object, const std::wstring& url, TSiteRoute route) {
  TComPtr<IObjectWithSite> withSite;
  if (FAILED(object->QueryInterface(IID_IObjectWithSite, withSite.PutVoid()))) return false;
  // The TComPtr owns the creation reference, so after this call the site lives only as long as the
  // object keeps it.
  TComPtr<IUnknown> site(NewFakeBrowserSite(url, route));
  return SUCCEEDED(withSite->SetSite(site.Get()));
}

HRESULT CallProcessText(IDispatch* d, const wchar_t* text, const wchar_t* url, UINT args) {
  OLECHAR* name = const_cast<OLECHAR*>(L"ProcessText");
  DISPID id = 0;
  HRESULT hr = d->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  VARIANT v[2];
  // DISPPARAMS lists arguments from the last to the first, so v[0] is url and v[1] is text.
  v[0].vt = VT_BSTR;  // last argument first
  v[0].bstrVal = ::SysAllocString(url);
  v[1].vt = VT_BSTR;
  v[1].bstrVal = ::SysAllocString(text);
  // args counts from v[0]. With 1, only url is passed, and the callee sees it as the first
  // argument. Both strings are freed whatever args is.
  DISPPARAMS p = {v, nullptr, args, 0};
  VARIANT result;
  ::VariantInit(&result);
  UINT argErr = 0;
  hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &p, &result, nullptr, &argErr);
  ::VariantClear(&v[0]);
  ::VariantClear(&v[1]);
  return hr;
}
