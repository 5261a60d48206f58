#ifndef BRIVOLAN_CORE_FILES_WINDOWSPATHS_H_
#define BRIVOLAN_CORE_FILES_WINDOWSPATHS_H_

#include <string>
#include <string_view>

// The parent folder of Dir with its trailing delimiter: C:\a\b\ and C:\a\b both give
// C:\a\; a drive root or a name without delimiter gives itself. Dir is not empty.
std::string ExtractParentDir(std::string_view dir);

// Windows path pieces, as the setup writer, the installer and the in-memory file system
// read them.
namespace windows_path {
// "C:" or "\\server\share"; empty when the path names no drive.
std::string FileDrive(std::string_view path);
// The extension with its dot ("" when the name has none).
std::string FileExt(std::string_view path);
// A full path with "/" read as "\", "." and ".." resolved (never above the drive or
// share) and doubled delimiters dropped; a trailing "\" stays. Relative paths are
// resolved the same way without a root.
std::string Normalize(std::string_view path);
// True when path (full) is folder (full) or lies below it; compared without case
// (FoldPathCase: paths are UTF-8).
bool IsInside(std::string_view path, std::string_view folder);
// A single file or folder name Windows stores as written and that names nothing else:
// not empty, not "." or "..", no delimiter, drive or stream colon, wildcard or control
// character, no trailing dot or blank, no device name (CON, NUL, COM1, and COM or LPT
// with a superscript digit, ...).
bool IsPlainName(std::string_view name);
// A name Windows takes for a device whatever the folder: CON, PRN, AUX, NUL, COM1 to
// COM9, LPT1 to LPT9 (also with a superscript digit), CONIN$, CONOUT$, in any case,
// with or without an extension.
bool IsDeviceName(std::string_view name);
// A setup entry's folder: empty or ".\" then plain names each followed by "\".
bool IsRelativeFolder(std::string_view path);
}  // namespace windows_path

#endif  // BRIVOLAN_CORE_FILES_WINDOWSPATHS_H_
