#ifndef BRIVOLAN_CORE_FILES_IFILESYSTEM_H_
#define BRIVOLAN_CORE_FILES_IFILESYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/Exception.h"

// The one file port of the system: files by name (IFileSystem, IFileStream) and, for
// the setup, the distribution and the authoring windows, folders too (IFileTree.h).
// Failures of the file port. The table engine wraps them into its own exceptions; the
// text of a read or write failure is "Stream read error: " or "Stream write error: "
// and the system's reason.
BRIVOLAN_EXCEPTION(EStreamError, Exception);
BRIVOLAN_EXCEPTION(EFOpenError, EStreamError);    // 'Cannot open file "%s". %s'
BRIVOLAN_EXCEPTION(EFCreateError, EStreamError);  // 'Cannot create file "%s". %s'
BRIVOLAN_EXCEPTION(EReadError, EStreamError);
BRIVOLAN_EXCEPTION(EWriteError, EStreamError);

// How a file is opened.
enum class TFileMode {
  // Creates the file or empties an existing one; nobody else may open it meanwhile,
  // and it fails while anybody else has it open.
  Create,
  // Opens an existing file, shared with other openers in this mode for reading and
  // writing; fails while it is held by a Create.
  Open,
  // Opens an existing file for reading only (a read-only file too), shared like Open;
  // a write raises EWriteError.
  Read,
  // Opens for writing behind what the file holds (created when missing); others may
  // read it meanwhile, nobody else write.
  Append,
};

// One open file. Positional reads and writes, so a lookup costs one call. Not
// thread-safe; the owner closes the file by destroying the stream.
class IFileStream {
public:
  virtual ~IFileStream() = default;
  // Reads up to n bytes at pos; returns how many were read (fewer only at the end).
  // Raises EReadError when the system refuses.
  virtual size_t ReadAt(int64_t pos, void* buffer, size_t n) = 0;
  // Writes all n bytes at pos (the file grows when pos + n lies beyond its end).
  // Raises EWriteError when not every byte could be written.
  virtual void WriteAt(int64_t pos, const void* buffer, size_t n) = 0;
  // Current length in bytes.
  virtual int64_t Size() = 0;
  // Cuts the file to (or extends it with zeros to) size bytes. Raises EWriteError.
  virtual void SetSize(int64_t size) = 0;
  // The n bytes at pos in memory, showing every write through this stream at once;
  // valid until the next call on the stream. Null where there is no such view (no
  // mapping, a remote file, bytes past the end): the caller then uses ReadAt.
  virtual const uint8_t* View(int64_t pos, size_t n) {
    (void)pos;
    (void)n;
    return nullptr;
  }
  // The n bytes at pos to change in place, when all of them are in the file already:
  // what is stored there is in the file at once, as WriteAt would have put it, and
  // every view and reader sees it; valid until the next call on the stream. Null
  // where there is no such view: the caller then uses WriteAt.
  virtual uint8_t* WriteView(int64_t pos, size_t n) {
    (void)pos;
    (void)n;
    return nullptr;
  }
  // Closes the file now and raises when the system reports that what was written did
  // not reach it; nothing may be called after it. Destroying the stream closes silently.
  virtual void Close() {}
};

// Opens files by name. Names are UTF-8 paths, as the system gave them.
class IFileSystem {
public:
  virtual ~IFileSystem() = default;
  // Raises EFOpenError with the system's reason when the file cannot be opened.
  virtual std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) = 0;
  // A file (not a folder) of that name exists.
  virtual bool FileExists(const std::string& name) = 0;
  // Renames from to to, replacing an existing to in one step, so a reader finds the old
  // file or the new one and never a part. Raises EWriteError with the system's reason;
  // both files are then as they were.
  virtual void RenameFile(const std::string& from, const std::string& to) = 0;
  // Deletes the file; false when it is not there or cannot be deleted.
  virtual bool RemoveFile(const std::string& name) = 0;
};

// A file system of the platform the core is built for, for what the accessors the
// system fixes make when no root gave them one: the POSIX one natively; on Windows one
// that fails every open (the programs' roots make the Win32 one and hand it down).
std::shared_ptr<IFileSystem> NewDefaultFileSystem();

// The whole file (opened for reading). Raises EFOpenError or EReadError.
std::string ReadWholeFile(IFileSystem& fs, const std::string& name);
// Creates (replaces) the file with bytes. Raises EFCreateError (with the reason the
// open gave) or EWriteError.
void WriteWholeFile(IFileSystem& fs, const std::string& name, std::string_view bytes);
// Writes bytes to a file beside name (name + ".tmp") and then replaces name with it, so
// a failed write leaves the old file whole. Raises EFCreateError or EWriteError.
void ReplaceWholeFile(IFileSystem& fs, const std::string& name, std::string_view bytes);
// Copies the whole file, replacing to; false when it could not be read or written.
bool CopyWholeFile(IFileSystem& fs, const std::string& from, const std::string& to);
// Creates (replaces) a file for writing; EFCreateError with the open's reason.
std::unique_ptr<IFileStream> CreateNewFile(IFileSystem& fs, const std::string& name);

#endif  // BRIVOLAN_CORE_FILES_IFILESYSTEM_H_
