/*
 * Carries out the program's file operations through the Win32 wide-character calls, converting
 * UTF-8 names to wide text. OpenFile chooses access, sharing and creation from the mode, wraps the
 * handle in TWin32File (positioned reads and writes, size, and mapped views) and passes it to
 * TMappedStream together with whether it may write and whether views may be used, which they may
 * not on remote drives. Opening, renaming, reading, writing and temporary-file failures raise
 * exceptions carrying the system's message; the other operations return false on failure.
 */
#include "win/files/Win32FileSystem.h"

#include "core/base/CodePage.h"
#include "core/files/MappedStream.h"
#include "win/base/Handle.h"
#include "win/base/WidePaths.h"
#include "win/base/WideText.h"
#include "win/base/Win.h"
#include "win/base/WinUtils.h"

#include <algorithm>

namespace {

// Falls back to the bare error number when the system has no text for it.
std::string SystemMessage(DWORD err) {
  std::string s = SystemErrorMessage(err);
  return s.empty() ? "System error " + std::to_string(err) : s;
}

// Splits a 64-bit position into the two halves OVERLAPPED takes; 0x100000010 gives Offset 0x10 and
// OffsetHigh 1.
OVERLAPPED At(int64_t pos) {
  OVERLAPPED o{};
  o.Offset = static_cast<DWORD>(static_cast<uint64_t>(pos));
  o.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(pos) >> 32);
  return o;
}

// Views of a local file are coherent with WriteFile; those of a remote one are not.
bool IsRemote(const std::wstring& name) {
  // A buffer of twice MAX_PATH wide characters; a longer full path counts as remote.
  wchar_t full[MAX_PATH * 2];
  DWORD n = ::GetFullPathNameW(name.c_str(), MAX_PATH * 2, full, nullptr);
  if (n == 0 || n >= MAX_PATH * 2) return true;  // unknown: the safe answer
  std::wstring path(full, n);
  // "\\?\C:\x" becomes "C:\x", so the drive check below still sees the drive letter.
  if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() > 6 && path[5] == L':') path = path.substr(4);
  if (path.size() < 3 || path[1] != L':') return true;  // a UNC name
  const std::wstring root = path.substr(0, 3);
  // The drive root, such as "C:\", is what GetDriveTypeW takes.
  return ::GetDriveTypeW(root.c_str()) == DRIVE_REMOTE;
}

// The calls of one open file; TMappedStream decides when to use views.
class TWin32File : public ISystemFile {
public:
  explicit TWin32File(TFileHandle h) : h_(std::move(h)) {}

  // Reads in chunks of at most 1 GiB to fit ReadFile's DWORD count; stops at the file's end and
  // returns the bytes read, which can be fewer than n.
  size_t ReadAt(int64_t pos, void* buffer, size_t n) override {
    size_t done = 0;
    while (done < n) {
      OVERLAPPED o = At(pos + int64_t(done));
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(n - done, 1u << 30));
      DWORD got = 0;
      if (!::ReadFile(h_.Get(), static_cast<char*>(buffer) + done, chunk, &got, &o)) {
        DWORD err = ::GetLastError();
        if (err == ERROR_HANDLE_EOF) break;
        throw EReadError("Stream read error: " + SystemMessage(err));
      }
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  // Writes all n bytes or throws; a write of zero bytes throws rather than looping forever.
  void WriteAt(int64_t pos, const void* buffer, size_t n) override {
    size_t done = 0;
    while (done < n) {
      OVERLAPPED o = At(pos + int64_t(done));
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(n - done, 1u << 30));
      DWORD put = 0;
      if (!::WriteFile(h_.Get(), static_cast<const char*>(buffer) + done, chunk, &put, &o))
        throw EWriteError("Stream write error: " + SystemMessage(::GetLastError()));
      if (put == 0) throw EWriteError("Stream write error");
      done += put;
    }
  }

  int64_t Size() override {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(h_.Get(), &size))
      throw EReadError("Stream read error: " + SystemMessage(::GetLastError()));
    return size.QuadPart;
  }

  // Moves the file pointer to size, then SetEndOfFile cuts or extends the file there.
  void SetSize(int64_t size) override {
    LARGE_INTEGER to;
    to.QuadPart = size;
    if (!::SetFilePointerEx(h_.Get(), to, nullptr, FILE_BEGIN) || !::SetEndOfFile(h_.Get()))
      throw EWriteError("Stream write error: " + SystemMessage(::GetLastError()));
  }

  void Close() override {
    if (!CloseFile(h_)) throw EWriteError("Stream write error: " + SystemMessage(::GetLastError()));
  }

  // A view cannot pass the file's end (a writable mapping would grow the file).
  uint64_t ViewRoom(uint64_t size) override { return size; }
  // View offsets must be multiples of the allocation granularity.
  uint64_t ViewAlignment() override {
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    return info.dwAllocationGranularity;
  }

  // Maps the whole file at its current size (0, 0), then views length bytes from from; null when
  // either step fails. The mapping handle closes on return while the view stays valid.
  uint8_t* Map(uint64_t from, uint64_t length, bool writable) override {
    // The view keeps the mapping alive.
    TKernelHandle m(::CreateFileMappingA(h_.Get(), nullptr,
                                         writable ? PAGE_READWRITE : PAGE_READONLY, 0, 0, nullptr));
    void* v = m ? ::MapViewOfFile(m.Get(), writable ? FILE_MAP_WRITE : FILE_MAP_READ,
                                  static_cast<DWORD>(from >> 32), static_cast<DWORD>(from),
                                  static_cast<SIZE_T>(length))
                : nullptr;
    return static_cast<uint8_t*>(v);
  }
  void Unmap(uint8_t* view, uint64_t) override { TMappedView<uint8_t*> gone(view); }

private:
  TFileHandle h_;
};

}  // namespace

std::unique_ptr<IFileStream> TWin32FileSystem::OpenFile(const std::string& name, TFileMode mode) {
  // Read opens an existing file shared for reading and writing; Create makes a new empty file with
  // no sharing; Append opens or creates one shared for reading; any other mode opens an existing
  // file for reading and writing, shared both ways.
  const DWORD access = mode == TFileMode::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  const DWORD share = mode == TFileMode::Create   ? 0
                      : mode == TFileMode::Append ? FILE_SHARE_READ
                                                  : FILE_SHARE_READ | FILE_SHARE_WRITE;
  const DWORD how = mode == TFileMode::Create   ? CREATE_ALWAYS
                    : mode == TFileMode::Append ? OPEN_ALWAYS
                                                : OPEN_EXISTING;
  const std::wstring wide = Utf8ToWide(name);
  TFileHandle h(
      ::CreateFileW(wide.c_str(), access, share, nullptr, how, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h)
    throw EFOpenError("Cannot open file \"" + PathInText(name) + "\". " +
                      SystemMessage(::GetLastError()));
  // The stream may write unless the mode is Read, and uses views only for files on a local drive.
  return std::make_unique<TMappedStream>(std::make_unique<TWin32File>(std::move(h)),
                                         mode != TFileMode::Read, !IsRemote(wide));
}

bool TWin32FileSystem::FileExists(const std::string& name) { return IsExistingFile(name); }

// Replaces an existing target, and write-through makes the call return only after the move is
// flushed to disk.
void TWin32FileSystem::RenameFile(const std::string& from, const std::string& to) {
  if (!::MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    throw EWriteError("Cannot rename file \"" + PathInText(from) + "\". " +
                      SystemMessage(::GetLastError()));
}

bool TWin32FileSystem::RemoveFile(const std::string& name) {
  return ::DeleteFileW(Utf8ToWide(name).c_str()) != 0;
}

bool TWin32FileSystem::DirectoryExists(const std::string& dir) { return IsExistingFolder(dir); }

bool TWin32FileSystem::CreateDir(const std::string& dir) {
  return ::CreateDirectoryW(Utf8ToWide(dir).c_str(), nullptr) != 0;
}

bool TWin32FileSystem::RemoveDir(const std::string& dir) {
  return ::RemoveDirectoryW(Utf8ToWide(dir).c_str()) != 0;
}

std::string TWin32FileSystem::CreateTempFile(const std::string& dir) {
  // The system picks a name that is free and creates the file under it.
  wchar_t name[MAX_PATH + 16] = {};
  // With 0 as the unique number the system picks a free name with the "stp" prefix and creates the
  // file.
  if (!::GetTempFileNameW(Utf8ToWide(dir).c_str(), L"stp", 0, name))
    throw EFCreateError("Cannot create a file in \"" + PathInText(dir) + "\". " +
                        SystemMessage(::GetLastError()));
  return WideToUtf8(name);
}

bool TWin32FileSystem::CopyFile(const std::string& from, const std::string& to) {
  return ::CopyFileW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), FALSE) != 0;
}

// The folder must end in a separator, as the pattern is folder + "*" + extension; folders are
// skipped.
std::vector<std::string> TWin32FileSystem::ListFiles(const std::string& folder,
                                                     const std::string& extension) {
  std::vector<std::string> names;
  for (const TFoundFile& f : FindFiles(folder + "*" + extension))
    if (!(f.Attributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(f.Name);
  return names;
}

std::string TWin32FileSystem::ExpandFileName(const std::string& fileName) {
  return FullPathName(fileName);
}
