#ifndef BRIVOLAN_CORE_DB_KEYARENA_H_
#define BRIVOLAN_CORE_DB_KEYARENA_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

// The slot storage of one table's index blocks, handed out from large zeroed chunks:
// opening a big file then costs a few allocations instead of one per block, and its
// time no longer depends on what the heap went through before.
class TKeyArena {
public:
  explicit TKeyArena(size_t bytesPerBlock) : size_((bytesPerBlock + 15) / 16 * 16) {}
  ~TKeyArena() {
    for (const auto& c : chunks_) FreeChunk(c);
  }
  TKeyArena(const TKeyArena&) = delete;
  TKeyArena& operator=(const TKeyArena&) = delete;

  // Zeroed storage for one block.
  void* Take() {
    if (!free_.empty()) {
      void* p = free_.back();
      free_.pop_back();
      std::memset(p, 0, size_);
      return p;
    }
    if (left_ == 0) {
      chunks_.push_back(NewChunk(chunkBlocks_ * size_));
      next_ = chunks_.back().at;
      left_ = chunkBlocks_;
      // A small table stays in its first small chunk; a big one goes on in large pages.
      chunkBlocks_ = std::max(chunkBlocks_ * 2, (kLargePage + size_ - 1) / size_);
      if (chunkBlocks_ > kMaxChunkBlocks) chunkBlocks_ = kMaxChunkBlocks;
    }
    void* p = next_;
    next_ += size_;
    --left_;
    return p;
  }
  // Back for reuse (zeroed when taken again, so closing a file touches nothing).
  void Give(void* p) { free_.push_back(p); }

private:
  static constexpr size_t kMaxChunkBlocks = 1024;
  static constexpr size_t kLargePage = size_t(2) << 20;

  // Zeroed. A big chunk is asked for in large pages where the system offers them: a
  // first touch of each small page costs a fault, and those faults were most of the
  // time of opening a big file.
  struct TChunk {
    uint8_t* at;
    size_t mapped;  // 0: from calloc
  };
  static TChunk NewChunk(size_t bytes) {
#ifdef __linux__
    if (bytes >= kLargePage) {
      // Fresh mappings are zeroed by the system; aligned so large pages can back them.
      const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
      void* m = ::mmap(nullptr, rounded + kLargePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (m != MAP_FAILED) {
        auto* base = static_cast<uint8_t*>(m);
        auto* aligned = reinterpret_cast<uint8_t*>(
            (reinterpret_cast<uintptr_t>(base) + kLargePage - 1) & ~uintptr_t(kLargePage - 1));
        if (aligned > base) ::munmap(base, size_t(aligned - base));
        const size_t tail = size_t(base + rounded + kLargePage - (aligned + rounded));
        if (tail) ::munmap(aligned + rounded, tail);
        ::madvise(aligned, rounded, MADV_HUGEPAGE);
        return {aligned, rounded};
      }
    }
#endif
    void* p = std::calloc(1, bytes);
    if (!p) throw std::bad_alloc();
    return {static_cast<uint8_t*>(p), 0};
  }
  static void FreeChunk(const TChunk& c) {
#ifdef __linux__
    if (c.mapped) {
      ::munmap(c.at, c.mapped);
      return;
    }
#endif
    std::free(c.at);
  }

  size_t size_;
  std::vector<TChunk> chunks_;
  uint8_t* next_ = nullptr;
  size_t left_ = 0;
  size_t chunkBlocks_ = 8;
  std::vector<void*> free_;
};

#endif  // BRIVOLAN_CORE_DB_KEYARENA_H_
