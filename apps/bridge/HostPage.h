#ifndef BRIVOLAN_APPS_BRIDGE_HOSTPAGE_H_
#define BRIVOLAN_APPS_BRIDGE_HOSTPAGE_H_

#include <string>

#include "win/base/Win.h"

// The address of the document that holds the object, as the browser's site for it
// tells: the document that contains the client site (IOleClientSite::GetContainer),
// else the document of the window the site's services offer. Empty when the site tells
// neither. The browser's own address is not asked: it is the top page's, which need not
// be the one that holds the object.
std::wstring HostingPageAddress(IUnknown* site);

// url is a file: address of the file at path: an absolute path once the address is read
// as Windows reads it, with no query or fragment, naming the same file (SamePath).
bool IsFileAddressOf(const std::wstring& url, const std::wstring& path);

#endif  // BRIVOLAN_APPS_BRIDGE_HOSTPAGE_H_
