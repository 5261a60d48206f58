#ifndef BRIVOLAN_CORE_SETUP_INSTALLJOURNAL_H_
#define BRIVOLAN_CORE_SETUP_INSTALLJOURNAL_H_

#include <string>
#include <vector>

#include "core/files/IFileTree.h"

// "install.log": one line per change, every line ended by CR LF. The lines are UTF-8
// behind the UTF-8 byte-order mark, so the paths keep every letter; a journal without
// the mark was written in the code page before paths were UTF-8.
inline constexpr char kInstallJournalName[] = "install.log";
inline constexpr char kJournalUtf8Mark[] = "\xEF\xBB\xBF";

// Lines split at CR LF, CR or LF; a last line break adds no empty line. The lines come
// in UTF-8: a journal without the mark, and a line of a marked one that is no UTF-8 (an
// older installer added it), are read as code-page text. Raises the file system's
// Exception when the file cannot be read.
std::vector<std::string> LoadJournal(IFileTree& fs, const std::string& fileName);
// Replaces the file with the mark and the lines; raises when it cannot be written.
void SaveJournal(IFileTree& fs, const std::string& fileName, const std::vector<std::string>& lines);

#endif  // BRIVOLAN_CORE_SETUP_INSTALLJOURNAL_H_
