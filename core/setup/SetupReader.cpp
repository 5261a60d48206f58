#include "core/setup/SetupReader.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include "core/files/NullStream.h"
#include "core/setup/PeChecksum.h"
#include "core/setup/SetupTexts.h"
#include "core/setup/SetupUtils.h"

namespace {
constexpr size_t kBufferSize = 65536;
// The shortest complete zlib stream: header, an empty final block, the checksum.
constexpr int64_t kMinZlibStream = 8;

void ReadExact(TFileCursor& f, int64_t pos, uint8_t* buf, size_t n) {
  f.Seek(pos);
  size_t done = 0;
  while (done < n) {
    size_t got = f.Read(buf + done, n - done);
    if (got == 0) throw EInstallException(setup_text::kCorrupted);
    done += got;
  }
}

[[noreturn]] void Damaged(const TFileData& e) {
  throw EInstallException(
      setup_text::Format(setup_text::kEntryDamaged, VisibleEntryName(FileDataName(e))));
}

[[noreturn]] void Refused(const char* text, const TFileData& e) {
  throw EInstallException(
      setup_text::Format(text, VisibleEntryName(FileDataPath(e) + FileDataName(e))));
}

// A short string as the writer leaves it: its length within the field, zeros behind it.
bool WellFormed(uint8_t length, const char (&text)[63]) {
  if (length > sizeof text) return false;
  return std::all_of(text + length, text + sizeof text, [](char c) { return c == 0; });
}

// One name of an entry's folder or file that would take the entry out of the target
// folder, or to a device or a stream: ".", "..", delimiters, colons, device names.
bool Escapes(std::string_view part) {
  return part == "." || part == ".." || part.find_first_of("\\/:") != std::string_view::npos ||
         windows_path::IsDeviceName(part);
}

// Which text refuses the entry's name and folder, or null when they can be installed:
// the unsafe-entry text for one that would leave the target folder, the bad-name text
// for letters Windows does not allow in a name, the damaged text for a folder not
// written as a setup file writes it (".\" and names each followed by "\").
const char* NameFault(std::string_view name, std::string_view path) {
  if (name.empty() || Escapes(name)) return setup_text::kUnsafeEntry;
  if (!windows_path::FileDrive(path).empty() || path.starts_with('\\') || path.starts_with('/'))
    return setup_text::kUnsafeEntry;
  std::vector<std::string_view> parts;
  for (size_t i = 0; i <= path.size();) {
    size_t j = path.find_first_of("\\/", i);
    if (j == std::string_view::npos) j = path.size();
    parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  // The leading "." and the empty name behind the last delimiter are the form's own.
  for (size_t i = 0; i < parts.size(); ++i)
    if (!(i == 0 && parts[i] == ".") && Escapes(parts[i])) return setup_text::kUnsafeEntry;
  if (!path.empty() && !windows_path::IsRelativeFolder(path)) {
    for (size_t i = 1; i + 1 < parts.size(); ++i)
      if (!parts[i].empty() && !windows_path::IsPlainName(parts[i]))
        return setup_text::kEntryBadName;
    return setup_text::kEntryDamaged;
  }
  if (!windows_path::IsPlainName(name)) return setup_text::kEntryBadName;
  return nullptr;
}

// Where an entry followed by one at next must end for the two to meet: a raw entry after
// Size bytes; a compressed one at next itself when its shortest stream fits before it
// (its real end is recorded nowhere), else after that shortest stream.
int64_t ExactEnd(const TFileData& e, int64_t next) {
  if (!(e.Compressed & 1)) return static_cast<int64_t>(e.Offset) + e.Size;
  return std::max<int64_t>(next, static_cast<int64_t>(e.Offset) + kMinZlibStream);
}

class TInflater {
public:
  TInflater() {
    if (inflateInit(&z_) != Z_OK) throw EInstallException("Decompression error");
  }
  ~TInflater() { inflateEnd(&z_); }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;
  z_stream z_{};
};
}  // namespace

void ReadSetupSignature(TFileCursor& file) {
  int64_t size = file.Size();
  if (size < 4) throw EInstallException(setup_text::kCorrupted);
  uint8_t sig[4];
  ReadExact(file, size - 4, sig, 4);
  if (GetInt32LE(sig) != BundleSignature) throw EInstallException(setup_text::kCorrupted);
}

void CheckSetupEntry(const TFileData& e, int64_t dataEnd) {
  int64_t offset = e.Offset, size = e.Size;
  bool compressed = e.Compressed & 1;
  if (offset < 0 || size < 0 || offset > dataEnd) Damaged(e);
  if (!compressed && offset + size > dataEnd) Damaged(e);
  if (compressed && dataEnd - offset < kMinZlibStream) Damaged(e);
  // The writer clears a record before it fills it: anything else there is damage.
  if (e.Compressed > 1 || !WellFormed(e.NameLength, e.Name) || !WellFormed(e.PathLength, e.Path))
    Damaged(e);
  if (const char* fault = NameFault(FileDataName(e), FileDataPath(e))) Refused(fault, e);
}

std::string VisibleEntryName(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 32) {
      r += ch;
    } else {
      r += '<';
      r += kHex[c >> 4];
      r += kHex[c & 15];
      r += '>';
    }
  }
  return r;
}

int64_t SetupEntryEnd(const TSetupDirectory& dir, size_t index) {
  return index + 1 < dir.Entries.size() ? dir.Entries[index + 1].Offset : dir.DataEnd;
}

TSetupDirectory ReadSetupDirectory(TFileCursor& file) {
  int64_t size = file.Size();
  if (size < static_cast<int64_t>(kBundleTailSize)) throw EInstallException(setup_text::kCorrupted);
  uint8_t countBytes[4];
  ReadExact(file, size - 8, countBytes, 4);
  int32_t count = static_cast<int32_t>(GetInt32LE(countBytes));
  if (count < 0 || count > kMaxSetupEntries) throw EInstallException(setup_text::kBadCount);
  int64_t dirBytes = static_cast<int64_t>(count) * static_cast<int64_t>(kFileDataSize);
  TSetupDirectory dir;
  dir.DataEnd = size - static_cast<int64_t>(kBundleTailSize) - dirBytes;
  if (dir.DataEnd < 0) throw EInstallException(setup_text::kCorrupted);
  std::vector<uint8_t> records(static_cast<size_t>(dirBytes));
  if (!records.empty()) ReadExact(file, dir.DataEnd, records.data(), records.size());
  dir.Entries.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    TFileData d = DecodeFileData(records.data() + static_cast<size_t>(i) * kFileDataSize);
    CheckSetupEntry(d, dir.DataEnd);
    // The stub comes first, raw, from the file's first byte; every further entry begins
    // where the one before it ends (the end of a stream is checked as it is inflated).
    // One that starts inside the previous would let a small file claim its bytes many
    // times over; bytes between them no entry describes.
    if (dir.Entries.empty() ? d.Offset != 0 || (d.Compressed & 1)
                            : d.Offset != ExactEnd(dir.Entries.back(), d.Offset))
      Damaged(d);
    dir.Entries.push_back(d);
  }
  // The last entry ends where the directory begins; nothing lies before the directory
  // that no entry holds.
  if (dir.Entries.empty() ? dir.DataEnd != 0
                          : ExactEnd(dir.Entries.back(), dir.DataEnd) != dir.DataEnd)
    throw EInstallException(
        dir.Entries.empty()
            ? setup_text::kCorrupted
            : setup_text::Format(setup_text::kEntryDamaged,
                                 VisibleEntryName(FileDataName(dir.Entries.back()))));
  return dir;
}

void CopySetupEntry(TFileCursor& in, const TFileData& e, int64_t dataEnd, TFileCursor& out) {
  CheckSetupEntry(e, dataEnd);
  in.Seek(e.Offset);
  int64_t remaining = e.Size;
  std::vector<uint8_t> outBuf(kBufferSize);
  if (!(e.Compressed & 1)) {
    // Raw bytes carry no checksum of the format's; a program (the stub) carries its own.
    TPeChecksum sum;
    while (remaining > 0) {
      size_t got =
          in.Read(outBuf.data(), static_cast<size_t>(std::min<int64_t>(remaining, kBufferSize)));
      if (got == 0) Damaged(e);
      sum.Add(outBuf.data(), got);
      out.Write(outBuf.data(), got);
      remaining -= static_cast<int64_t>(got);
    }
    if (auto stored = sum.Stored(); stored && *stored != sum.Computed()) Damaged(e);
    return;
  }
  std::vector<uint8_t> inBuf(kBufferSize);
  int64_t inputLeft = dataEnd - e.Offset;
  TInflater inf;
  z_stream& z = inf.z_;
  auto refill = [&] {
    if (z.avail_in || inputLeft == 0) return;
    size_t got =
        in.Read(inBuf.data(), static_cast<size_t>(std::min<int64_t>(inputLeft, kBufferSize)));
    if (got == 0) Damaged(e);
    inputLeft -= static_cast<int64_t>(got);
    z.next_in = inBuf.data();
    z.avail_in = static_cast<uInt>(got);
  };
  // No input left and inflate can make no progress: the stream was cut short.
  auto stalled = [&](int rc, size_t produced) {
    return rc == Z_BUF_ERROR && produced == 0 && z.avail_in == 0;
  };
  bool ended = false;
  while (remaining > 0) {
    refill();
    z.next_out = outBuf.data();
    z.avail_out = static_cast<uInt>(std::min<int64_t>(remaining, kBufferSize));
    int rc = inflate(&z, Z_NO_FLUSH);
    size_t produced = static_cast<size_t>(z.next_out - outBuf.data());
    if ((rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) || stalled(rc, produced))
      Damaged(e);
    if (produced) out.Write(outBuf.data(), produced);
    remaining -= static_cast<int64_t>(produced);
    if (rc == Z_STREAM_END) {
      if (remaining > 0) Damaged(e);
      ended = true;
    }
  }
  // Size bytes are out; the stream must end here and its checksum must hold.
  while (!ended) {
    uint8_t extra;
    refill();
    z.next_out = &extra;
    z.avail_out = 1;
    int rc = inflate(&z, Z_NO_FLUSH);
    if (z.avail_out == 0 || (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) ||
        stalled(rc, 0))
      Damaged(e);
    ended = rc == Z_STREAM_END;
  }
  // The stream fills its place: the next entry, or the directory, begins right behind it.
  if (z.avail_in != 0 || inputLeft != 0) Damaged(e);
}

void VerifySetupEntry(TFileCursor& in, const TFileData& entry, int64_t dataEnd) {
  TFileCursor sink(std::make_unique<TNullStream>());
  CopySetupEntry(in, entry, dataEnd, sink);
}
