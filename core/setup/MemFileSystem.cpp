/*
 * Keeps every file and folder in one map, keyed by the normalized path in lower case, with each
 * file's bytes in a shared buffer so every handle on a file sees the same data. Drive roots are
 * never stored but always count as existing; any other node needs an existing parent folder.
 * Create, Append and Open hand out TMemFile cursors over the buffer. Each change calls
 * BeforeChange first, whether it comes from a folder operation, a rename, an open for writing or a
 * write through a cursor, so a raise from it leaves the map and the bytes untouched.
 */
#include "core/setup/MemFileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/base/Exception.h"
#include "core/base/Utf8.h"
#include "core/setup/SetupPaths.h"

namespace {

// A cursor over a shared buffer. Handles from OpenRead are not writable and get no limit and no
// hook.
class TMemFile : public ISetupFile {
public:
  TMemFile(std::shared_ptr<std::vector<uint8_t>> data, bool writable, const int64_t* limit,
           const std::function<void()>* changing = nullptr)
      : data_(std::move(data)), writable_(writable), limit_(limit), changing_(changing) {}
  int64_t Size() override { return static_cast<int64_t>(data_->size()); }
  int64_t Position() override { return pos_; }
  void Seek(int64_t position) override {
    if (position < 0) throw Exception("An attempt was made to move the file pointer before the beginning of the file");
    pos_ = position;
  }
  size_t Read(void* buffer, size_t count) override {
    // Reading at or past the end gives 0, which callers take as end of file; Seek may move past
    // the end.
    if (pos_ >= Size()) return 0;
    size_t n = std::min(count, static_cast<size_t>(Size() - pos_));
    std::memcpy(buffer, data_->data() + pos_, n);
    pos_ += static_cast<int64_t>(n);
    return n;
  }
  void Write(const void* buffer, size_t count) override {
    if (!writable_) throw Exception("Access is denied");
    // The hook runs before the limit check and before any byte changes, so a raise from either
    // leaves the buffer as it was.
    if (changing_ && *changing_) (*changing_)();
    int64_t end = pos_ + static_cast<int64_t>(count);
    // The limit applies to where this write would end, not to the bytes written. With a limit of
    // 100, position 98 and 4 bytes, the end is 102, so the write raises and nothing is written.
    if (limit_ && *limit_ > 0 && end > *limit_) throw Exception("There is not enough space on the disk");
    // Writing behind the end fills the gap with zeros: at size 10, position 20 and 4 bytes, the
    // file grows to 24 with bytes 10 to 19 zero.
    if (end > Size()) data_->resize(static_cast<size_t>(end));
    if (count) std::memcpy(data_->data() + pos_, buffer, count);
    pos_ = end;
  }
  void Close() override {}

private:
  std::shared_ptr<std::vector<uint8_t>> data_;
  bool writable_;
  const int64_t* limit_;
  const std::function<void()>* changing_;
  int64_t pos_ = 0;
};

// Compares only the key's form, so callers must pass a key made by Key.
bool IsDriveRoot(const std::string& key) { return key.size() == 3 && key[1] == ':' && key[2] == '\\'; }

}  // namespace

std::string TMemFileSystem::Key(const std::string& path) {
  // Without case for every letter, as the system compares names; ASCII in lower case
  // keeps the order List gives.
  std::string k = AsciiLowerCase(FoldPathCase(setup_path::Normalize(path)));
  // Drops a trailing "\" except on a root, and turns "c:" into "c:\", so "C:\Dir\" and "c:\dir"
  // both give the key "c:\dir".
  if (k.size() > 3 && k.back() == '\\') k.pop_back();
  if (k.size() == 2 && k[1] == ':') k += '\\';
  return k;
}

std::string TMemFileSystem::ParentKey(const std::string& key) {
  // A root is its own parent; callers find the top of a path this way.
  if (IsDriveRoot(key)) return key;
  std::string p = ExtractParentDir(key);
  return Key(p);
}

bool TMemFileSystem::ParentExists(const std::string& key) {
  std::string p = ParentKey(key);
  // A key that is its own parent has nothing above it, so nothing can be made there.
  if (p == key) return false;
  if (IsDriveRoot(p)) return true;
  auto it = nodes_.find(p);
  return it != nodes_.end() && it->second.IsDir;
}

std::unique_ptr<ISetupFile> TMemFileSystem::OpenRead(const std::string& fileName) {
  auto it = nodes_.find(Key(fileName));
  if (it == nodes_.end() || it->second.IsDir)
    throw Exception("Cannot open file \"" + fileName + "\". The system cannot find the file specified");
  // The handle shares the buffer, so later writes through other handles show up in it.
  return std::make_unique<TMemFile>(it->second.Data, false, nullptr);
}

void TMemFileSystem::Changing() {
  if (BeforeChange) BeforeChange();
}

std::unique_ptr<ISetupFile> TMemFileSystem::Create(const std::string& fileName) { return Open(fileName, true); }

std::unique_ptr<ISetupFile> TMemFileSystem::Append(const std::string& fileName) {
  // Unlike Create, the bytes are kept and the position starts at the end.
  auto f = Open(fileName, false);
  f->Seek(f->Size());
  return f;
}

std::string TMemFileSystem::CreateTempFile(const std::string& dir) {
  std::string folder = IncludeTrailingDelimiter(setup_path::Normalize(dir));
  if (!DirectoryExists(folder))
    throw Exception("Cannot create a file in \"" + dir + "\". The system cannot find the path specified");
  // Tries stp0001.tmp up to stpFFFF.tmp in hex, skipping names already taken, and creates the
  // first free one empty.
  for (unsigned n = 1; n <= 0xFFFF; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "stp%04X.tmp", n);
    if (nodes_.count(Key(folder + name))) continue;
    Create(folder + name);
    return folder + name;
  }
  throw Exception("Cannot create a file in \"" + dir + "\". The file exists");
}

std::unique_ptr<ISetupFile> TMemFileSystem::Open(const std::string& fileName, bool empty) {
  std::string k = Key(fileName);
  auto it = nodes_.find(k);
  if (it != nodes_.end() && it->second.IsDir)
    throw Exception("Cannot create file \"" + fileName + "\". Access is denied");
  // A root, or a path whose parent folder is missing, cannot be a file.
  if (IsDriveRoot(k) || !ParentExists(k))
    throw Exception("Cannot create file \"" + fileName + "\". The system cannot find the path specified");
  Changing();
  if (it == nodes_.end()) {
    TNode n;
    n.Name = setup_path::Normalize(fileName);
    n.Data = std::make_shared<std::vector<uint8_t>>();
    it = nodes_.emplace(k, std::move(n)).first;
  }
  // Clears the buffer in place, so handles opened before also see the file empty.
  if (empty) it->second.Data->clear();
  // The handle keeps pointers to the limit and the hook, so later changes to either reach handles
  // already open; such handles must not outlive this object.
  return std::make_unique<TMemFile>(it->second.Data, true, &writeLimit_, &BeforeChange);
}

bool TMemFileSystem::FileExists(const std::string& fileName) {
  auto it = nodes_.find(Key(fileName));
  return it != nodes_.end() && !it->second.IsDir;
}

bool TMemFileSystem::DirectoryExists(const std::string& dir) {
  std::string k = Key(dir);
  if (IsDriveRoot(k)) return true;
  auto it = nodes_.find(k);
  return it != nodes_.end() && it->second.IsDir;
}

bool TMemFileSystem::CreateDir(const std::string& dir) {
  std::string k = Key(dir);
  // Fails on a root, a name already taken by a file or folder, a missing parent or a denied key.
  if (k.empty() || IsDriveRoot(k) || nodes_.count(k) || !ParentExists(k)) return false;
  for (const auto& d : denied_)
    if (d == k) return false;
  Changing();
  TNode n;
  n.Name = setup_path::Normalize(dir);
  n.IsDir = true;
  nodes_.emplace(k, std::move(n));
  return true;
}

bool TMemFileSystem::RemoveDir(const std::string& dir) {
  std::string k = Key(dir);
  auto it = nodes_.find(k);
  if (it == nodes_.end() || !it->second.IsDir) return false;
  // A folder with any node directly below it is not removed.
  for (const auto& [key, node] : nodes_)
    if (key != k && ParentKey(key) == k) return false;
  Changing();
  nodes_.erase(it);
  return true;
}

bool TMemFileSystem::RemoveFile(const std::string& fileName) {
  auto it = nodes_.find(Key(fileName));
  if (it == nodes_.end() || it->second.IsDir) return false;
  Changing();
  nodes_.erase(it);
  return true;
}

bool TMemFileSystem::RenameFile(const std::string& from, const std::string& to) {
  std::string kf = Key(from), kt = Key(to);
  auto src = nodes_.find(kf);
  if (src == nodes_.end() || src->second.IsDir || !ParentExists(kt)) return false;
  auto dst = nodes_.find(kt);
  if (dst != nodes_.end() && dst->second.IsDir) return false;
  // A rename that changes only case, such as "a.txt" to "A.TXT", gives the same key and succeeds
  // without renaming anything.
  if (kf == kt) return true;
  Changing();
  // The copy shares the buffer, so handles on the old name keep seeing the file; an existing
  // target file is replaced.
  TNode n = src->second;
  n.Name = setup_path::Normalize(to);
  nodes_.erase(src);
  nodes_[kt] = std::move(n);
  return true;
}

std::string TMemFileSystem::ExpandFileName(const std::string& fileName) { return setup_path::Normalize(fileName); }

void TMemFileSystem::PutFile(const std::string& fileName, std::vector<uint8_t> data) {
  // Make the folders first, root downwards.
  std::vector<std::string> missing;
  std::string dir = ExtractParentDir(setup_path::Normalize(fileName));
  // Walks upward collecting missing folders until one exists or the path stops shrinking, then
  // makes them top first; a folder that cannot be made makes Create raise.
  while (!DirectoryExists(dir)) {
    missing.push_back(dir);
    std::string up = ExtractParentDir(dir);
    if (up == dir) break;
    dir = up;
  }
  for (auto i = missing.rbegin(); i != missing.rend(); ++i) CreateDir(*i);
  auto f = Create(fileName);
  f->Write(data.data(), data.size());
}

void TMemFileSystem::PutFile(const std::string& fileName, const std::string& text) {
  PutFile(fileName, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> TMemFileSystem::FileBytes(const std::string& fileName) {
  auto it = nodes_.find(Key(fileName));
  if (it == nodes_.end() || it->second.IsDir) return {};
  return *it->second.Data;
}

std::string TMemFileSystem::FileText(const std::string& fileName) {
  auto b = FileBytes(fileName);
  return std::string(b.begin(), b.end());
}

std::vector<std::string> TMemFileSystem::List() {
  std::vector<std::string> r;
  // In key order, so names come out sorted without case; folders end with "\".
  for (const auto& [key, node] : nodes_) r.push_back(node.IsDir ? node.Name + (node.Name.ends_with("\\") ? "" : "\\") : node.Name);
  return r;
}

// Matched by key, so case does not matter; only that exact folder is denied.
void TMemFileSystem::DenyFolder(const std::string& dir) { denied_.push_back(Key(dir)); }
