#include "win/db/Win32FileSystem.h"

#include "core/base/CodePage.h"
#include "win/base/Handle.h"
#include "win/base/WidePaths.h"
#include "win/base/WideText.h"
#include "win/base/Win.h"
#include "win/base/WinUtils.h"

#include <algorithm>
#include <cstring>

namespace {

std::string SystemMessage(DWORD err) {
  std::string s = SystemErrorMessage(err);
  return s.empty() ? "System error " + std::to_string(err) : s;
}

OVERLAPPED At(int64_t pos) {
  OVERLAPPED o{};
  o.Offset = static_cast<DWORD>(static_cast<uint64_t>(pos));
  o.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(pos) >> 32);
  return o;
}

// Views of a local file are coherent with WriteFile; those of a remote one are not.
bool IsRemote(const std::wstring& name) {
  wchar_t full[MAX_PATH * 2];
  DWORD n = ::GetFullPathNameW(name.c_str(), MAX_PATH * 2, full, nullptr);
  if (n == 0 || n >= MAX_PATH * 2) return true;  // unknown: the safe answer
  std::wstring path(full, n);
  if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() > 6 && path[5] == L':') path = path.substr(4);
  if (path.size() < 3 || path[1] != L':') return true;  // a UNC name
  const std::wstring root = path.substr(0, 3);
  return ::GetDriveTypeW(root.c_str()) == DRIVE_REMOTE;
}

class TWin32FileStream : public IFileStream {
public:
  TWin32FileStream(TFileHandle h, bool mappable, bool writable)
      : h_(std::move(h)), writable_(writable), noMap_(!mappable) {}
  ~TWin32FileStream() override { Unmap(); }
  TWin32FileStream(const TWin32FileStream&) = delete;
  TWin32FileStream& operator=(const TWin32FileStream&) = delete;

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

  void WriteAt(int64_t pos, const void* buffer, size_t n) override {
    // Bytes already in the file are rewritten through the view: the same cached pages
    // WriteFile would change, without a call (an import rewrites an index block for
    // every row it adds). The file is mapped again for that only once it has grown by
    // a quarter, so appends do not remap it each time.
    if (uint8_t* at = WriteView(pos, n)) {
      std::memcpy(at, buffer, n);
      return;
    }
    const uint64_t last = uint64_t(pos) + n;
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
    if (last > known_) known_ = last;
  }

  int64_t Size() override {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(h_.Get(), &size))
      throw EReadError("Stream read error: " + SystemMessage(::GetLastError()));
    known_ = uint64_t(size.QuadPart);
    return size.QuadPart;
  }

  void SetSize(int64_t size) override {
    Unmap();  // a file with a mapped view cannot be cut
    LARGE_INTEGER to;
    to.QuadPart = size;
    known_ = 0;
    if (!::SetFilePointerEx(h_.Get(), to, nullptr, FILE_BEGIN) || !::SetEndOfFile(h_.Get()))
      throw EWriteError("Stream write error: " + SystemMessage(::GetLastError()));
    known_ = uint64_t(size);
  }

  uint8_t* WriteView(int64_t pos, size_t n) override {
    const uint64_t last = uint64_t(pos) + n;
    if (!writable_ || pos < 0 || !n) return nullptr;
    if (last <= mapped_ || (last <= known_ && known_ >= mapped_ + mapped_ / 4 + (1u << 20) && Map(last)))
      return view_.Get() + pos;
    // Bytes appended since: a second view of the end of the file, made again as the file
    // grows, so that the index blocks there change in place, step by step, too.
    if (uint64_t(pos) >= tailFrom_ && last <= tailTo_) return tail_.Get() + (uint64_t(pos) - tailFrom_);
    if (last <= known_ && MapTail(uint64_t(pos), last)) return tail_.Get() + (uint64_t(pos) - tailFrom_);
    return nullptr;
  }

  // The whole file mapped as it is now; a read past the mapped end maps it again, so
  // records appended since are seen too.
  const uint8_t* View(int64_t pos, size_t n) override {
    if (pos < 0) return nullptr;
    const uint64_t end = uint64_t(pos) + n;
    if (end <= mapped_ || Map(end)) return view_.Get() + pos;
    return nullptr;
  }

private:
  // Maps the whole file again; false (plain calls then) when it is shorter than end or
  // cannot be mapped.
  bool Map(uint64_t end) {
    if (noMap_) return false;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(h_.Get(), &size) || uint64_t(size.QuadPart) < end || size.QuadPart == 0) return false;
    known_ = uint64_t(size.QuadPart);
    Unmap();
    // The view keeps the mapping alive.
    TKernelHandle m(::CreateFileMappingA(h_.Get(), nullptr, writable_ ? PAGE_READWRITE : PAGE_READONLY, 0, 0, nullptr));
    void* v = m ? ::MapViewOfFile(m.Get(), writable_ ? FILE_MAP_WRITE : FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (!v) {
      noMap_ = true;  // plain calls from now on
      return false;
    }
    view_.Reset(static_cast<uint8_t*>(v));
    mapped_ = uint64_t(size.QuadPart);
    return true;
  }

  // The end of the file from the main view's end (or pos) on, rounded down to where a
  // view may start; false when it cannot be mapped.
  bool MapTail(uint64_t pos, uint64_t last) {
    if (noMap_) return false;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(h_.Get(), &size) || uint64_t(size.QuadPart) < last) return false;
    known_ = uint64_t(size.QuadPart);
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    const uint64_t from = std::min(pos, mapped_) / info.dwAllocationGranularity * info.dwAllocationGranularity;
    UnmapTail();
    // The view keeps the mapping alive.
    TKernelHandle m(::CreateFileMappingA(h_.Get(), nullptr, PAGE_READWRITE, 0, 0, nullptr));
    void* v = m ? ::MapViewOfFile(m.Get(), FILE_MAP_WRITE, static_cast<DWORD>(from >> 32),
                                  static_cast<DWORD>(from), static_cast<SIZE_T>(known_ - from))
                : nullptr;
    if (!v) return false;
    tail_.Reset(static_cast<uint8_t*>(v));
    tailFrom_ = from;
    tailTo_ = known_;
    return true;
  }

  void UnmapTail() {
    tail_.Reset();
    tailFrom_ = tailTo_ = 0;
  }

  void Unmap() {
    UnmapTail();
    view_.Reset();
    mapped_ = 0;
  }

  TFileHandle h_;
  bool writable_;
  TMappedView<uint8_t*> view_;
  uint64_t mapped_ = 0;
  TMappedView<uint8_t*> tail_;  // bytes tailFrom_ to tailTo_, past the main view
  uint64_t tailFrom_ = 0, tailTo_ = 0;
  uint64_t known_ = 0;  // bytes known to lie inside the file
  bool noMap_;
};

}  // namespace

std::unique_ptr<IFileStream> TWin32FileSystem::OpenFile(const std::string& name, TFileMode mode) {
  const bool create = mode == TFileMode::Create;
  const DWORD access = mode == TFileMode::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  const std::wstring wide = Utf8ToWide(name);
  TFileHandle h(::CreateFileW(wide.c_str(), access, create ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, create ? CREATE_ALWAYS : OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h)
    throw EFOpenError("Cannot open file \"" + PathInText(name) + "\". " +
                      SystemMessage(::GetLastError()));
  return std::make_unique<TWin32FileStream>(std::move(h), !IsRemote(wide), mode != TFileMode::Read);
}

bool TWin32FileSystem::FileExists(const std::string& name) { return IsExistingFile(name); }

void TWin32FileSystem::RenameFile(const std::string& from, const std::string& to) {
  if (!::MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    throw EWriteError("Cannot rename file \"" + PathInText(from) + "\". " +
                      SystemMessage(::GetLastError()));
}

bool TWin32FileSystem::RemoveFile(const std::string& name) {
  return ::DeleteFileW(Utf8ToWide(name).c_str()) != 0;
}

void InstallWin32FileSystem(TPortScope& scope) { scope.Install(&SetFileSystem, std::make_shared<TWin32FileSystem>()); }
