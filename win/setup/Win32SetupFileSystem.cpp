/*
 * Implements the setup's file ports over Win32 handles, converting UTF-8 names to wide text.
 * OpenRead, Create and Append each return a TWin32SetupFile that owns the handle. The file's
 * methods throw Exception with the system message when a call fails, while the folder, delete and
 * rename helpers return the API's result as a bool instead. Append opens the file, or creates it
 * if missing, and then seeks to its end so that writes extend it.
 */
#include "win/base/Handle.h"
#include "win/base/WidePaths.h"
#include "win/base/WideText.h"
#include "win/base/WinUtils.h"
#include "win/setup/Win32SetupPorts.h"

#include "core/base/CodePage.h"
#include "core/base/Exception.h"

namespace {

class TWin32SetupFile : public ISetupFile {
public:
  TWin32SetupFile(TFileHandle h, std::string name) : h_(std::move(h)), name_(std::move(name)) {}
  int64_t Size() override {
    LARGE_INTEGER s;
    if (!::GetFileSizeEx(h_.Get(), &s)) Fail();
    return s.QuadPart;
  }
  int64_t Position() override {
    LARGE_INTEGER zero{}, pos;
    if (!::SetFilePointerEx(h_.Get(), zero, &pos, FILE_CURRENT)) Fail();
    return pos.QuadPart;
  }
  void Seek(int64_t position) override {
    LARGE_INTEGER p;
    p.QuadPart = position;
    if (!::SetFilePointerEx(h_.Get(), p, nullptr, FILE_BEGIN)) Fail();
  }
  size_t Read(void* buffer, size_t count) override {
    DWORD got = 0;
    // A single ReadFile moves at most 1 GiB (1 << 30 bytes), so a larger count gives a short read.
    // At end of file, got is 0.
    if (!::ReadFile(h_.Get(), buffer, static_cast<DWORD>(std::min<size_t>(count, 1u << 30)), &got, nullptr)) Fail();
    return got;
  }
  void Write(const void* buffer, size_t count) override {
    const char* p = static_cast<const char*>(buffer);
    // Loops until every byte is written, with each call capped at 1 GiB; 3 GiB takes three calls.
    // A call that writes nothing throws rather than looping forever.
    while (count > 0) {
      DWORD done = 0;
      if (!::WriteFile(h_.Get(), p, static_cast<DWORD>(std::min<size_t>(count, 1u << 30)), &done, nullptr) || done == 0)
        Fail();
      p += done;
      count -= done;
    }
  }
  void Close() override {
    // A file whose handle is already empty is skipped. Otherwise the handle is taken out of h_
    // before it is closed.
    if (h_ && !::CloseHandle(h_.Release())) Fail();
  }

private:
  [[noreturn]] void Fail() { throw Exception(SystemErrorMessage(::GetLastError())); }
  TFileHandle h_;
  std::string name_;
};

}  // namespace

std::unique_ptr<ISetupFile> TWin32SetupFileSystem::OpenRead(const std::string& fileName) {
  // The share flags let other openers keep reading and writing the file while it is open here.
  TFileHandle h(::CreateFileW(Utf8ToWide(fileName).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h)
    throw Exception("Cannot open file \"" + PathInText(fileName) + "\". " +
                    SystemErrorMessage(::GetLastError()));
  return std::make_unique<TWin32SetupFile>(std::move(h), fileName);
}

std::unique_ptr<ISetupFile> TWin32SetupFileSystem::Create(const std::string& fileName) {
  // Share mode 0 keeps the file exclusive while it is open. CREATE_ALWAYS truncates an existing
  // file to zero bytes.
  TFileHandle h(::CreateFileW(Utf8ToWide(fileName).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h)
    throw Exception("Cannot create file \"" + PathInText(fileName) + "\". " +
                    SystemErrorMessage(::GetLastError()));
  return std::make_unique<TWin32SetupFile>(std::move(h), fileName);
}

std::unique_ptr<ISetupFile> TWin32SetupFileSystem::Append(const std::string& fileName) {
  // OPEN_ALWAYS keeps any existing content and creates a missing file. Other openers may only read
  // it meanwhile.
  TFileHandle h(::CreateFileW(Utf8ToWide(fileName).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h)
    throw Exception("Cannot open file \"" + PathInText(fileName) + "\". " +
                    SystemErrorMessage(::GetLastError()));
  auto f = std::make_unique<TWin32SetupFile>(std::move(h), fileName);
  f->Seek(f->Size());
  return f;
}

std::string TWin32SetupFileSystem::CreateTempFile(const std::string& dir) {
  // The system picks a name that is free and creates the file under it.
  wchar_t name[MAX_PATH + 16] = {};
  // Passing 0 as the unique value makes the system choose a free name with the stp prefix and
  // create the empty file. The buffer holds MAX_PATH characters plus some slack.
  if (!::GetTempFileNameW(Utf8ToWide(dir).c_str(), L"stp", 0, name))
    throw Exception("Cannot create a file in \"" + PathInText(dir) + "\". " +
                    SystemErrorMessage(::GetLastError()));
  return WideToUtf8(name);
}

bool TWin32SetupFileSystem::FileExists(const std::string& fileName) {
  return IsExistingFile(fileName);
}
bool TWin32SetupFileSystem::DirectoryExists(const std::string& dir) {
  return IsExistingFolder(dir);
}

bool TWin32SetupFileSystem::CreateDir(const std::string& dir) {
  // Returns false when the parent folder is missing or the folder already exists.
  return ::CreateDirectoryW(Utf8ToWide(dir).c_str(), nullptr);
}
bool TWin32SetupFileSystem::RemoveDir(const std::string& dir) {
  return ::RemoveDirectoryW(Utf8ToWide(dir).c_str());
}
bool TWin32SetupFileSystem::RemoveFile(const std::string& fileName) {
  return ::DeleteFileW(Utf8ToWide(fileName).c_str());
}
bool TWin32SetupFileSystem::RenameFile(const std::string& from, const std::string& to) {
  // MOVEFILE_REPLACE_EXISTING lets the rename overwrite an existing file named by to.
  return ::MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string TWin32SetupFileSystem::ExpandFileName(const std::string& fileName) {
  return FullPathName(fileName);
}
