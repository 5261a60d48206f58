#ifndef BRIVOLAN_TESTS_WINSUPPORT_FAKEBROWSERSITE_H_
#define BRIVOLAN_TESTS_WINSUPPORT_FAKEBROWSERSITE_H_

#include <string>

#include "win/base/Win.h"

#include <ocidl.h>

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

#endif  // BRIVOLAN_TESTS_WINSUPPORT_FAKEBROWSERSITE_H_
