#include "core/files/PosixFileSystem.h"

#include "core/files/MappedStream.h"

#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

std::string SystemError(int err) { return std::strerror(err); }

std::string WithDelimiter(const std::string& dir) {
  return dir.empty() || dir.back() == '/' ? dir : dir + "/";
}

// The calls of one open file; TMappedStream decides when to use views.
class TPosixFile : public ISystemFile {
public:
  explicit TPosixFile(int fd) : fd_(fd) {}
  ~TPosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  TPosixFile(const TPosixFile&) = delete;
  TPosixFile& operator=(const TPosixFile&) = delete;

  size_t ReadAt(int64_t pos, void* buffer, size_t n) override {
    size_t done = 0;
    while (done < n) {
      ssize_t r = ::pread(fd_, static_cast<char*>(buffer) + done, n - done, pos + done);
      if (r < 0) {
        if (errno == EINTR) continue;
        throw EReadError("Stream read error: " + SystemError(errno));
      }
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

  void Close() override {
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0) throw EWriteError("Stream write error: " + SystemError(errno));
  }

  // A shared mapping may reach past the end, so it is made with room to grow into and
  // appends between two searches need no new one. A new view starts with no page of
  // the file in it, and each page's first touch is a fault (a write fault on a file's
  // page cost 9 us here, as much as a few hundred inserts): with a 64-bit address space
  // the room holds any file the table engine writes (it stops at 2 GB), so a growing
  // brain is never mapped again; an unused reach costs no memory.
  uint64_t ViewRoom(uint64_t size) override {
    const uint64_t page = ViewAlignment();
    const uint64_t room = sizeof(void*) >= 8 ? (uint64_t(4) << 30) : size / 4 + (uint64_t(1) << 20);
    return (size + room + page - 1) / page * page;
  }
  uint64_t ViewAlignment() override { return uint64_t(::sysconf(_SC_PAGESIZE)); }

  uint8_t* Map(uint64_t from, uint64_t length, bool writable) override {
    void* m = ::mmap(nullptr, length, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED,
                     fd_, off_t(from));
    return m == MAP_FAILED ? nullptr : static_cast<uint8_t*>(m);
  }
  void Unmap(uint8_t* view, uint64_t length) override { ::munmap(view, length); }

private:
  int fd_;
};

}  // namespace

std::unique_ptr<IFileStream> TPosixFileSystem::OpenFile(const std::string& name, TFileMode mode) {
  const bool create = mode == TFileMode::Create;
  const int access = mode == TFileMode::Read ? O_RDONLY : O_RDWR;
  const int make = create || mode == TFileMode::Append ? O_CREAT : 0;
  int fd = ::open(name.c_str(), access | O_CLOEXEC | make, 0644);
  if (fd < 0) throw EFOpenError("Cannot open file \"" + name + "\". " + SystemError(errno));
  // Lock before emptying, so a file somebody holds open is never cut.
  if (::flock(fd, (create ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    throw EFOpenError(
        "Cannot open file \"" + name + "\". " +
        (err == EWOULDBLOCK ? "The file is in use by another process" : SystemError(err)));
  }
  if (create && ::ftruncate(fd, 0) != 0) {
    int err = errno;
    ::close(fd);
    throw EFOpenError("Cannot open file \"" + name + "\". " + SystemError(err));
  }
  return std::make_unique<TMappedStream>(std::make_unique<TPosixFile>(fd), mode != TFileMode::Read,
                                         true);
}

bool TPosixFileSystem::FileExists(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void TPosixFileSystem::RenameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0)
    throw EWriteError("Cannot rename file \"" + from + "\". " + SystemError(errno));
}

bool TPosixFileSystem::RemoveFile(const std::string& name) { return ::unlink(name.c_str()) == 0; }

bool TPosixFileSystem::DirectoryExists(const std::string& dir) {
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool TPosixFileSystem::CreateDir(const std::string& dir) { return ::mkdir(dir.c_str(), 0755) == 0; }

bool TPosixFileSystem::RemoveDir(const std::string& dir) { return ::rmdir(dir.c_str()) == 0; }

std::string TPosixFileSystem::CreateTempFile(const std::string& dir) {
  const std::string folder = WithDelimiter(dir);
  for (unsigned n = 1; n <= 0xFFFF; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "stp%04X.tmp", n);
    const std::string path = folder + name;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) break;
  }
  throw EFCreateError("Cannot create a file in \"" + dir + "\". " + SystemError(errno));
}

bool TPosixFileSystem::CopyFile(const std::string& from, const std::string& to) {
  return CopyWholeFile(*this, from, to);
}

std::vector<std::string> TPosixFileSystem::ListFiles(const std::string& folder,
                                                     const std::string& extension) {
  std::vector<std::string> names;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return names;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() > extension.size() &&
        ::strcasecmp(name.c_str() + name.size() - extension.size(), extension.c_str()) == 0 &&
        FileExists(WithDelimiter(folder) + name))
      names.push_back(name);
  }
  ::closedir(d);
  return names;
}

std::string TPosixFileSystem::ExpandFileName(const std::string& fileName) {
  std::string path = fileName;
  if (path.empty() || path[0] != '/') {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd)) path = WithDelimiter(cwd) + path;
  }
  // "." and ".." resolved by the names alone, as the system resolves a name it opens.
  std::vector<std::string> parts;
  size_t i = 1;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    const std::string part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string full;
  for (const std::string& p : parts) full += "/" + p;
  if (full.empty() || (path.back() == '/' && !parts.empty())) full += "/";
  return full;
}

#endif  // _WIN32
