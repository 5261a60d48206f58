#ifndef BRIVOLAN_CORE_SETUP_INSTALLJOURNAL_H_
#define BRIVOLAN_CORE_SETUP_INSTALLJOURNAL_H_

#include <string>
#include <vector>

#include "core/setup/ISetupFileSystem.h"

// "install.log": one line per change, every line ended by CR LF.
inline constexpr char kInstallJournalName[] = "install.log";

// Lines split at CR LF, CR or LF; a last line break adds no empty line. Raises the file
// system's Exception when the file cannot be read.
std::vector<std::string> LoadJournal(ISetupFileSystem& fs, const std::string& fileName);
// Replaces the file; raises when it cannot be written.
void SaveJournal(ISetupFileSystem& fs, const std::string& fileName, const std::vector<std::string>& lines);

#endif  // BRIVOLAN_CORE_SETUP_INSTALLJOURNAL_H_
