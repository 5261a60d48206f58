/*
 * Gives sequential reads and writes over a positional IFileStream by keeping a current position.
 * Each call hands pos_ to the stream's positional call and then moves pos_ on by the bytes
 * handled. Stream failures are caught and raised again as plain Exception carrying only the
 * system's reason. The open helpers choose the file mode, and the append helper seeks to the
 * current size so that writes land behind the existing bytes.
 */
#include "core/files/FileCursor.h"

#include <string>

namespace {

// The stream's text less its "Stream read error: " or "Stream write error: ".
[[noreturn]] void Reraise(const EStreamError& e) {
  std::string why = e.what();
  const size_t colon = why.find(": ");
  // The prefix is cut only when the text starts with "Stream " and contains ": ". For example,
  // "Stream write error: There is not enough space on the disk" becomes "There is not enough space
  // on the disk", while any other text passes through whole.
  if (why.rfind("Stream ", 0) == 0 && colon != std::string::npos) why.erase(0, colon + 2);
  throw Exception(why);
}

}  // namespace

int64_t TFileCursor::Size() {
  try {
    return stream_->Size();
  } catch (const EStreamError& e) {
    Reraise(e);
  }
}

void TFileCursor::Seek(int64_t position) {
  // Only negative positions are refused; a position past the end is kept, and a read there returns
  // 0.
  if (position < 0)
    throw Exception(
        "An attempt was made to move the file pointer before the beginning of the file");
  pos_ = position;
}

size_t TFileCursor::Read(void* buffer, size_t count) {
  try {
    const size_t got = stream_->ReadAt(pos_, buffer, count);
    // Moves on by what was actually read, so a short read at the end leaves the cursor at the end.
    pos_ += static_cast<int64_t>(got);
    return got;
  } catch (const EStreamError& e) {
    Reraise(e);
  }
}

void TFileCursor::Write(const void* buffer, size_t count) {
  try {
    stream_->WriteAt(pos_, buffer, count);
    // WriteAt writes every byte or raises, so moving on by the full count is exact.
    pos_ += static_cast<int64_t>(count);
  } catch (const EStreamError& e) {
    Reraise(e);
  }
}

void TFileCursor::Close() {
  try {
    stream_->Close();
  } catch (const EStreamError& e) {
    Reraise(e);
  }
}

std::unique_ptr<TFileCursor> OpenToRead(IFileSystem& fs, const std::string& name) {
  return std::make_unique<TFileCursor>(fs.OpenFile(name, TFileMode::Read));
}

std::unique_ptr<TFileCursor> CreateToWrite(IFileSystem& fs, const std::string& name) {
  return std::make_unique<TFileCursor>(CreateNewFile(fs, name));
}

std::unique_ptr<TFileCursor> OpenToAppend(IFileSystem& fs, const std::string& name) {
  auto f = std::make_unique<TFileCursor>(fs.OpenFile(name, TFileMode::Append));
  // Without this seek pos_ would stay at 0 and the first write would overwrite the file's start.
  f->Seek(f->Size());
  return f;
}
