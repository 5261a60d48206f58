#ifndef BRIVOLAN_CORE_SETUP_ISETUPFILESYSTEM_H_
#define BRIVOLAN_CORE_SETUP_ISETUPFILESYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/base/Guid.h"

// An open file of the setup file system. Failures raise Exception with the system's
// message; a read at the end returns 0.
class ISetupFile {
public:
  static constexpr TGUID IID = MakeGUID("{EE444489-35B9-4A12-A244-4CECBBF5A841}");
  virtual ~ISetupFile() = default;
  virtual int64_t Size() = 0;
  virtual int64_t Position() = 0;
  virtual void Seek(int64_t position) = 0;
  virtual size_t Read(void* buffer, size_t count) = 0;
  // Writes all bytes or raises.
  virtual void Write(const void* buffer, size_t count) = 0;
  // Flushes and closes; raises when what was written did not reach the disk. The
  // destructor closes too, silently.
  virtual void Close() = 0;
};

// Files and folders with Windows path rules (drive letters, "\" delimiters, names
// compared without case). Paths passed in are full paths.
class ISetupFileSystem {
public:
  static constexpr TGUID IID = MakeGUID("{2E8D5A26-E5DF-45B7-82BF-5A8D69FDC07A}");
  virtual ~ISetupFileSystem() = default;
  // For reading while other programs read and write it; raises when it cannot be opened.
  virtual std::unique_ptr<ISetupFile> OpenRead(const std::string& fileName) = 0;
  // Created anew (an existing file is emptied), exclusive, reading and writing.
  virtual std::unique_ptr<ISetupFile> Create(const std::string& fileName) = 0;
  // For writing behind what the file holds (created when missing), others may read it
  // meanwhile; positioned at its end.
  virtual std::unique_ptr<ISetupFile> Append(const std::string& fileName) = 0;
  // A new empty file in the existing folder dir whose name no file there had, so it can
  // belong to nobody else; its full path. Raises when none can be made.
  virtual std::string CreateTempFile(const std::string& dir) = 0;
  virtual bool FileExists(const std::string& fileName) = 0;
  virtual bool DirectoryExists(const std::string& dir) = 0;
  // One folder whose parent exists; false on failure.
  virtual bool CreateDir(const std::string& dir) = 0;
  // Only an empty folder goes.
  virtual bool RemoveDir(const std::string& dir) = 0;
  virtual bool RemoveFile(const std::string& fileName) = 0;
  // Gives a file a new name in the same volume, replacing a file of that name; false on
  // failure, with both files as they were.
  virtual bool RenameFile(const std::string& from, const std::string& to) = 0;
  // The full path: "." and ".." resolved, "/" read as "\"; a trailing "\" stays.
  virtual std::string ExpandFileName(const std::string& fileName) = 0;
};

#endif  // BRIVOLAN_CORE_SETUP_ISETUPFILESYSTEM_H_
