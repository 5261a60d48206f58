/*
 * Keeps a Windows-style file tree in memory as a map from case-folded, normalized path keys to
 * nodes. A node is either a folder or shared file contents, and each records the name as given
 * plus a creation counter. Streams share a file's bytes through a shared_ptr and mark it open,
 * either exclusive for Create or counted for the other modes, so opens, renames and removals can
 * refuse files in use with the system's messages. Each change to the map or to file bytes first
 * calls Changing, which runs the BeforeChange hook. PutFile and the readers set and inspect
 * contents directly.
 */
#include "core/files/MemoryFileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/base/CodePage.h"
#include "core/base/Utf8.h"
#include "core/base/Utils.h"
#include "core/files/WindowsPaths.h"

// Far beyond any test; stops a runaway offset from allocating the machine away.
constexpr int64_t kMaxMemoryFile = int64_t(1) << 32;

// Holds the TFile by shared pointer, so its bytes stay with the stream when RenameFile moves the
// node to a new key. The file system it references must outlive the stream.
class TMemoryFileStream : public IFileStream {
public:
  TMemoryFileStream(const TMemoryFileSystem& fs, std::shared_ptr<TMemoryFileSystem::TFile> file,
                    bool exclusive, bool readOnly)
      : fs_(fs), file_(std::move(file)), exclusive_(exclusive), readOnly_(readOnly) {}
  // Destruction closes the stream, and closed_ makes an explicit Close followed by destruction
  // release the open mark once.
  ~TMemoryFileStream() override { Close(); }
  TMemoryFileStream(const TMemoryFileStream&) = delete;
  TMemoryFileStream& operator=(const TMemoryFileStream&) = delete;

  size_t ReadAt(int64_t pos, void* buffer, size_t n) override {
    const auto& b = file_->bytes;
    if (pos < 0) throw EReadError("Stream read error");
    // A negative position raises, and a position at or past the end returns 0. Otherwise min(n,
    // size - pos) bytes are copied: with size 10, pos 8 and n 5, two bytes come back.
    if (pos >= static_cast<int64_t>(b.size())) return 0;
    size_t k = std::min(n, b.size() - static_cast<size_t>(pos));
    std::memcpy(buffer, b.data() + pos, k);
    return k;
  }

  void WriteAt(int64_t pos, const void* buffer, size_t n) override {
    // Read-only streams, negative offsets and ends past kMaxMemoryFile are refused before the hook
    // runs.
    if (readOnly_ || pos < 0 || pos + static_cast<int64_t>(n) > kMaxMemoryFile)
      throw EWriteError("Stream write error");
    fs_.Changing();
    const int64_t end = pos + static_cast<int64_t>(n);
    // A positive writeLimit_ caps the end offset: with a limit of 100, writing 10 bytes at 95
    // raises the full-disk reason and leaves the bytes unchanged; zero means no limit.
    if (fs_.writeLimit_ > 0 && end > fs_.writeLimit_)
      throw EWriteError("Stream write error: There is not enough space on the disk");
    auto& b = file_->bytes;
    // Writing past the end grows the file, zero-filling any gap between the old end and pos.
    if (static_cast<size_t>(end) > b.size()) b.resize(static_cast<size_t>(end));
    if (n) std::memcpy(b.data() + pos, buffer, n);
  }

  int64_t Size() override { return static_cast<int64_t>(file_->bytes.size()); }

  void SetSize(int64_t size) override {
    if (readOnly_ || size < 0 || size > kMaxMemoryFile) throw EWriteError("Stream write error");
    file_->bytes.resize(static_cast<size_t>(size));
  }

  void Close() override {
    if (closed_) return;
    closed_ = true;
    // A Create stream clears the exclusive flag; any other stream gives back the shared count it
    // took at open.
    if (exclusive_)
      file_->exclusive = false;
    else
      --file_->sharedOpeners;
  }

private:
  const TMemoryFileSystem& fs_;
  std::shared_ptr<TMemoryFileSystem::TFile> file_;
  bool exclusive_;
  bool readOnly_;
  bool closed_ = false;
};

namespace {

// Matches a key that is exactly a drive root, such as "c:\".
bool IsDriveRoot(const std::string& key) {
  return key.size() == 3 && key[1] == ':' && key[2] == '\\';
}
// Only drive-qualified keys take part in parent checks; ParentExists lets all other keys pass.
bool HasDrive(const std::string& key) { return !windows_path::FileDrive(key).empty(); }
bool InUse(const TMemoryFileSystem::TFile& f) { return f.exclusive || f.sharedOpeners > 0; }

std::string Reason(const std::string& verb, const std::string& name, const char* why) {
  return "Cannot " + verb + " file \"" + name + "\". " + why;
}

}  // namespace

std::string TMemoryFileSystem::Key(const std::string& path) {
  // Without case for every letter, as the system compares names; ASCII in lower case
  // keeps the order List gives.
  std::string k = AsciiLowerCase(FoldPathCase(windows_path::Normalize(path)));
  // A trailing backslash is dropped except on a root, and a bare drive gains one. So "C:\Dir\" and
  // "c:\dir" share the key "c:\dir", and "C:" becomes "c:\".
  if (k.size() > 3 && k.back() == '\\') k.pop_back();
  if (k.size() == 2 && k[1] == ':') k += '\\';
  return k;
}

std::string TMemoryFileSystem::ParentKey(const std::string& key) {
  // A drive root is its own parent; ParentExists uses that to stop at the top.
  if (IsDriveRoot(key)) return key;
  return Key(ExtractParentDir(key));
}

bool TMemoryFileSystem::ParentExists(const std::string& key) const {
  if (!HasDrive(key)) return true;
  std::string p = ParentKey(key);
  // A key that is its own parent is a root, which has no parent to find.
  if (p == key) return false;
  if (IsDriveRoot(p)) return true;
  auto it = nodes_.find(p);
  return it != nodes_.end() && it->second.IsDir;
}

const TMemoryFileSystem::TNode* TMemoryFileSystem::FindFile(const std::string& name) const {
  auto it = nodes_.find(Key(name));
  // Folders count as absent here, so FileExists, IsOpen and FileBytes ignore them.
  return it == nodes_.end() || it->second.IsDir ? nullptr : &it->second;
}

void TMemoryFileSystem::Changing() const {
  if (BeforeChange) BeforeChange();
}

std::unique_ptr<IFileStream> TMemoryFileSystem::OpenFile(const std::string& name, TFileMode mode) {
  const std::string k = Key(name);
  auto it = nodes_.find(k);
  if (it != nodes_.end() && it->second.IsDir)
    throw EFOpenError(Reason("open", name, "Access is denied"));
  // Open and Read need an existing file that no Create holds, and add one shared opener.
  if (mode == TFileMode::Open || mode == TFileMode::Read) {
    if (it == nodes_.end())
      throw EFOpenError(Reason("open", name, "The system cannot find the file specified"));
    if (it->second.File->exclusive)
      throw EFOpenError(Reason("open", name, "The file is in use by another process"));
    ++it->second.File->sharedOpeners;
    return std::make_unique<TMemoryFileStream>(*this, it->second.File, false,
                                               mode == TFileMode::Read);
  }
  // Create and Append need an existing parent folder. Create fails while anyone has the file open;
  // Append fails only while a Create holds it.
  if (IsDriveRoot(k) || !ParentExists(k))
    throw EFOpenError(Reason("open", name, "The system cannot find the path specified"));
  const bool create = mode == TFileMode::Create;
  if (it != nodes_.end() && (create ? InUse(*it->second.File) : it->second.File->exclusive))
    throw EFOpenError(Reason("open", name, "The file is in use by another process"));
  // The hook runs only after every check has passed, so a refused open changes nothing.
  Changing();
  if (it == nodes_.end()) {
    TNode n;
    n.Name = windows_path::Normalize(name);
    n.File = std::make_shared<TFile>();
    // Made records creation order, which ListFiles sorts by.
    n.Made = ++made_;
    it = nodes_.emplace(k, std::move(n)).first;
  }
  TFile& f = *it->second.File;
  if (create) {
    // Emptying the shared TFile also shows in any earlier stream still holding it.
    f.bytes.clear();
    f.exclusive = true;
  } else {
    ++f.sharedOpeners;
  }
  return std::make_unique<TMemoryFileStream>(*this, it->second.File, create, false);
}

bool TMemoryFileSystem::FileExists(const std::string& name) { return FindFile(name) != nullptr; }

bool TMemoryFileSystem::IsOpen(const std::string& name) const {
  const TNode* n = FindFile(name);
  return n && InUse(*n->File);
}

void TMemoryFileSystem::RenameFile(const std::string& from, const std::string& to) {
  const std::string kf = Key(from), kt = Key(to);
  auto src = nodes_.find(kf);
  if (src == nodes_.end() || src->second.IsDir)
    throw EWriteError(Reason("rename", from, "The system cannot find the file specified"));
  auto dst = nodes_.find(kt);
  if (!ParentExists(kt) || (dst != nodes_.end() && dst->second.IsDir))
    throw EWriteError(Reason("rename", from, "Access is denied"));
  if (InUse(*src->second.File) || (dst != nodes_.end() && InUse(*dst->second.File)))
    throw EWriteError(Reason("rename", from, "The file is in use by another process"));
  // Renaming to the same key, even in another case, succeeds without change and keeps the old
  // spelled name.
  if (kf == kt) return;
  Changing();
  // The copied node carries the same TFile and Made value, so the file keeps its creation order,
  // and any node at the target is replaced.
  TNode n = src->second;
  n.Name = windows_path::Normalize(to);
  nodes_.erase(src);
  nodes_[kt] = std::move(n);
}

bool TMemoryFileSystem::RemoveFile(const std::string& name) {
  auto it = nodes_.find(Key(name));
  // Gives false for a missing name, a folder or a file in use, without running the hook.
  if (it == nodes_.end() || it->second.IsDir || InUse(*it->second.File)) return false;
  Changing();
  nodes_.erase(it);
  return true;
}

bool TMemoryFileSystem::DirectoryExists(const std::string& dir) {
  std::string k = Key(dir);
  if (IsDriveRoot(k)) return true;
  auto it = nodes_.find(k);
  return it != nodes_.end() && it->second.IsDir;
}

bool TMemoryFileSystem::CreateDir(const std::string& dir) {
  std::string k = Key(dir);
  // Fails for an empty key, a drive root, any existing node (file or folder), a missing parent or
  // a folder named in denied_.
  if (k.empty() || IsDriveRoot(k) || nodes_.count(k) || !ParentExists(k)) return false;
  if (std::find(denied_.begin(), denied_.end(), k) != denied_.end()) return false;
  Changing();
  TNode n;
  n.Name = windows_path::Normalize(dir);
  n.IsDir = true;
  n.Made = ++made_;
  nodes_.emplace(k, std::move(n));
  return true;
}

bool TMemoryFileSystem::RemoveDir(const std::string& dir) {
  std::string k = Key(dir);
  auto it = nodes_.find(k);
  if (it == nodes_.end() || !it->second.IsDir) return false;
  // Scans every node for a direct child, so only an empty folder is removed.
  for (const auto& [key, node] : nodes_)
    if (key != k && ParentKey(key) == k) return false;
  Changing();
  nodes_.erase(it);
  return true;
}

std::string TMemoryFileSystem::CreateTempFile(const std::string& dir) {
  std::string folder = IncludeTrailingDelimiter(windows_path::Normalize(dir));
  if (!DirectoryExists(folder))
    throw EFCreateError("Cannot create a file in \"" + dir +
                        "\". The system cannot find the path specified");
  // Tries stp0001.tmp upwards (n = 26 gives stp001A.tmp) and takes the first unused key. The
  // stream from CreateNewFile is dropped at once, closing it; after 65535 taken names it raises.
  for (unsigned n = 1; n <= 0xFFFF; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "stp%04X.tmp", n);
    if (nodes_.count(Key(folder + name))) continue;
    CreateNewFile(*this, folder + name);
    return folder + name;
  }
  throw EFCreateError("Cannot create a file in \"" + dir + "\". The file exists");
}

bool TMemoryFileSystem::CopyFile(const std::string& from, const std::string& to) {
  return CopyWholeFile(*this, from, to);
}

std::vector<std::string> TMemoryFileSystem::ListFiles(const std::string& folder,
                                                      const std::string& extension) {
  // The extension is keyed too, so matching ignores case. A file whose key is only the extension
  // is skipped, and only direct children of the folder count.
  const std::string k = Key(folder), ext = Key(extension);
  std::vector<const TNode*> found;
  for (const auto& [key, node] : nodes_)
    if (!node.IsDir && ParentKey(key) == k && key.size() > ext.size() && key.ends_with(ext))
      found.push_back(&node);
  // Sorting by Made lists files in the order they were created, not by name.
  std::sort(found.begin(), found.end(),
            [](const TNode* a, const TNode* b) { return a->Made < b->Made; });
  std::vector<std::string> names;
  for (const TNode* n : found) names.push_back(ExtractFileName(n->Name));
  return names;
}

std::string TMemoryFileSystem::ExpandFileName(const std::string& fileName) {
  return windows_path::Normalize(fileName);
}

void TMemoryFileSystem::PutFile(const std::string& name, TBytes data) {
  // The folders first, root downwards.
  std::vector<std::string> missing;
  std::string dir = ExtractParentDir(windows_path::Normalize(name));
  while (HasDrive(dir) && !DirectoryExists(dir)) {
    missing.push_back(dir);
    std::string up = ExtractParentDir(dir);
    // A parent that is its own parent ends the climb, which guards against looping at a root.
    if (up == dir) break;
    dir = up;
  }
  for (auto i = missing.rbegin(); i != missing.rend(); ++i) CreateDir(*i);
  const std::string k = Key(name);
  auto it = nodes_.find(k);
  // A folder already at the name refuses the file.
  if (it != nodes_.end() && it->second.IsDir)
    throw EFCreateError(Reason("create", name, "Access is denied"));
  if (it == nodes_.end()) {
    if (IsDriveRoot(k) || !ParentExists(k))
      throw EFCreateError(Reason("create", name, "The system cannot find the path specified"));
    TNode n;
    n.Name = windows_path::Normalize(name);
    n.File = std::make_shared<TFile>();
    n.Made = ++made_;
    it = nodes_.emplace(k, std::move(n)).first;
  }
  it->second.File->bytes = std::move(data);
}

void TMemoryFileSystem::PutFile(const std::string& name, const std::string& text) {
  PutFile(name, TBytes(text.begin(), text.end()));
}

TMemoryFileSystem::TBytes TMemoryFileSystem::FileBytes(const std::string& name) const {
  const TNode* n = FindFile(name);
  // Returns a copy, which is empty for a missing name or a folder.
  return n ? n->File->bytes : TBytes{};
}

std::string TMemoryFileSystem::FileText(const std::string& name) const {
  TBytes b = FileBytes(name);
  return std::string(b.begin(), b.end());
}

std::vector<std::string> TMemoryFileSystem::List() const {
  std::vector<std::string> r;
  for (const auto& [key, node] : nodes_)
    r.push_back(node.IsDir && !node.Name.ends_with("\\") ? node.Name + "\\" : node.Name);
  return r;
}

// The folder is stored as its key, so CreateDir refuses it in any spelling or case.
void TMemoryFileSystem::DenyFolder(const std::string& dir) { denied_.push_back(Key(dir)); }
