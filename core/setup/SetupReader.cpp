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

// Where an entry's data ends at the least: a raw entry after Size bytes, a compressed one
// after the shortest zlib stream (its real length is recorded nowhere).
int64_t LeastEnd(const TFileData& e) {
  return static_cast<int64_t>(e.Offset) +
         ((e.Compressed & 1) ? kMinZlibStream : static_cast<int64_t>(e.Size));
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
  if (offset < 0 || size < 0 || offset > dataEnd) throw EInstallException(setup_text::kCorrupted);
  if (!compressed && offset + size > dataEnd) throw EInstallException(setup_text::kCorrupted);
  if (compressed && dataEnd - offset < kMinZlibStream)
    throw EInstallException(setup_text::kCorrupted);
  std::string name = FileDataName(e), path = FileDataPath(e);
  if (!windows_path::IsPlainName(name) || !windows_path::IsRelativeFolder(path))
    throw EInstallException(
        setup_text::Format(setup_text::kUnsafeEntry, VisibleEntryName(path + name)));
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
    // Entries lie one behind the other in the order of the directory; one that starts
    // inside the previous would let a small file claim its bytes many times over.
    if (!dir.Entries.empty() && d.Offset < LeastEnd(dir.Entries.back()))
      throw EInstallException(setup_text::kCorrupted);
    dir.Entries.push_back(d);
  }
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
}

void VerifySetupEntry(TFileCursor& in, const TFileData& entry, int64_t dataEnd) {
  TFileCursor sink(std::make_unique<TNullStream>());
  CopySetupEntry(in, entry, dataEnd, sink);
}
