/*
 * Accepts only addresses with no white space, control byte, DEL or '"', that either start with a
 * web scheme followed by a host character, or with "mailto:" followed somewhere by an "@".
 */
#include "core/html/SafeAddress.h"

#include "core/base/CodePage.h"

bool IsWebOrMailAddress(std::string_view address) {
  for (char ch : address) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F || c == '"') return false;
  }
  auto startsWith = [&](std::string_view prefix) {
    return address.size() > prefix.size() &&
           AsciiCompareText(address.substr(0, prefix.size()), prefix) == 0;
  };
  for (std::string_view scheme : {"http://", "https://", "ftp://"}) {
    if (startsWith(scheme)) {
      char first = address[scheme.size()];
      return first != '/' && first != '\\' && first != '@' && first != ':';
    }
  }
  if (startsWith("mailto:")) return address.find('@', 7) != std::string_view::npos;
  return false;
}
