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

constexpr size_t kLargePage = size_t(2) << 20;

inline size_t LargePageBytes(size_t bytes) {
  return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

// Zeroed memory of rounded bytes (a multiple of kLargePage) that large pages may back
// where the system offers them, or null. A first touch of each small page costs a
// fault, and those faults were most of the time of opening a big file.
inline uint8_t* MapLargePages(size_t rounded) {
#ifdef __linux__
  // Fresh mappings are zeroed by the system; aligned so large pages can back them.
  void* m = ::mmap(nullptr, rounded + kLargePage, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) return nullptr;
  auto* base = static_cast<uint8_t*>(m);
  auto* aligned = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(base) + kLargePage - 1) &
                                             ~uintptr_t(kLargePage - 1));
  if (aligned > base) ::munmap(base, size_t(aligned - base));
  const size_t tail = size_t(base + rounded + kLargePage - (aligned + rounded));
  if (tail) ::munmap(aligned + rounded, tail);
  ::madvise(aligned, rounded, MADV_HUGEPAGE);
  return aligned;
#else
  (void)rounded;
  return nullptr;
#endif
}

inline void UnmapLargePages(uint8_t* at, size_t rounded) {
#ifdef __linux__
  ::munmap(at, rounded);
#else
  (void)at;
  (void)rounded;
#endif
}

// The slot storage of one table's index blocks (or their objects), handed out from large zeroed
// chunks: opening a big file then costs a few allocations instead of one per block, and its time no
// longer depends on what the heap went through before.
class TKeyArena {
public:
  // smallBytes: how much is handed out from small chunks before they go large (a
  // table of few blocks then never zeroes a large page it hardly uses).
  explicit TKeyArena(size_t bytesPerBlock, size_t smallBytes = 0)
      : size_((bytesPerBlock + 15) / 16 * 16), small_(smallBytes) {}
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
      given_ += chunkBlocks_ * size_;
      chunkBlocks_ = given_ < small_ ? chunkBlocks_ * 2
                                     : std::max(chunkBlocks_ * 2, (kLargePage + size_ - 1) / size_);
      // Small items (the blocks' own objects) get a whole large page per chunk.
      chunkBlocks_ = std::min(chunkBlocks_, std::max(kMaxChunkBlocks, kLargePage / size_));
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

  // Zeroed. A big chunk is asked for in large pages where the system offers them: a
  // first touch of each small page costs a fault, and those faults were most of the
  // time of opening a big file.
  struct TChunk {
    uint8_t* at;
    size_t mapped;  // 0: from calloc
  };
  static TChunk NewChunk(size_t bytes) {
    if (bytes >= kLargePage) {
      const size_t rounded = LargePageBytes(bytes);
      if (uint8_t* at = MapLargePages(rounded)) return {at, rounded};
    }
    void* p = std::calloc(1, bytes);
    if (!p) throw std::bad_alloc();
    return {static_cast<uint8_t*>(p), 0};
  }
  static void FreeChunk(const TChunk& c) {
    if (c.mapped) {
      UnmapLargePages(c.at, c.mapped);
      return;
    }
    std::free(c.at);
  }

  size_t size_;
  std::vector<TChunk> chunks_;
  uint8_t* next_ = nullptr;
  size_t left_ = 0;
  size_t chunkBlocks_ = 8;
  size_t small_;
  size_t given_ = 0;  // bytes of the chunks made so far
  std::vector<void*> free_;
};

#endif  // BRIVOLAN_CORE_DB_KEYARENA_H_
