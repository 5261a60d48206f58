/*
 * Recognises web addresses by a case-insensitive scheme prefix that must be followed by at least
 * one more character.
 */
#include "core/conversation/IShell.h"

#include <string>

namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    char c = s[i];
    // Only the subject is lowered, so the prefix must be given in lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(const std::string& address) {
  for (const char* scheme : {"http://", "https://", "ftp://"}) {
    if (StartsWithNoCase(address, scheme) &&
        address.size() > std::char_traits<char>::length(scheme))
      return true;
  }
  return false;
}
