#include "core/db/FileStream.h"

#include <utility>

#include "core/db/PosixFileSystem.h"

namespace {

std::shared_ptr<IFileSystem>& Current() {
#ifdef _WIN32
  static std::shared_ptr<IFileSystem> fs;
#else
  static std::shared_ptr<IFileSystem> fs = std::make_shared<TPosixFileSystem>();
#endif
  return fs;
}

// Stands in until the Windows layer installs the real one, so a forgotten
// installation is a clear error rather than a null dereference.
class TNoFileSystem : public IFileSystem {
public:
  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode) override {
    throw EFOpenError("Cannot open file \"" + name + "\". No file system is installed");
  }
};

}  // namespace

std::shared_ptr<IFileSystem> FileSystem() {
  auto fs = Current();
  if (!fs) return std::make_shared<TNoFileSystem>();
  return fs;
}

std::shared_ptr<IFileSystem> SetFileSystem(std::shared_ptr<IFileSystem> fs) {
  return std::exchange(Current(), std::move(fs));
}
