#ifndef BRIVOLAN_WIN_CONVERSATION_WIN32FILEPICKER_H_
#define BRIVOLAN_WIN_CONVERSATION_WIN32FILEPICKER_H_

#include <string>
#include <vector>

// The file-open dialog of the attached-files editor (several files, existing only, no
// sharing-violation report, not added to the recent documents).
bool Win32PickFilesToAttach(std::vector<std::string>& paths);

// The full paths of a multi-select result: a lone path, or the folder followed by the
// names, each ending in a NUL, the whole ending in a second NUL.
std::vector<std::string> SplitOpenFileNames(const char* buffer, size_t size);

#endif  // BRIVOLAN_WIN_CONVERSATION_WIN32FILEPICKER_H_
