/*
 * Writes and reads the brain exchange format. TExchangeWriter collects records built by
 * AppendExchangeRecord in a memory buffer that starts with the signature. It writes that buffer at
 * its running offset when the buffer passes a threshold, on Close, or from the destructor.
 * TExchangeReader checks the signature in its constructor; each Next then reads a length word and
 * that many bytes through ReadSome and splits the body into three texts. Stream errors on both
 * sides come back out as export or import exceptions.
 */
#include "core/store/BrainExchange.h"

#include <algorithm>

#include "core/base/CodePage.h"
#include "core/db/ByteIO.h"
#include "core/store/IDataStore.h"

namespace {
constexpr size_t kChunk = 1 << 20;  // a record's bytes are read in pieces of at most this
constexpr size_t kWriteBuffer = 1 << 16;

// Little-endian: 0x01020304 is appended as the bytes 04 03 02 01, and GetU32 reads them back in
// that order.
void PutU32(std::string& out, uint32_t v) {
  char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
               static_cast<char>(v >> 24)};
  out.append(b, 4);
}

uint32_t GetU32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
}  // namespace

void AppendExchangeRecord(std::string& out, std::string_view question, std::string_view answer,
                          std::string_view url) {
  // N counts the three texts and their three 4-byte length words but not its own word. Texts of 2,
  // 2 and 0 bytes give N = 16, and 20 bytes are appended.
  uint64_t n = uint64_t(question.size()) + answer.size() + url.size() + 12;
  if (n > UINT32_MAX)
    throw EDataExportException("The pair is too large for a brain file: " +
                               std::string(question.substr(0, 64)));
  PutU32(out, static_cast<uint32_t>(n));
  for (std::string_view t : {question, answer, url}) {
    PutU32(out, static_cast<uint32_t>(t.size()));
    out.append(t);
  }
}

TExchangeWriter::TExchangeWriter(const std::string& fileName, std::shared_ptr<IFileSystem> fs)
    : fileName_(fileName) {
  try {
    file_ = CreateNewFile(*fs, fileName);
  } catch (const EStreamError& e) {
    throw EDataExportException(e.what());
  }
  // The signature only enters the buffer here; nothing reaches the file until the first Flush.
  PutU32(buffer_, BrainExportSignature);
}

TExchangeWriter::~TExchangeWriter() {
  if (!file_) return;
  // After a failure elsewhere the file keeps what was written so far.
  try {
    Flush();
  } catch (...) {
  }
}

void TExchangeWriter::Write(std::string_view question, std::string_view answer,
                            std::string_view url) {
  AppendExchangeRecord(buffer_, question, answer, url);
  // A record larger than 64 KiB is still buffered whole and written by one WriteAt call.
  if (buffer_.size() >= kWriteBuffer) Flush();
}

void TExchangeWriter::Flush() {
  if (buffer_.empty() || !file_) return;
  try {
    file_->WriteAt(written_, buffer_.data(), buffer_.size());
  } catch (const EStreamError& e) {
    throw EDataExportException("Cannot write file \"" + fileName_ + "\". " + e.what());
  }
  written_ += static_cast<int64_t>(buffer_.size());
  buffer_.clear();
}

void TExchangeWriter::Close() {
  if (!file_) return;
  // If Flush throws, file_ stays set, so the destructor tries the write once more and discards
  // that failure.
  Flush();
  file_.reset();
}

TExchangeReader::TExchangeReader(const std::string& fileName, std::shared_ptr<IFileSystem> fs)
    : fileName_(fileName) {
  if (!fs->FileExists(fileName))
    throw EDataImportException("File \"" + PathInText(fileName) + "\" does not exists");
  try {
    file_ = fs->OpenFile(fileName, TFileMode::Read);
    reader_ = std::make_unique<TStreamReader>(*file_, 0);
  } catch (const EStreamError& e) {
    throw EDataImportException(e.what());
  }
  // The file is a member: it closes when this throws.
  char sig[4];
  if (ReadSome(sig, 4) != 4 || GetU32(sig) != BrainExportSignature)
    throw EDataImportException("Invalid file signature");
}

TExchangeReader::~TExchangeReader() = default;

size_t TExchangeReader::ReadSome(char* dest, size_t n) {
  try {
    // Clamped to what the stream has left, so a short file yields a short count rather than a read
    // error.
    const size_t k =
        static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(n), reader_->Remaining()));
    reader_->Read(dest, k, "record");
    return k;
  } catch (const EStreamError& e) {
    throw EDataImportException("Cannot read file \"" + fileName_ + "\". " + e.what());
  }
}

bool TExchangeReader::Next(TExchangePair& pair) {
  ++record_;
  const uint64_t start = static_cast<uint64_t>(reader_->Position());
  auto fail = [&](const char* what) {
    return EDataImportException("Brain file record " + std::to_string(record_) + " at offset " +
                                std::to_string(start) + " " + what);
  };
  char word[4];
  size_t got = ReadSome(word, 4);
  if (got == 0) return false;
  if (got < 4) throw fail("is cut short");
  const uint32_t n = GetU32(word);
  // Both a clean end of file and a zero length word end the walk; record_ has already been
  // advanced for them.
  if (n == 0) return false;

  // Grow the buffer only by what the file actually delivered.
  std::string& body = body_;
  body.clear();
  // Each step grows the body by at most 1 MiB and must be filled before the next step starts. A
  // forged N of 4 GiB in a file holding 10 more bytes allocates 1 MiB and fails on that first
  // short read.
  while (body.size() < n) {
    size_t want = n - body.size() < kChunk ? n - body.size() : kChunk;
    size_t old = body.size();
    body.resize(old + want);
    size_t read = ReadSome(body.data() + old, want);
    if (read < want) throw fail("is cut short");
  }

  size_t pos = 0;
  std::string* texts[] = {&pair.Question, &pair.Answer, &pair.URL};
  for (std::string* t : texts) {
    // Every length word, and the text it announces, must fit inside N. An N below 12, or a length
    // reaching past the body's end, raises instead of reading beyond the body.
    if (n - pos < 4) throw fail("is malformed: its texts do not fit into it");
    uint32_t len = GetU32(body.data() + pos);
    pos += 4;
    if (len > n - pos) throw fail("is malformed: its texts do not fit into it");
    t->assign(body.data() + pos, len);
    pos += len;
  }
  return true;  // bytes left behind the third text are skipped
}
