/*
 * Writes setup files. TInstallBundle creates the file and appends each added source, raw or
 * through TDeflater as one level-9 zlib stream, recording a TFileData for it. On Finish, or in the
 * destructor, it appends the encoded directory, the entry count and the signature. Before anything
 * is written, each target is checked to lie under the program folder and to convert exactly to the
 * code page. ForceFolderPath and CheckSetupFileName are the folder and name helpers the
 * constructor runs first.
 */
#include "core/setup/SetupUtils.h"

#include <zlib.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/setup/SetupTexts.h"

namespace {
// Chunk size for reading sources and for zlib's output buffer alike.
constexpr size_t kBufferSize = 65536;
// Offsets and sizes are stored as int32_t, so a position or length above this is refused.
constexpr int64_t kMaxInt32 = std::numeric_limits<int32_t>::max();

// One zlib stream at level 9 writing into the setup file.
class TDeflater {
public:
  // open_ is set only after deflateInit succeeds, so the destructor calls deflateEnd only on an
  // initialised stream.
  explicit TDeflater(TFileCursor& out) : out_(out), buf_(kBufferSize) {
    if (deflateInit(&z_, 9) != Z_OK) throw Exception("Compression error");
    open_ = true;
  }
  ~TDeflater() {
    if (open_) deflateEnd(&z_);
  }
  TDeflater(const TDeflater&) = delete;
  TDeflater& operator=(const TDeflater&) = delete;
  void Write(const uint8_t* data, size_t n) { Run(data, n, Z_NO_FLUSH); }
  void Finish() { Run(nullptr, 0, Z_FINISH); }

private:
  // Feeds data to deflate and drains the buffer into out_ until zlib needs nothing more. With
  // Z_NO_FLUSH that happens when all input is consumed and the buffer was not filled, since a full
  // buffer may mean more output is pending. With Z_FINISH only Z_STREAM_END ends the loop.
  void Run(const uint8_t* data, size_t n, int flush) {
    // zlib's next_in is a non-const pointer, but deflate only reads through it.
    z_.next_in = const_cast<Bytef*>(data);
    z_.avail_in = static_cast<uInt>(n);
    for (;;) {
      z_.next_out = buf_.data();
      z_.avail_out = static_cast<uInt>(buf_.size());
      int rc = deflate(&z_, flush);
      if (rc == Z_STREAM_ERROR) throw Exception("Compression error");
      size_t have = buf_.size() - z_.avail_out;
      if (have) out_.Write(buf_.data(), have);
      if (flush == Z_FINISH ? rc == Z_STREAM_END : z_.avail_in == 0 && z_.avail_out != 0) break;
    }
  }
  TFileCursor& out_;
  std::vector<uint8_t> buf_;
  z_stream z_{};
  bool open_ = false;
};
}  // namespace

// Recurses to the topmost missing ancestor first and creates each level on the way back; recursion
// stops when ExtractParentDir returns the same string.
void ForceFolderPath(IFileTree& fs, const std::string& dir) {
  if (dir.empty() || fs.DirectoryExists(dir)) return;
  std::string parent = ExtractParentDir(dir);
  if (parent != dir) ForceFolderPath(fs, parent);
  fs.CreateDir(dir);
}

void CheckSetupFileName(const std::string& fileName) {
  using setup_text::FormatPath;
  if (windows_path::FileDrive(fileName).empty())
    throw EInstallException(FormatPath(setup_text::kUnknownDrive, fileName));
  if (ExtractFileName(fileName).empty())
    throw EInstallException(FormatPath(setup_text::kEmptyFileName, fileName));
  if (windows_path::FileExt(fileName).empty())
    throw EInstallException(FormatPath(setup_text::kEmptyExtension, fileName));
}

TInstallBundle::TInstallBundle(IFileTree& fs, const std::string& fileName,
                               const std::string& appDir)
    : fs_(fs), appDir_(appDir) {
  // The name is checked before any folder is made or file created, so a bad name leaves the disk
  // untouched.
  CheckSetupFileName(fileName);
  std::string folder = ExtractFilePath(fileName);
  if (!fs_.DirectoryExists(folder)) ForceFolderPath(fs_, folder);
  stream_ = CreateToWrite(fs_, fileName);
}

TInstallBundle::~TInstallBundle() {
  try {
    Finish();
  } catch (...) {
    // Nothing can report it here; Finish is the way to hear of it.
  }
}

bool TInstallBundle::AddFile(const std::string& source, const std::string& target, bool compress) {
  TFileData record = EmptyFileData();
  record.Compressed = compress ? 1 : 0;
  // Both the program folder and the target are expanded, so IsInside compares the two in the same
  // form.
  std::string app = fs_.ExpandFileName(appDir_);
  std::string fullTarget = fs_.ExpandFileName(appDir_ + target);
  std::string folder = ExtractFilePath(fullTarget);
  if (!windows_path::IsInside(folder, app)) {
    lastError_ = setup_text::FormatPath(setup_text::kTargetOutside, target);
    return false;
  }
  // A setup file names its entries in the code page.
  bool nameExact = false, pathExact = false;
  const std::string name = Utf8ToCodePage(ExtractFileName(fullTarget), &nameExact);
  const std::string path =
      Utf8ToCodePage(".\\" + folder.substr(std::min(app.size(), folder.size())), &pathExact);
  if (!nameExact || !pathExact) {
    lastError_ = setup_text::FormatPath(setup_text::kTargetName, target);
    return false;
  }
  SetFileDataName(record, name);
  SetFileDataPath(record, path);
  std::string fullSource = fs_.ExpandFileName(appDir_ + source);
  // StoreFile fills in Offset and Size; the record is pushed only after its bytes are stored, so
  // entries_ never lists an entry that failed.
  if (!StoreFile(fullSource, record)) return false;
  entries_.push_back(record);
  return true;
}

bool TInstallBundle::StoreFile(const std::string& fullSource, TFileData& record) {
  if (!stream_) {
    lastError_ = "The setup file is already closed";
    return false;
  }
  if (!fs_.FileExists(fullSource)) {
    lastError_ = setup_text::FormatPath(setup_text::kFileNotFound, fullSource);
    return false;
  }
  try {
    // Each entry starts at the current end of the file, so offsets rise in the order files are
    // added.
    int64_t offset = stream_->Size();
    stream_->Seek(offset);
    auto in = OpenToRead(fs_, fullSource);
    int64_t size = in->Size();
    // Checked before any byte is written, so a file that is too large adds nothing.
    if (offset > kMaxInt32 || size > kMaxInt32) {
      lastError_ = setup_text::FormatPath(setup_text::kFileTooLarge, fullSource);
      return false;
    }
    record.Offset = static_cast<int32_t>(offset);
    record.Size = static_cast<int32_t>(size);
    std::unique_ptr<TDeflater> deflater;
    if (record.Compressed) deflater = std::make_unique<TDeflater>(*stream_);
    std::vector<uint8_t> buf(kBufferSize);
    int64_t remaining = size;
    while (remaining > 0) {
      size_t want = static_cast<size_t>(std::min<int64_t>(remaining, kBufferSize));
      size_t got = in->Read(buf.data(), want);
      // Zero bytes read means the source ended early; without this check the loop would never end.
      if (got == 0) {
        lastError_ = setup_text::FormatPath(setup_text::kFileShrank, fullSource);
        return false;
      }
      if (deflater)
        deflater->Write(buf.data(), got);
      else
        stream_->Write(buf.data(), got);
      remaining -= static_cast<int64_t>(got);
    }
    // Size keeps the source length even when compressed; the compressed byte count is not
    // recorded.
    if (deflater) deflater->Finish();
    return true;
  } catch (const std::exception& e) {
    lastError_ = e.what();
    return false;
  }
}

void TInstallBundle::WriteDirectory(TFileCursor& out) {
  // One buffer holds every record followed by the count and signature, written in a single call;
  // e.g. 3 entries make 3*137+8 = 419 bytes.
  std::vector<uint8_t> tail(entries_.size() * kFileDataSize + kBundleTailSize);
  uint8_t* p = tail.data();
  for (const TFileData& d : entries_) {
    EncodeFileData(d, p);
    p += kFileDataSize;
  }
  PutInt32LE(p, static_cast<uint32_t>(entries_.size()));
  PutInt32LE(p + 4, signature_);
  // The cursor may not be at the end, so it seeks there before appending.
  out.Seek(out.Size());
  out.Write(tail.data(), tail.size());
}

void TInstallBundle::Finish() {
  if (!stream_) return;
  // Taken out first, so a tail that failed is not written again by the destructor.
  std::unique_ptr<TFileCursor> out = std::move(stream_);
  WriteDirectory(*out);
  out->Close();
}
