#ifndef BRIVOLAN_CORE_FILES_MAPPEDSTREAM_H_
#define BRIVOLAN_CORE_FILES_MAPPEDSTREAM_H_

#include <memory>

#include "core/files/IFileSystem.h"
#include "core/files/ISystemFile.h"

// A real file's stream: reads and in-place writes through shared views of the file,
// appends and everything a view cannot reach as the system's calls.
//
// The main view covers the file from its start, as far as the system lets it reach
// (ViewRoom); only bytes known to lie in the file are touched. A read past it maps the
// file again. Bytes already in the file are rewritten through a view (the same cached
// pages a write call changes, without a call: an import rewrites an index block for
// every row it adds); an append stays a write call, since a view cannot grow a file.
// Where the system gives a view room to grow into, a write past it makes it again
// (the room makes that rare). Where it gives none, the main view is made again for
// writes only once the file has grown by a quarter (and 1 MB) since, so appends do not
// remap it each time; bytes appended since (the blocks new splits made) are reached
// through a second, smaller view of the file's end, made again when a change reaches
// past it. A file that cannot be mapped (a
// remote one, a refused view) takes every step as a call.
class TMappedStream : public IFileStream {
public:
  TMappedStream(std::unique_ptr<ISystemFile> file, bool writable, bool mappable)
      : file_(std::move(file)),
        writable_(writable),
        noMap_(!mappable),
        roomy_(file_->ViewRoom(0) > 0) {}
  ~TMappedStream() override { Unmap(); }
  TMappedStream(const TMappedStream&) = delete;
  TMappedStream& operator=(const TMappedStream&) = delete;

  size_t ReadAt(int64_t pos, void* buffer, size_t n) override {
    return file_->ReadAt(pos, buffer, n);
  }
  void WriteAt(int64_t pos, const void* buffer, size_t n) override;
  int64_t Size() override;
  void SetSize(int64_t size) override;
  const uint8_t* View(int64_t pos, size_t n) override;
  uint8_t* WriteView(int64_t pos, size_t n) override;
  void Close() override;

private:
  bool Reach(uint64_t end);
  bool MapTail(uint64_t pos, uint64_t last);
  bool FileSize(uint64_t& size);
  void UnmapTail();
  void Unmap();

  std::unique_ptr<ISystemFile> file_;
  bool writable_;
  bool noMap_;
  bool roomy_;  // views may reach past the file's end
  uint8_t* view_ = nullptr;
  uint64_t viewLength_ = 0;  // what the main view covers, maybe past the file's end
  uint64_t mappedSize_ = 0;  // the file's size when the main view was made
  uint64_t valid_ = 0;       // bytes of the main view known to lie in the file
  uint8_t* tail_ = nullptr;  // bytes tailFrom_ to tailTo_, past the main view
  uint64_t tailFrom_ = 0, tailTo_ = 0;
  uint64_t known_ = 0;  // bytes known to lie in the file, mapped or not
};

#endif  // BRIVOLAN_CORE_FILES_MAPPEDSTREAM_H_
