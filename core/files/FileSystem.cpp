/*
 * Supplies the platform's default file system and whole-file helpers built on IFileSystem. On
 * Windows the default is a stub whose open and rename always raise; elsewhere it is the POSIX one.
 * The helpers read at growing offsets until a read returns zero. They create files through a
 * Create open whose open error is relabelled as a create error. A file is replaced by writing a
 * temporary beside it and renaming that over it.
 */
#include "core/files/IFileSystem.h"

#include <utility>

#include "core/files/PosixFileSystem.h"

namespace {

// Stands in where no root gave the Win32 one, so a forgotten file system is a clear
// error rather than a null dereference.
class TNoFileSystem : public IFileSystem {
public:
  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode) override {
    throw EFOpenError("Cannot open file \"" + name + "\". No file system is installed");
  }
  bool FileExists(const std::string&) override { return false; }
  void RenameFile(const std::string& from, const std::string&) override {
    throw EWriteError("Cannot rename file \"" + from + "\". No file system is installed");
  }
  bool RemoveFile(const std::string&) override { return false; }
};

}  // namespace

std::shared_ptr<IFileSystem> NewDefaultFileSystem() {
#ifdef _WIN32
  return std::make_shared<TNoFileSystem>();
#else
  return std::make_shared<TPosixFileSystem>();
#endif
}

std::string ReadWholeFile(IFileSystem& fs, const std::string& name) {
  auto file = fs.OpenFile(name, TFileMode::Read);
  std::string bytes;
  char buffer[1 << 16];
  // Each pass reads at the current length of bytes, so it continues where the last one ended; the
  // first zero-byte read ends the loop.
  for (size_t got;
       (got = file->ReadAt(static_cast<int64_t>(bytes.size()), buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, got);
  return bytes;
}

std::unique_ptr<IFileStream> CreateNewFile(IFileSystem& fs, const std::string& name) {
  try {
    return fs.OpenFile(name, TFileMode::Create);
  } catch (const EFOpenError& e) {
    std::string why = e.what();
    // Swaps the open prefix for a create one, so 'Cannot open file "a". Access is denied' becomes
    // 'Cannot create file "a". Access is denied'; text without that prefix is appended whole.
    const std::string prefix = "Cannot open file \"" + name + "\". ";
    throw EFCreateError("Cannot create file \"" + name + "\". " +
                        (why.rfind(prefix, 0) == 0 ? why.substr(prefix.size()) : why));
  }
}

void WriteWholeFile(IFileSystem& fs, const std::string& name, std::string_view bytes) {
  // The returned stream is destroyed at the end of this statement, which closes the file silently.
  CreateNewFile(fs, name)->WriteAt(0, bytes.data(), bytes.size());
}

bool CopyWholeFile(IFileSystem& fs, const std::string& from, const std::string& to) {
  try {
    WriteWholeFile(fs, to, ReadWholeFile(fs, from));
    return true;
  } catch (const EStreamError&) {
    return false;
  }
}

void ReplaceWholeFile(IFileSystem& fs, const std::string& name, std::string_view bytes) {
  const std::string temp = name + ".tmp";
  try {
    WriteWholeFile(fs, temp, bytes);
    fs.RenameFile(temp, name);
  } catch (...) {
    fs.RemoveFile(temp);
    throw;
  }
}
