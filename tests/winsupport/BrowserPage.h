#ifndef BRIVOLAN_TESTS_WINSUPPORT_BROWSERPAGE_H_
#define BRIVOLAN_TESTS_WINSUPPORT_BROWSERPAGE_H_

#include <string>

#include "win/base/ComPtr.h"
#include "win/base/Handle.h"
#include "win/base/Win.h"

#include <ocidl.h>

// The browser bridge as a page's script meets it, without a browser: the site the
// browser gives an object on a page, the bridge's class object taken from its file, and
// the call the context-menu page makes.

// How a fake site tells the address of the page that holds its object: through the
// client site's container (the document), through the window its services offer, or
// not at all.
enum class TSiteRoute { Container, Window, Nothing };

// A browser's site for an object on the page at url, offering the route given: an
// IOleClientSite whose container is a document with the property URL, or an
// IServiceProvider whose window service has the property document. Reference-counted;
// made with one reference the caller owns.
IUnknown* NewFakeBrowserSite(const std::wstring& url, TSiteRoute route);

// The file: address of a Windows path as the browser gives a local page's: "file:///",
// the path with "/" for "\" and each blank as %20.
std::wstring FileAddress(const std::string& path);

// The bridge's class object from a server file, as COM takes it from the file a
// registration names (Wine 8 does not find the user's own classes through
// HKEY_CLASSES_ROOT, Windows does).
class TBridgeFile {
public:
  explicit TBridgeFile(const std::string& path);
  bool Loaded() const { return static_cast<bool>(module_); }
  // A new bridge object, or null.
  TComPtr<IDispatch> New();

private:
  TModule module_;
};

// Gives the object a fake site of the page at url; false when it takes no site.
bool PlaceOnPage(IUnknown* object, const std::wstring& url, TSiteRoute route);

// ProcessText(text, url) as the script engine calls it: the name looked up, then Invoke
// with args arguments (the text and the address), the last one first.
HRESULT CallProcessText(IDispatch* bridge, const wchar_t* text, const wchar_t* url, UINT args = 2);

#endif  // BRIVOLAN_TESTS_WINSUPPORT_BROWSERPAGE_H_
