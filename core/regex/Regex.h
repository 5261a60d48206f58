#ifndef BRIVOLAN_CORE_REGEX_REGEX_H_
#define BRIVOLAN_CORE_REGEX_REGEX_H_

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Exception.h"

// A pattern the engine cannot compile; the text names the fault and its offset.
BRIVOLAN_EXCEPTION(ERegexError, Exception);

// A compiled regular expression over code-page bytes, Perl-style and leftmost-first:
// literals, ".", classes ("[...]", "[^...]", ranges, "\w \d \s" and their complements),
// groups "(...)" and "(?:...)", alternation, greedy "? * +" (lazy with a trailing "?"),
// "^" and "$" (text start and end) and the flag "(?i)" (ASCII letters without regard
// to case from that point on). "\w" is 0-9 A-Z a-z "_" only; "\s" is blank, tab, line
// feed, carriage return and form feed. No back-references: that keeps memoisation sound.
// Immutable after construction; one TRegex may serve any number of matchers.
class TRegex {
public:
  explicit TRegex(std::string_view pattern);  // throws ERegexError
  // Capturing groups, not counting the whole match (group 0).
  int GroupCount() const { return groups_; }

  enum class TOp : uint8_t { Byte, Split, Jump, Save, Begin, End, Match };
  struct TInstr {
    TOp Op;
    int X = 0;  // Byte: class index; Split/Jump: first target; Save: slot
    int Y = 0;  // Split: second target (tried after X fails)
  };
  const std::vector<TInstr>& Program() const { return program_; }
  const std::vector<std::bitset<256>>& Classes() const { return classes_; }
  // Index of each Split among the program's splits (-1 for other instructions).
  const std::vector<int>& SplitIndex() const { return splitIndex_; }
  int SplitCount() const { return splitCount_; }

private:
  friend class TRegexCompiler;
  std::vector<TInstr> program_;
  std::vector<std::bitset<256>> classes_;
  std::vector<int> splitIndex_;
  int splitCount_ = 0;
  int groups_ = 0;
};

// Finds the successive matches of one expression in one text. Each search starts where
// the previous match ended (one further after an empty match). The backtrack stack lives
// on the heap, and every (split, position) pair that once failed is remembered for all
// later searches in the text, so finding all matches is linear in the text length.
// The expression and the text must outlive the matcher; texts of 4 GiB and more are
// refused with ERegexError.
class TRegexMatcher {
public:
  TRegexMatcher(const TRegex& re, std::string_view text);
  ~TRegexMatcher();
  TRegexMatcher(const TRegexMatcher&) = delete;
  TRegexMatcher& operator=(const TRegexMatcher&) = delete;

  // Finds the next match; false when there is none left.
  bool Next();
  // Group I of the current match (0 = the whole match); empty when it took no part.
  std::string_view Group(int i) const;
  bool Participated(int i) const;
  size_t MatchPos() const { return static_cast<size_t>(slots_[0]); }
  size_t MatchEnd() const { return static_cast<size_t>(slots_[1]); }

private:
  bool MatchAt(size_t start);
  // Marks live in chunks of positions, made on first use and recycled once every search
  // starts beyond them, so memory follows the span explored, not the text.
  static constexpr size_t kChunkShift = 10;
  // Two bits per (split, position): 0 unknown, 1 on the current path, 2 failed.
  int Mark(int split, size_t pos) {
    size_t bit;
    uint8_t* chunk = MarkByte(split, pos, bit);
    return (*chunk >> bit) & 3;
  }
  void SetMark(int split, size_t pos, int value) {
    size_t bit;
    uint8_t* chunk = MarkByte(split, pos, bit);
    *chunk = static_cast<uint8_t>((*chunk & ~(3u << bit)) | (static_cast<unsigned>(value) << bit));
  }
  uint8_t* MarkByte(int split, size_t pos, size_t& bit) {
    std::unique_ptr<uint8_t[]>& chunk = chunks_[pos >> kChunkShift];
    if (!chunk) chunk = NewChunk();
    size_t index = (pos & ((size_t{1} << kChunkShift) - 1)) * static_cast<size_t>(re_.SplitCount()) +
                   static_cast<size_t>(split);
    bit = (index & 3) * 2;
    return &chunk[index >> 2];
  }
  std::unique_ptr<uint8_t[]> NewChunk();
  void Grow();
  void ReleaseChunksBefore(size_t pos);

  // Eight bytes, as a long run of a loop pushes one per character.
  struct TFrame {
    uint32_t Code;  // low 2 bits: 0 choice point, 1 capture restore, 2 choice point tried;
                    // above them the split's program index, or the slot to restore
    uint32_t Pos;   // choice: position; restore: the slot's old value + 1
  };

  // The buffers a matcher leaves to the next one on its thread (see Regex.cpp).
  struct TScratch;
  static TScratch& Scratch();
  size_t ChunkBytes() const;

  void Push(TFrame f) {
    if (stack_.size() == stack_.capacity()) Grow();
    stack_.push_back(f);
  }

  const TRegex& re_;
  std::string_view text_;
  std::vector<std::unique_ptr<uint8_t[]>> chunks_;
  std::vector<std::unique_ptr<uint8_t[]>> spare_;
  size_t released_ = 0;  // chunks before this one are gone
  std::vector<ptrdiff_t> slots_;
  std::vector<TFrame> stack_;
  size_t next_ = 0;
  bool done_ = false;
};

#endif  // BRIVOLAN_CORE_REGEX_REGEX_H_
