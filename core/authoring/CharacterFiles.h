#ifndef BRIVOLAN_CORE_AUTHORING_CHARACTERFILES_H_
#define BRIVOLAN_CORE_AUTHORING_CHARACTERFILES_H_

#include <optional>
#include <string>
#include <vector>

#include "core/authoring/AuthoringPorts.h"

// The appearance lists: the character files of dataDir, names without extension.
// The names are code-page texts, as a profile names its character; a file the code page
// cannot name is left out, since no profile could name it.
std::vector<std::string> CharacterNames(IFileTree& files, const std::string& dataDir);

// The name without its last extension ("Scientist.acs" gives "Scientist").
std::string WithoutExtension(const std::string& name);

// The "..." of the appearance: asks for a character file and copies it into the data
// folder. Only a plain name ending in ".acs" is copied, so no brain, dictionary or
// settings file can be replaced this way, and an existing character is replaced only
// when the user agrees. The copied file's name (without folder) on success; errors are
// shown and give nothing.
std::optional<std::string> CopyCharacterIntoDataFolder(const TAuthoringPorts& ports);

#endif  // BRIVOLAN_CORE_AUTHORING_CHARACTERFILES_H_
