#include "core/files/PosixFileSystem.h"

#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <strings.h>


namespace {

std::string SystemError(int err) { return std::strerror(err); }

std::string WithDelimiter(const std::string& dir) { return dir.empty() || dir.back() == '/' ? dir : dir + "/"; }

class TPosixFileStream : public IFileStream {
public:
  TPosixFileStream(int fd, bool writable) : fd_(fd), writable_(writable) {}
  ~TPosixFileStream() override {
    if (map_) ::munmap(map_, mapLength_);
    if (fd_ >= 0) ::close(fd_);
  }
  TPosixFileStream(const TPosixFileStream&) = delete;
  TPosixFileStream& operator=(const TPosixFileStream&) = delete;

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
    // Bytes already in the file are rewritten through the shared mapping: the same
    // pages a write call would change, without a call (an import rewrites an index
    // block for every row it adds).
    if (uint8_t* at = WriteView(pos, n)) {
      std::memcpy(at, buffer, n);
      return;
    }
    const uint64_t last = uint64_t(pos) + n;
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
    // The file now reaches at least this far, and the shared mapping shows it.
    if (last > known_) known_ = last;
    if (last > valid_ && last <= mapLength_) valid_ = last;
  }

  int64_t Size() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) throw EReadError("Stream read error: " + SystemError(errno));
    known_ = uint64_t(st.st_size);
    return st.st_size;
  }

  void SetSize(int64_t size) override {
    valid_ = 0;  // asked again: touching a mapped page past the end would be fatal
    known_ = 0;
    if (::ftruncate(fd_, size) != 0) throw EWriteError("Stream write error: " + SystemError(errno));
    known_ = uint64_t(size);
  }

  void Close() override {
    if (map_) ::munmap(map_, mapLength_);
    map_ = nullptr;
    mapLength_ = valid_ = 0;
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0) throw EWriteError("Stream write error: " + SystemError(errno));
  }

  uint8_t* WriteView(int64_t pos, size_t n) override {
    const uint64_t last = uint64_t(pos) + n;
    if (writable_ && pos >= 0 && n && (last <= valid_ || (last <= known_ && Reach(last))))
      return static_cast<uint8_t*>(map_) + pos;
    return nullptr;
  }

  const uint8_t* View(int64_t pos, size_t n) override {
    if (pos < 0) return nullptr;
    const uint64_t end = uint64_t(pos) + n;
    if (end > valid_ && !Reach(end)) return nullptr;
    return static_cast<const uint8_t*>(map_) + pos;
  }

private:
  // A shared read-only mapping sees every write to the file at once. It is made with
  // room to grow into, so appends between two searches need no new mapping; only the
  // bytes known to be in the file (valid_) are ever touched.
  bool Reach(uint64_t end) {
    if (noMap_) return false;
    struct stat st;
    if (::fstat(fd_, &st) != 0 || uint64_t(st.st_size) < end) return false;
    const uint64_t size = uint64_t(st.st_size);
    known_ = size;
    if (size <= mapLength_) {
      valid_ = size;
      return true;
    }
    const uint64_t page = uint64_t(::sysconf(_SC_PAGESIZE));
    const uint64_t length = (size + size / 4 + (uint64_t(1) << 20) + page - 1) / page * page;
    void* m = ::mmap(nullptr, length, writable_ ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd_, 0);
    if (m == MAP_FAILED) {
      noMap_ = true;  // plain reads from now on
      return false;
    }
    if (map_) ::munmap(map_, mapLength_);
    map_ = m;
    mapLength_ = length;
    valid_ = size;
    return true;
  }

  int fd_;
  bool writable_;
  void* map_ = nullptr;
  uint64_t mapLength_ = 0;
  uint64_t valid_ = 0;  // bytes of the mapping known to lie inside the file
  uint64_t known_ = 0;  // bytes known to lie inside the file, mapped or not
  bool noMap_ = false;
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
    throw EFOpenError("Cannot open file \"" + name + "\". " +
                      (err == EWOULDBLOCK ? "The file is in use by another process"
                                          : SystemError(err)));
  }
  if (create && ::ftruncate(fd, 0) != 0) {
    int err = errno;
    ::close(fd);
    throw EFOpenError("Cannot open file \"" + name + "\". " + SystemError(err));
  }
  return std::make_unique<TPosixFileStream>(fd, mode != TFileMode::Read);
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
  try {
    WriteWholeFile(*this, to, ReadWholeFile(*this, from));
    return true;
  } catch (const EStreamError&) {
    return false;
  }
}

std::vector<std::string> TPosixFileSystem::ListFiles(const std::string& folder, const std::string& extension) {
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
