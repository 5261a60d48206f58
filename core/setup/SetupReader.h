#ifndef BRIVOLAN_CORE_SETUP_SETUPREADER_H_
#define BRIVOLAN_CORE_SETUP_SETUPREADER_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/FileCursor.h"
#include "core/setup/SetupStructs.h"

// The directory of a setup file and where the entries' data ends (the directory's start).
struct TSetupDirectory {
  int64_t DataEnd = 0;
  TFileDataDynArray Entries;
};

// Raise EInstallException "Distributive corrupted" unless the last four bytes are the
// signature.
void ReadSetupSignature(TFileCursor& file);
// Reads the count and the records, and checks that they describe the file as the writer
// lays it out. A count outside 0..20000 raises "Setup contains not correct files
// number"; a directory that does not fit the file, or no entries where data lies before
// the directory, "Distributive corrupted". The entry concerned is named as damaged
// ("Setup entry "%s" is damaged") when its data does not lie before the directory, its
// record is not as the writer leaves one (a length above 63, bytes behind a text, a
// compression byte other than 0 or 1), the first entry (the stub) is not raw at offset
// 0, an entry does not begin exactly where the one before it ends (a raw one after Size
// bytes; a compressed one's stream is checked to end there as it is inflated), or the
// last does not end where the directory begins. A name or folder that would leave the
// target folder (or name a device or a stream) raises the unsafe-entry text, letters
// Windows does not allow in a name the bad-name text, a folder not written as ".\"
// and names each followed by "\" the damaged text. Nothing is returned unless every
// entry passed.
TSetupDirectory ReadSetupDirectory(TFileCursor& file);
// Checks one record against the data area [0, dataEnd): bounds, the record's form and
// its name and folder; raises as ReadSetupDirectory.
void CheckSetupEntry(const TFileData& entry, int64_t dataEnd);
// Where entry index's data must end: the next entry's Offset, or the directory.
int64_t SetupEntryEnd(const TSetupDirectory& dir, size_t index);
// An entry's name for a message: control characters (a NUL would cut the text) are
// shown as <XX> in hexadecimal.
std::string VisibleEntryName(std::string_view name);

// Writes the entry's Size bytes to out: copied, or inflated from the one zlib stream
// that starts at its Offset, never reading at or past dataEnd. A stream that ends early,
// runs longer than Size, fails its checksum or does not end exactly at dataEnd, and a
// raw program whose own checksum (TPeChecksum) does not hold, raise EInstallException
// "Setup entry "%s" is damaged" once their bytes are out; failures of the files raise
// their own Exception.
void CopySetupEntry(TFileCursor& in, const TFileData& entry, int64_t dataEnd, TFileCursor& out);
// Reads and inflates the entry as CopySetupEntry does, writing nothing; raises as it does.
void VerifySetupEntry(TFileCursor& in, const TFileData& entry, int64_t dataEnd);

#endif  // BRIVOLAN_CORE_SETUP_SETUPREADER_H_
