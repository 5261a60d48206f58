#include "core/files/MappedStream.h"

#include <algorithm>
#include <cstring>

void TMappedStream::WriteAt(int64_t pos, const void* buffer, size_t n) {
  if (uint8_t* at = WriteView(pos, n)) {
    std::memcpy(at, buffer, n);
    return;
  }
  file_->WriteAt(pos, buffer, n);
  // The file now reaches at least this far, and a view with room shows it.
  const uint64_t last = uint64_t(pos) + n;
  if (last > known_) known_ = last;
  if (last > valid_ && last <= viewLength_) valid_ = last;
}

int64_t TMappedStream::Size() {
  const int64_t size = file_->Size();
  known_ = uint64_t(size);
  return size;
}

void TMappedStream::SetSize(int64_t size) {
  Unmap();  // a file cut under a view is fatal to touch (POSIX) or refused (Windows)
  known_ = 0;
  file_->SetSize(size);
  known_ = uint64_t(size);
}

const uint8_t* TMappedStream::View(int64_t pos, size_t n) {
  if (pos < 0) return nullptr;
  const uint64_t end = uint64_t(pos) + n;
  if (end > valid_ && !Reach(end)) return nullptr;
  return view_ + pos;
}

uint8_t* TMappedStream::WriteView(int64_t pos, size_t n) {
  if (!writable_ || pos < 0 || !n) return nullptr;
  const uint64_t last = uint64_t(pos) + n;
  if (last <= valid_) return view_ + pos;
  const bool grown = roomy_ || known_ >= mappedSize_ + mappedSize_ / 4 + (uint64_t(1) << 20);
  if (last <= known_ && grown && Reach(last)) return view_ + pos;
  if (uint64_t(pos) >= tailFrom_ && last <= tailTo_) return tail_ + (uint64_t(pos) - tailFrom_);
  if (last <= known_ && MapTail(uint64_t(pos), last)) return tail_ + (uint64_t(pos) - tailFrom_);
  return nullptr;
}

void TMappedStream::Close() {
  Unmap();
  file_->Close();
}

bool TMappedStream::FileSize(uint64_t& size) {
  try {
    size = uint64_t(file_->Size());
    return true;
  } catch (const EStreamError&) {
    return false;
  }
}

// The main view reaching end: the one there is when the file has not outgrown it, else
// a new one; false (calls then) when the file is shorter or cannot be mapped.
bool TMappedStream::Reach(uint64_t end) {
  uint64_t size = 0;
  if (noMap_ || !FileSize(size) || size < end || size == 0) return false;
  known_ = size;
  if (size <= viewLength_) {
    valid_ = size;
    return true;
  }
  Unmap();
  const uint64_t length = file_->ViewRoom(size);
  uint8_t* v = file_->Map(0, length, writable_);
  if (!v) {
    noMap_ = true;  // calls from now on
    return false;
  }
  view_ = v;
  viewLength_ = length;
  mappedSize_ = valid_ = size;
  return true;
}

// The end of the file from the main view's end (or pos) on, started where a view may
// start; false when it cannot be mapped.
bool TMappedStream::MapTail(uint64_t pos, uint64_t last) {
  uint64_t size = 0;
  if (noMap_ || !FileSize(size) || size < last) return false;
  known_ = size;
  const uint64_t align = file_->ViewAlignment();
  const uint64_t from = std::min(pos, viewLength_) / align * align;
  UnmapTail();
  uint8_t* v = file_->Map(from, known_ - from, true);
  if (!v) return false;
  tail_ = v;
  tailFrom_ = from;
  tailTo_ = known_;
  return true;
}

void TMappedStream::UnmapTail() {
  if (tail_) file_->Unmap(tail_, tailTo_ - tailFrom_);
  tail_ = nullptr;
  tailFrom_ = tailTo_ = 0;
}

void TMappedStream::Unmap() {
  UnmapTail();
  if (view_) file_->Unmap(view_, viewLength_);
  view_ = nullptr;
  viewLength_ = mappedSize_ = valid_ = 0;
}
