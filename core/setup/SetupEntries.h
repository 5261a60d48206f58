#ifndef BRIVOLAN_CORE_SETUP_SETUPENTRIES_H_
#define BRIVOLAN_CORE_SETUP_SETUPENTRIES_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/files/FileCursor.h"
#include "core/setup/SetupReader.h"

// Where the entries a Brivolan installation needs lie in a setup file's directory, by
// their index there.
struct TInstallationEntries {
  size_t Stub = 0, Agent = 0, Bridge = 0, Character = 0, Dictionary = 0, Brain = 0, Page = 0;
};

// The seven entries, as the distribution writes them: the stub "uninstall.exe" (entry 0),
// "agent.exe" and "bridge.ocx" in ".\"; a character (a plain name ending in ".acs"),
// "agent.dic", a brain (a plain name ending in ".db") and "script.htm" in ".\data\"; each
// once, and nothing else. The fixed names are compared exactly, as the writer writes
// them. An entry that is none of them, or one more of its kind, raises EInstallException
// "Setup entry "%s" is damaged" naming it; fewer entries, "Distributive corrupted".
TInstallationEntries FindInstallationEntries(const TSetupDirectory& dir);

// Reads and inflates the brain entry as VerifySetupEntry does (raising as it does), and
// raises "Setup entry "%s" is damaged" naming the character entry unless the brain's
// profile names that character: its bytes hold the profile row CharacterFileName with
// the character's name as its value. A directory has no checksum of its own; this is
// how a changed letter of that name is told.
void VerifyBrainNamesCharacter(TFileCursor& in, const TFileData& brain, int64_t dataEnd,
                               const TFileData& character);

// The fields of a brain's profile row (Id, Name, Value) as a brain's file holds them:
// the id, CalcCRC32 of the name, in 8 bytes; each text behind its 4-byte length.
std::string ProfileRowBytes(const std::string& name, const std::string& value);

#endif  // BRIVOLAN_CORE_SETUP_SETUPENTRIES_H_
