/*
 * Locates the seven entries an installation needs in a setup directory, and checks a brain's
 * content against the character entry. FindInstallationEntries matches each entry's folder and
 * name against a fixed table of kinds and records where each kind sits. VerifyBrainNamesCharacter
 * inflates the brain into a stream that only searches for the row ProfileRowBytes builds, so the
 * brain's bytes are never kept.
 */
#include "core/setup/SetupEntries.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/base/CRC32.h"
#include "core/character/CharacterName.h"
#include "core/files/WindowsPaths.h"
#include "core/setup/SetupTexts.h"
#include "core/setup/SetupUtils.h"

namespace {
constexpr char kProgramFolder[] = ".\\";
constexpr char kDataFolder[] = ".\\data\\";

// Shared raise for an entry whose name or place does not fit; control characters in its name are
// shown as <XX>.
[[noreturn]] void Damaged(const TFileData& e) {
  throw EInstallException(
      setup_text::Format(setup_text::kEntryDamaged, VisibleEntryName(FileDataName(e))));
}

// The name's ASCII capitals are lowered but ext is compared as given, so ext must be lower case; a
// name no longer than ext, such as ".db" itself, never matches.
bool EndsWithNoCase(std::string_view name, std::string_view ext) {
  if (name.size() <= ext.size()) return false;
  name = name.substr(name.size() - ext.size());
  return std::equal(name.begin(), name.end(), ext.begin(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

// Takes the bytes written to it in order and tells whether pattern was among them.
class TFindingStream : public IFileStream {
public:
  explicit TFindingStream(std::string pattern) : pattern_(std::move(pattern)) {}
  size_t ReadAt(int64_t, void*, size_t) override { return 0; }
  // Position is ignored for matching, so writes must come in order. window_ keeps the last
  // pattern.size() - 1 bytes, so a pattern split across two writes is still found; for a 5-byte
  // pattern, 4 bytes carry over.
  void WriteAt(int64_t pos, const void* data, size_t n) override {
    size_ = std::max(size_, pos + static_cast<int64_t>(n));
    if (found_ || pattern_.empty()) return;
    // What came before that could begin the pattern, then these bytes.
    window_.append(static_cast<const char*>(data), n);
    found_ = window_.find(pattern_) != std::string::npos;
    if (window_.size() >= pattern_.size()) window_.erase(0, window_.size() - (pattern_.size() - 1));
  }
  int64_t Size() override { return size_; }
  void SetSize(int64_t size) override { size_ = size; }
  bool Found() const { return found_; }

private:
  std::string pattern_, window_;
  int64_t size_ = 0;
  bool found_ = false;
};
}  // namespace

TInstallationEntries FindInstallationEntries(const TSetupDirectory& dir) {
  struct TKind {
    const char* Folder;
    std::function<bool(const std::string&)> Names;
    std::optional<size_t> At;
  } kinds[] = {
      {kProgramFolder, [](const std::string& n) { return n == "uninstall.exe"; }, {}},
      {kProgramFolder, [](const std::string& n) { return n == "agent.exe"; }, {}},
      {kProgramFolder, [](const std::string& n) { return n == "bridge.ocx"; }, {}},
      {kDataFolder, [](const std::string& n) { return IsPlainCharacterFileName(n); }, {}},
      {kDataFolder, [](const std::string& n) { return n == "agent.dic"; }, {}},
      {kDataFolder,
       [](const std::string& n) {
         return windows_path::IsPlainName(n) && EndsWithNoCase(n, ".db");
       },
       {}},
      {kDataFolder, [](const std::string& n) { return n == "script.htm"; }, {}},
  };
  for (size_t i = 0; i < dir.Entries.size(); ++i) {
    const TFileData& e = dir.Entries[i];
    const std::string name = FileDataName(e), folder = FileDataPath(e);
    TKind* kind = nullptr;
    for (TKind& k : kinds)
      if (folder == k.Folder && k.Names(name)) kind = &k;
    // The stub is the program the setup file runs as: the first entry and no other.
    if (!kind || kind->At || (i == 0) != (kind == &kinds[0])) Damaged(e);
    kind->At = i;
  }
  // A kind with no entry means the setup file lacks a part the installation needs.
  for (const TKind& k : kinds)
    if (!k.At) throw EInstallException(setup_text::kCorrupted);
  return {*kinds[0].At, *kinds[1].At, *kinds[2].At, *kinds[3].At,
          *kinds[4].At, *kinds[5].At, *kinds[6].At};
}

std::string ProfileRowBytes(const std::string& name, const std::string& value) {
  std::string bytes(8, '\0');
  // The id is the name's CRC32, lowest byte first; then each text's length as 4 little-endian
  // bytes, then its bytes. For "CharacterFileName" (17 letters) and "a.acs" the row is 8 + 4 + 17
  // + 4 + 5 = 38 bytes.
  uint64_t id = static_cast<uint64_t>(CalcCRC32(name));
  for (int i = 0; i < 8; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(id >> (8 * i));
  for (const std::string* text : {&name, &value}) {
    uint8_t length[4];
    PutInt32LE(length, static_cast<uint32_t>(text->size()));
    bytes.append(reinterpret_cast<const char*>(length), 4);
    bytes += *text;
  }
  return bytes;
}

void VerifyBrainNamesCharacter(TFileCursor& in, const TFileData& brain, int64_t dataEnd,
                               const TFileData& character) {
  // The sink takes ownership of the finder, so the reference is taken before the move and stays
  // valid while sink lives. CopySetupEntry raises for a damaged brain before the search result is
  // looked at.
  auto finder = std::make_unique<TFindingStream>(
      ProfileRowBytes("CharacterFileName", FileDataName(character)));
  TFindingStream& found = *finder;
  TFileCursor sink(std::move(finder));
  CopySetupEntry(in, brain, dataEnd, sink);
  if (!found.Found()) Damaged(character);
}
