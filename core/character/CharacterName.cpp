/*
 * Accepts a name only when it is a plain file name ending in ".acs", matching the extension
 * without regard to ASCII case.
 */
#include "core/character/CharacterName.h"

#include "core/files/WindowsPaths.h"

bool IsPlainCharacterFileName(std::string_view name) {
  constexpr std::string_view kExt = ".acs";
  // ".acs" on its own is refused, because a stem must come before the extension.
  if (name.size() <= kExt.size() || !windows_path::IsPlainName(name)) return false;
  std::string_view ext = name.substr(name.size() - kExt.size());
  for (size_t i = 0; i < kExt.size(); ++i) {
    char c = ext[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kExt[i]) return false;
  }
  return true;
}
