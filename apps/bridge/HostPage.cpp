/*
 * Finds the address of the document that holds the bridge and tests that address against a file
 * path. Both routes to the address read the document's URL property through late-bound IDispatch
 * calls (Property). HostingPageAddress tries the client site's container first and the site's HTML
 * window service second. IsFileAddressOf turns a file: URL into a local path and leaves the
 * comparison to SamePath.
 */
#include "apps/bridge/HostPage.h"

#include <mshtml.h>
#include <shlwapi.h>

#include <vector>

#include "apps/bridge/BridgeModule.h"
#include "win/base/ComPtr.h"
#include "win/base/Variant.h"

namespace {
// One property of a late-bound object, as a script reads it.
bool Property(IDispatch* object, const wchar_t* name, TVariant& value) {
  if (!object) return false;
  OLECHAR* names[] = {const_cast<OLECHAR*>(name)};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return false;
  // A property get passes no arguments, so DISPPARAMS is all empty.
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  return SUCCEEDED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                  value.Get(), nullptr, nullptr));
}

std::wstring DocumentAddress(IDispatch* document) {
  TVariant url;
  // Only a non-null string URL counts; a URL of any other type gives an empty address.
  if (!Property(document, L"URL", url) || url->vt != VT_BSTR || !url->bstrVal) return {};
  return std::wstring(url->bstrVal, ::SysStringLen(url->bstrVal));
}

std::wstring ContainerAddress(IUnknown* site) {
  TComPtr<IOleClientSite> client;
  if (FAILED(site->QueryInterface(IID_IOleClientSite, client.PutVoid())) || !client) return {};
  TComPtr<IOleContainer> container;
  if (FAILED(client->GetContainer(container.Put())) || !container) return {};
  TComPtr<IDispatch> document;
  if (FAILED(container->QueryInterface(IID_IDispatch, document.PutVoid()))) return {};
  return DocumentAddress(document.Get());
}

std::wstring WindowAddress(IUnknown* site) {
  TComPtr<IServiceProvider> services;
  if (FAILED(site->QueryInterface(IID_IServiceProvider, services.PutVoid())) || !services)
    return {};
  TComPtr<IDispatch> window;
  if (FAILED(services->QueryService(SID_SHTMLWindow, IID_IDispatch, window.PutVoid())) || !window)
    return {};
  TVariant document;
  if (!Property(window.Get(), L"document", document) || document->vt != VT_DISPATCH) return {};
  return DocumentAddress(document->pdispVal);
}
}  // namespace

std::wstring HostingPageAddress(IUnknown* site) {
  if (!site) return {};
  std::wstring address = ContainerAddress(site);
  // The window route is asked only when the container route yields no address.
  return address.empty() ? WindowAddress(site) : address;
}

bool IsFileAddressOf(const std::wstring& url, const std::wstring& path) {
  // The scheme is compared case-insensitively over its first five characters, so "FILE:" matches
  // too.
  if (url.size() < 5 || path.empty() ||
      ::CompareStringOrdinal(url.c_str(), 5, L"file:", 5, TRUE) != CSTR_EQUAL)
    return false;
  // A page's own address is the file's; a query or fragment makes it another address.
  if (url.find_first_of(L"?#") != std::wstring::npos || url.find(L'\0') != std::wstring::npos)
    return false;
  // The buffer gets the URL's length plus MAX_PATH. n goes in as its capacity and comes back as
  // the converted length.
  std::vector<wchar_t> file(url.size() + MAX_PATH);
  DWORD n = static_cast<DWORD>(file.size());
  if (FAILED(::PathCreateFromUrlW(url.c_str(), file.data(), &n, 0))) return false;
  std::wstring local(file.data());
  // An empty or relative result cannot name the absolute file, so it does not match.
  if (local.empty() || ::PathIsRelativeW(local.c_str())) return false;
  return SamePath(local, path);
}
