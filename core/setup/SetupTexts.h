/*
 * Holds the fixed message templates of the setup writer, installer and uninstaller, plus two
 * helpers that fill a template's single placeholder. FormatPath first renders a UTF-8 path through
 * PathInText and then substitutes it like Format.
 */
#ifndef BRIVOLAN_CORE_SETUP_SETUPTEXTS_H_
#define BRIVOLAN_CORE_SETUP_SETUPTEXTS_H_

#include <string>
#include <string_view>

#include "core/base/CodePage.h"

// The setup writer's, installer's and uninstaller's fixed texts; %s is the file,
// folder or key concerned.
namespace setup_text {
// Writer.
inline constexpr char kUnknownDrive[] = "Unknown file drive for file %s";
inline constexpr char kEmptyFileName[] = "Empty filename for distributive %s";
inline constexpr char kEmptyExtension[] = "Empty file extension for distributive %s";
inline constexpr char kFileNotFound[] = "File \"%s\" not found";
inline constexpr char kFileTooLarge[] = "File \"%s\" is too large for a setup file";
inline constexpr char kFileShrank[] = "File \"%s\" ended before its length was read";
inline constexpr char kTargetOutside[] = "Target \"%s\" is not below the program folder";
inline constexpr char kTargetName[] = "Target \"%s\" has letters a setup file cannot name";
// Installer.
inline constexpr char kCorrupted[] = "Distributive corrupted";
inline constexpr char kBadCount[] = "Setup contains not correct files number";
inline constexpr char kCreateFolder[] = "Couldn't create folder \"%s\"";
inline constexpr char kCreateRegKey[] = "Couldn't create registry key \"%s\"";
inline constexpr char kOpenRegKey[] = "Couldn't open registry key \"%s\"";
inline constexpr char kWriteRegValue[] = "Couldn't write value to key \"%s\"";
inline constexpr char kRegisterServer[] = "Couldn't register \"%s\" as COM server";
// Holds no placeholder; its two sentences are split by a \r\n line break.
inline constexpr char kReplaceBrains[] =
    "The brains of your previous Agent have been found in the target folder.\r\n"
    "Would you like to replace them with new brains?";
inline constexpr char kUnsafeEntry[] =
    "Setup entry \"%s\" would be written outside the target folder";
inline constexpr char kEntryDamaged[] = "Setup entry \"%s\" is damaged";
inline constexpr char kEntryBadName[] = "Setup entry \"%s\" has a name Windows does not allow";
// Behind the failure's own message when something was installed before it.
inline constexpr char kPartlyInstalled[] = "Brivolan was partly installed in \"%s\".";
// Has no "%s", so Format would return it unchanged.
inline constexpr char kRemovePartly[] = "Run Uninstall.exe in that folder to remove it.";
// Uninstaller.
inline constexpr char kUnregisterLoad[] = "Couldn't unregister COM server \"%s\"";
// This and the next text name a library whose DllUnregisterServer step did not succeed;
// kUnregisterLoad above covers a library that could not be loaded or was refused.
inline constexpr char kUnregisterEntry[] = "Can't find procedure DllUnregisterServer in library %s";
inline constexpr char kUnregisterFailed[] =
    "Some items not found on DllUnregisterServer in library %s";

// fmt with its one "%s" replaced by arg.
inline std::string Format(std::string_view fmt, std::string_view arg) {
  // Only the first "%s" is replaced; a template with none comes back unchanged, and one with two
  // keeps the second as literal text. Example: Format("File \"%s\" not found", "a.txt") gives File
  // "a.txt" not found.
  std::string r(fmt);
  size_t p = r.find("%s");
  // npos means the template has no placeholder, so r stays a copy of fmt.
  if (p != std::string::npos) r.replace(p, 2, arg);
  return r;
}
// The same with a UTF-8 path, shown with all its letters.
inline std::string FormatPath(std::string_view fmt, std::string_view path) {
  return Format(fmt, PathInText(path));
}
}  // namespace setup_text

#endif  // BRIVOLAN_CORE_SETUP_SETUPTEXTS_H_
