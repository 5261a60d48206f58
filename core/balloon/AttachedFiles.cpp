/*
 * Splits an attached-files text into paths by comma-text rules. A lambda skips blanks and control
 * characters between items, and each item is read either quoted or bare. A comma that ends the
 * text adds a final empty item.
 */
#include "core/balloon/AttachedFiles.h"

namespace {
bool IsSpace(char c) {
  auto u = static_cast<unsigned char>(c);
  // Byte 0 is left out because the text is already cut at its first NUL.
  return u >= 1 && u <= 32;
}
}  // namespace

std::vector<std::string> ParseAttachedFiles(std::string_view links) {
  // The text ends at its length or at a NUL, whichever comes first.
  size_t end = links.find('\0');
  if (end != std::string_view::npos) links = links.substr(0, end);
  std::vector<std::string> items;
  size_t i = 0, n = links.size();
  auto skipSpace = [&] {
    while (i < n && IsSpace(links[i])) ++i;
  };
  skipSpace();
  while (i < n) {
    std::string item;
    if (links[i] == '"') {
      ++i;
      while (i < n) {
        if (links[i] == '"') {
          // A doubled quote inside quotes yields one quote, so "a""b" reads as a"b.
          if (i + 1 < n && links[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += links[i++];
      }
    } else {
      while (i < n && !(static_cast<unsigned char>(links[i]) <= 32 || links[i] == ','))
        item += links[i++];
    }
    items.push_back(std::move(item));
    skipSpace();
    if (i < n && links[i] == ',') {
      // After a final comma the loop ends with nothing left to read, so its empty item is added
      // here: "a," gives "a" and "".
      if (i == n - 1) items.emplace_back();
      ++i;
      skipSpace();
    }
  }
  return items;
}
