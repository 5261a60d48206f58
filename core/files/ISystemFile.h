#ifndef BRIVOLAN_CORE_FILES_ISYSTEMFILE_H_
#define BRIVOLAN_CORE_FILES_ISYSTEMFILE_H_

#include <cstddef>
#include <cstdint>

// One open file as the system offers it: positional calls and views of its bytes. The
// way views are used (TMappedStream) is written once over it; the POSIX and Win32 file
// systems give only these calls. Failures of the calls raise EReadError or EWriteError
// with the system's reason.
class ISystemFile {
public:
  virtual ~ISystemFile() = default;
  // Up to n bytes at pos; fewer only at the end.
  virtual size_t ReadAt(int64_t pos, void* buffer, size_t n) = 0;
  // All n bytes at pos, as write calls.
  virtual void WriteAt(int64_t pos, const void* buffer, size_t n) = 0;
  virtual int64_t Size() = 0;
  // Cuts or extends the file; no view is held.
  virtual void SetSize(int64_t size) = 0;
  virtual void Close() = 0;

  // How far a view made now of a file of size bytes may reach: the size where a view
  // cannot pass the file's end, more where the system lets the file grow into it.
  virtual uint64_t ViewRoom(uint64_t size) = 0;
  // Where a view may start: a multiple of this.
  virtual uint64_t ViewAlignment() = 0;
  // A shared view of length bytes from from, writable or read-only; null when the system
  // refuses.
  virtual uint8_t* Map(uint64_t from, uint64_t length, bool writable) = 0;
  virtual void Unmap(uint8_t* view, uint64_t length) = 0;
};

#endif  // BRIVOLAN_CORE_FILES_ISYSTEMFILE_H_
