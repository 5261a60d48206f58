/*
 * Keeps named files in memory as shared byte records in a map, and applies file-sharing rules to
 * them. Each stream holds a shared pointer to its file's record, so renaming or dropping the name
 * leaves the bytes alive under an open stream. OpenFile sets the sharing marks: Create requires
 * that nobody has the file open, empties it and marks it exclusive, while the other modes need an
 * existing file that nobody holds exclusively and add one shared opener. The stream's destructor
 * clears the mark it took, and IsOpen, RenameFile and RemoveFile read those marks.
 */
#include "core/db/MemoryFileSystem.h"

#include <algorithm>
#include <cstring>

namespace {

// Far beyond any test; stops a runaway offset from allocating the machine away.
constexpr int64_t kMaxMemoryFile = int64_t(1) << 32;

class TMemoryFileStream : public IFileStream {
public:
  TMemoryFileStream(std::shared_ptr<TMemoryFileSystem::TFile> file, bool exclusive, bool readOnly = false)
      : file_(std::move(file)), exclusive_(exclusive), readOnly_(readOnly) {}
  // Clears only the mark this stream set at open: exclusive for a Create stream, one shared opener
  // otherwise. IsOpen turns false once every stream on the file is gone.
  ~TMemoryFileStream() override {
    if (exclusive_)
      file_->exclusive = false;
    else
      --file_->sharedOpeners;
  }
  TMemoryFileStream(const TMemoryFileStream&) = delete;
  TMemoryFileStream& operator=(const TMemoryFileStream&) = delete;

  size_t ReadAt(int64_t pos, void* buffer, size_t n) override {
    const auto& b = file_->bytes;
    if (pos < 0) throw EReadError("Stream read error");
    // Reading at or past the end gives 0 bytes rather than an error. A read that runs past the end
    // is cut short: 5 bytes asked at 8 of a 10-byte file give k = 2.
    if (pos >= static_cast<int64_t>(b.size())) return 0;
    size_t k = std::min(n, b.size() - static_cast<size_t>(pos));
    std::memcpy(buffer, b.data() + pos, k);
    return k;
  }

  void WriteAt(int64_t pos, const void* buffer, size_t n) override {
    // Refused when the stream was opened with Read, at a negative position, or when the write
    // would end beyond kMaxMemoryFile (2^32 bytes).
    if (readOnly_ || pos < 0 || pos + static_cast<int64_t>(n) > kMaxMemoryFile)
      throw EWriteError("Stream write error");
    auto& b = file_->bytes;
    // A write past the end grows the file, and any gap between the old end and pos is filled with
    // zero bytes.
    if (static_cast<size_t>(pos) + n > b.size()) b.resize(static_cast<size_t>(pos) + n);
    // A zero-length write still stretches the file to pos but copies nothing.
    if (n) std::memcpy(b.data() + pos, buffer, n);
  }

  int64_t Size() override { return static_cast<int64_t>(file_->bytes.size()); }

  void SetSize(int64_t size) override {
    if (readOnly_ || size < 0 || size > kMaxMemoryFile) throw EWriteError("Stream write error");
    file_->bytes.resize(static_cast<size_t>(size));
  }

private:
  std::shared_ptr<TMemoryFileSystem::TFile> file_;
  bool exclusive_;
  bool readOnly_;
};

}  // namespace

std::unique_ptr<IFileStream> TMemoryFileSystem::OpenFile(const std::string& name, TFileMode mode) {
  auto it = files_.find(name);
  if (mode == TFileMode::Create) {
    // Create is refused while any stream, exclusive or shared, holds the file.
    if (it != files_.end() && (it->second->exclusive || it->second->sharedOpeners > 0))
      throw EFOpenError("Cannot open file \"" + name + "\". The file is in use by another process");
    if (it == files_.end()) it = files_.emplace(name, std::make_shared<TFile>()).first;
    // An existing file is emptied only after the check above, so an open file's bytes are never
    // cut.
    it->second->bytes.clear();
    it->second->exclusive = true;
    return std::make_unique<TMemoryFileStream>(it->second, true);
  }
  if (it == files_.end())
    throw EFOpenError("Cannot open file \"" + name + "\". The file does not exist");
  if (it->second->exclusive)
    throw EFOpenError("Cannot open file \"" + name + "\". The file is in use by another process");
  // The count is raised here and lowered by the stream's destructor. Modes other than Read get a
  // writable shared stream.
  ++it->second->sharedOpeners;
  return std::make_unique<TMemoryFileStream>(it->second, false, mode == TFileMode::Read);
}

bool TMemoryFileSystem::IsOpen(const std::string& name) const {
  auto it = files_.find(name);
  return it != files_.end() && (it->second->exclusive || it->second->sharedOpeners > 0);
}

void TMemoryFileSystem::SetData(const std::string& name, TBytes data) {
  // A new name gets a null entry from operator[], which the next line fills.
  auto& f = files_[name];
  if (!f) f = std::make_shared<TFile>();
  f->bytes = std::move(data);
}

TMemoryFileSystem::TBytes TMemoryFileSystem::Data(const std::string& name) const {
  auto it = files_.find(name);
  return it == files_.end() ? TBytes{} : it->second->bytes;
}

bool TMemoryFileSystem::Exists(const std::string& name) const { return files_.count(name) != 0; }

void TMemoryFileSystem::Remove(const std::string& name) { files_.erase(name); }

void TMemoryFileSystem::RenameFile(const std::string& from, const std::string& to) {
  auto it = files_.find(from);
  if (it == files_.end())
    throw EWriteError("Cannot rename file \"" + from + "\". The file does not exist");
  // Refused when the target name is open as well, so an open file is never replaced.
  if (IsOpen(from) || IsOpen(to))
    throw EWriteError("Cannot rename file \"" + from + "\". The file is in use by another process");
  // Moving the record under the new name replaces any record already at to.
  auto file = it->second;
  files_.erase(it);
  files_[to] = std::move(file);
}

bool TMemoryFileSystem::RemoveFile(const std::string& name) {
  // Reports a missing or open file with false rather than throwing.
  if (!Exists(name) || IsOpen(name)) return false;
  files_.erase(name);
  return true;
}
