#ifndef BRIVOLAN_CORE_CHARACTER_CHARACTERNAME_H_
#define BRIVOLAN_CORE_CHARACTER_CHARACTERNAME_H_

#include <string_view>

// A character file name from a brain is outside input (brains arrive in other people's
// setup files): only a plain file name ending in ".acs" names a character in the data
// folder. A name with a folder, a drive, a share, "." or ".." parts, a device name or a
// character not allowed in file names is treated as missing.
bool IsPlainCharacterFileName(std::string_view name);

#endif  // BRIVOLAN_CORE_CHARACTER_CHARACTERNAME_H_
