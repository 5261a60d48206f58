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
  // True when no path through splits, jumps, saves and anchors comes back to where it
  // started without reading a character: no loop of the program can run empty.
  bool Acyclic() const { return acyclic_; }
  // For an acyclic program: whether from this instruction the match is reached through
  // splits, jumps and saves alone, so a search that gets here cannot fail any more.
  bool Commits(int pc) const { return commits_[static_cast<size_t>(pc)]; }
  // Whether a match may read no character; if not, every match starts with a byte of
  // FirstBytes, and a search need not start anywhere else.
  bool MatchesEmpty() const { return matchesEmpty_; }
  bool FirstByte(unsigned char c) const { return firstBytes_[c]; }

private:
  friend class TRegexCompiler;
  std::vector<TInstr> program_;
  std::vector<std::bitset<256>> classes_;
  std::vector<int> splitIndex_;
  int splitCount_ = 0;
  int groups_ = 0;
  bool acyclic_ = true;
  std::vector<bool> commits_;
  bool matchesEmpty_ = false;
  bool firstBytes_[256] = {};
};

// Finds the successive matches of one expression in one text. Each search starts where
// the previous match ended (one further after an empty match). The backtrack stack lives
// on the heap, and every (split, position) pair once entered is remembered for all later
// searches in the text, so finding all matches is linear in the text length.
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
  // One bit per (split, position): entered before, so it failed or is on the current
  // path, and either way entering it again fails. Each split has its own bitmap, in
  // chunks of positions made on first use and recycled once no search can come back to
  // them, so memory follows the splits and the span explored, not the text.
  static constexpr size_t kChunkShift = 12;
  static constexpr size_t kChunkWords = (size_t{1} << kChunkShift) / 64;
  using TChunk = std::unique_ptr<uint64_t[]>;
  bool Marked(int split, size_t pos) {
    const std::vector<TChunk>& row = marks_[static_cast<size_t>(split)];
    const size_t c = pos >> kChunkShift;
    return c < row.size() && row[c] && ((row[c][(pos >> 6) & (kChunkWords - 1)] >> (pos & 63)) & 1);
  }
  void SetMark(int split, size_t pos) { MarkWord(split, pos) |= uint64_t{1} << (pos & 63); }
  void ClearMark(int split, size_t pos) {
    std::vector<TChunk>& row = marks_[static_cast<size_t>(split)];
    const size_t c = pos >> kChunkShift;
    if (c < row.size() && row[c])
      row[c][(pos >> 6) & (kChunkWords - 1)] &= ~(uint64_t{1} << (pos & 63));
  }
  uint64_t& MarkWord(int split, size_t pos);
  TChunk NewChunk();
  // No search comes back before POS: its chunks go to the spares.
  void ReleaseChunksBefore(size_t pos);

  // Eight bytes, as a long run of a loop that nothing can cut pushes one per character.
  // A loop over single characters pushes one choice point for its whole run instead:
  // a choice point for its first position and a run frame above it.
  struct TFrame {
    uint32_t Code;  // low 2 bits: 0 choice point, 1 capture restore, 2 choice point tried,
                    // 3 run; above them the split's program index, or the slot to restore
    uint32_t Pos;   // choice: position; restore: the slot's old value + 1; run: positions
  };
  void PushChoice(int pc, size_t pos);
  void Push(TFrame f) {
    if (stack_.size() == stack_.capacity()) Grow();
    stack_.push_back(f);
  }
  void Grow();

  // The buffers a matcher leaves to the next one on its thread (see Regex.cpp).
  struct TScratch;
  static TScratch& Scratch();

  const TRegex& re_;
  std::string_view text_;
  std::vector<std::vector<TChunk>> marks_;  // per split
  std::vector<TChunk> spare_;
  size_t released_ = 0;  // chunks before this one are gone
  std::vector<ptrdiff_t> slots_;
  std::vector<TFrame> stack_;
  size_t next_ = 0;
  bool done_ = false;
};

#endif  // BRIVOLAN_CORE_REGEX_REGEX_H_
