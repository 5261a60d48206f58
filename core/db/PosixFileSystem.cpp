/*
 * Gives file streams over a raw descriptor with positioned reads and writes, and opens them with a
 * non-blocking flock. Create opens or makes the file read-write, takes an exclusive lock and only
 * then truncates it, while the other modes take a shared lock, Read opening read-only. Each stream
 * owns its descriptor and closes it on destruction, which also releases the lock.
 */
#include "core/db/PosixFileSystem.h"

#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string SystemError(int err) { return std::strerror(err); }

class TPosixFileStream : public IFileStream {
public:
  explicit TPosixFileStream(int fd) : fd_(fd) {}
  ~TPosixFileStream() override { ::close(fd_); }
  TPosixFileStream(const TPosixFileStream&) = delete;
  TPosixFileStream& operator=(const TPosixFileStream&) = delete;

  size_t ReadAt(int64_t pos, void* buffer, size_t n) override {
    size_t done = 0;
    while (done < n) {
      // pread may return fewer bytes than asked, so the loop carries on from pos + done, and an
      // interrupted call is retried.
      ssize_t r = ::pread(fd_, static_cast<char*>(buffer) + done, n - done, pos + done);
      if (r < 0) {
        if (errno == EINTR) continue;
        throw EReadError("Stream read error: " + SystemError(errno));
      }
      // End of file: the result is short, e.g. 100 bytes asked at 50 of a 120-byte file give 70.
      if (r == 0) break;
      done += static_cast<size_t>(r);
    }
    return done;
  }

  void WriteAt(int64_t pos, const void* buffer, size_t n) override {
    size_t done = 0;
    while (done < n) {
      ssize_t r = ::pwrite(fd_, static_cast<const char*>(buffer) + done, n - done, pos + done);
      if (r < 0) {
        if (errno == EINTR) continue;
        throw EWriteError("Stream write error: " + SystemError(errno));
      }
      // A write that moves nothing is a failure, so the loop cannot spin forever.
      if (r == 0) throw EWriteError("Stream write error");
      done += static_cast<size_t>(r);
    }
  }

  int64_t Size() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) throw EReadError("Stream read error: " + SystemError(errno));
    return st.st_size;
  }

  void SetSize(int64_t size) override {
    if (::ftruncate(fd_, size) != 0) throw EWriteError("Stream write error: " + SystemError(errno));
  }

private:
  int fd_;
};

}  // namespace

std::unique_ptr<IFileStream> TPosixFileSystem::OpenFile(const std::string& name, TFileMode mode) {
  const bool create = mode == TFileMode::Create;
  const int access = mode == TFileMode::Read ? O_RDONLY : O_RDWR;
  // The 0644 permissions apply only when O_CREAT makes the file.
  int fd = ::open(name.c_str(), access | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
  if (fd < 0) throw EFOpenError("Cannot open file \"" + name + "\". " + SystemError(errno));
  // Lock before emptying, so a file somebody holds open is never cut.
  if (::flock(fd, (create ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    // errno is saved before close can overwrite it.
    int err = errno;
    ::close(fd);
    throw EFOpenError("Cannot open file \"" + name + "\". " +
                      (err == EWOULDBLOCK ? "The file is in use by another process"
                                          : SystemError(err)));
  }
  if (create && ::ftruncate(fd, 0) != 0) {
    int err = errno;
    ::close(fd);
    throw EFOpenError("Cannot open file \"" + name + "\". " + SystemError(err));
  }
  return std::make_unique<TPosixFileStream>(fd);
}

bool TPosixFileSystem::FileExists(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void TPosixFileSystem::ReplaceFile(const std::string& from, const std::string& to) {
  // rename replaces an existing to in one step.
  if (::rename(from.c_str(), to.c_str()) != 0)
    throw EWriteError("Cannot rename file \"" + from + "\". " + SystemError(errno));
}

// Any unlink failure, a missing file among them, gives false, and errno is dropped.
bool TPosixFileSystem::RemoveFile(const std::string& name) { return ::unlink(name.c_str()) == 0; }

#endif  // _WIN32
