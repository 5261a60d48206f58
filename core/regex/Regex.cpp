/*
 * Compiles a pattern into a small backtracking program and runs it over a text. TRegexCompiler
 * parses by recursive descent into a TNode tree and emits Byte, Split, Jump, Save, Begin, End and
 * Match instructions into the TRegex. It then derives the split numbering, the acyclic and commit
 * flags and the first-byte table, which the matcher uses to skip work. TRegexMatcher walks the
 * program with an explicit frame stack and marks each (split, position) it enters, so no pair is
 * explored twice. It hands its stack and bitmap chunks on to the next matcher on the same thread.
 */
#include "core/regex/Regex.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

namespace {

// ParseGroup passes depth + 1 to ParseAlt, so this bounds the recursion of both parsing and
// Compile.
constexpr int kMaxNesting = 100;

// Concat and Alt hold any number of kids; Repeat and Group hold exactly one; the other kinds hold
// none.
struct TNode {
  enum TKind { Class, Empty, Concat, Alt, Repeat, Group, Begin, End } Kind;
  int Value = 0;         // Class: class index; Group: group number (-1: not capturing)
  // The parser makes only three pairs: + gives 1/-1, ? gives 0/1 and * gives 0/-1.
  int Min = 0, Max = 0;  // Repeat: 0/1 and 1/-1 (unbounded)
  bool Greedy = true;
  std::vector<std::unique_ptr<TNode>> Kids;
};
using TNodePtr = std::unique_ptr<TNode>;

TNodePtr MakeNode(TNode::TKind kind, int value = 0) {
  auto n = std::make_unique<TNode>();
  n->Kind = kind;
  n->Value = value;
  return n;
}

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// ASCII only: bytes 128 to 255 are never word characters.
std::bitset<256> WordSet() {
  std::bitset<256> s;
  for (int c = '0'; c <= '9'; ++c) s.set(c);
  for (int c = 'a'; c <= 'z'; ++c) s.set(c), s.set(c - 'a' + 'A');
  s.set('_');
  return s;
}
std::bitset<256> DigitSet() {
  std::bitset<256> s;
  for (int c = '0'; c <= '9'; ++c) s.set(c);
  return s;
}
std::bitset<256> SpaceSet() {
  std::bitset<256> s;
  for (char c : {' ', '\t', '\n', '\r', '\f'}) s.set(static_cast<unsigned char>(c));
  return s;
}

}  // namespace

class TRegexCompiler {
public:
  TRegexCompiler(std::string_view pattern, TRegex& re) : p_(pattern), re_(re) {}

  // Save 0 before the body and Save 1 after it make slots 0 and 1 the whole match. Split numbering
  // and both analyses need the finished program, so they come last.
  void Run() {
    TNodePtr root = ParseAlt(0);
    // At top level ParseAlt stops only at the end or at a ')' that no group opened.
    if (pos_ < p_.size()) Fail("unmatched \")\"");
    Emit({TRegex::TOp::Save, 0});
    Compile(*root);
    Emit({TRegex::TOp::Save, 1});
    Emit({TRegex::TOp::Match});
    re_.groups_ = groups_;
    // Splits are numbered densely in program order, so marks_ needs one row per split and none for
    // other instructions.
    re_.splitIndex_.assign(re_.program_.size(), -1);
    for (size_t i = 0; i < re_.program_.size(); ++i)
      if (re_.program_[i].Op == TRegex::TOp::Split) re_.splitIndex_[i] = re_.splitCount_++;
    FindCommits();
    FindFirstBytes();
  }

private:
  // The instructions reached from PC without reading a character.
  std::vector<int> EmptySteps(int pc) const {
    using Op = TRegex::TOp;
    // Byte and Match have no empty successors. Anchors count as passing, which over-approximates
    // the paths.
    const TRegex::TInstr& in = re_.program_[static_cast<size_t>(pc)];
    switch (in.Op) {
      case Op::Split:
        return {in.X, in.Y};
      case Op::Jump:
        return {in.X};
      case Op::Save:
      case Op::Begin:
      case Op::End:
        return {pc + 1};
      default:
        return {};
    }
  }

  // Marks the program acyclic or not, and for an acyclic one the instructions from which
  // the match is sure (see TRegex::Commits).
  void FindCommits() {
    // Iterative depth-first search over empty steps with three colours. An edge back to an
    // instruction still on the walk closes a loop that reads nothing.
    const size_t n = re_.program_.size();
    std::vector<uint8_t> state(n, 0);  // 0 new, 1 on the walk, 2 done
    std::vector<std::pair<int, size_t>> walk;
    for (size_t root = 0; root < n && re_.acyclic_; ++root) {
      if (state[root]) continue;
      walk.push_back({static_cast<int>(root), 0});
      state[root] = 1;
      while (!walk.empty() && re_.acyclic_) {
        auto& [pc, next] = walk.back();
        std::vector<int> steps = EmptySteps(pc);
        if (next == steps.size()) {
          state[static_cast<size_t>(pc)] = 2;
          walk.pop_back();
          continue;
        }
        const int to = steps[next++];
        if (state[static_cast<size_t>(to)] == 1) {
          re_.acyclic_ = false;
        } else if (state[static_cast<size_t>(to)] == 0) {
          state[static_cast<size_t>(to)] = 1;
          walk.push_back({to, 0});
        }
      }
    }
    re_.commits_.assign(n, false);
    if (!re_.acyclic_) return;
    using Op = TRegex::TOp;
    // Fixed point: Match is sure, and a Split, Jump or Save is sure when any empty successor is.
    // Begin and End are excluded because they can fail. The scan runs backwards because targets
    // mostly lie later, and it repeats until nothing changes, for loops that jump back.
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t i = n; i-- > 0;) {
        const TRegex::TInstr& in = re_.program_[i];
        bool sure = in.Op == Op::Match;
        if (in.Op == Op::Split || in.Op == Op::Jump || in.Op == Op::Save)
          for (int to : EmptySteps(static_cast<int>(i)))
            sure = sure || re_.commits_[static_cast<size_t>(to)];
        if (sure && !re_.commits_[i]) re_.commits_[i] = true, changed = true;
      }
    }
  }

  // What the program may read first: the classes of the Byte instructions reached from
  // the start without reading, anchors passed as if they held.
  void FindFirstBytes() {
    using Op = TRegex::TOp;
    // Depth-first walk from instruction 0. Reaching Match without a Byte means an empty match is
    // possible.
    std::vector<bool> seen(re_.program_.size(), false);
    std::vector<int> todo{0};
    std::bitset<256> first;
    while (!todo.empty()) {
      const int pc = todo.back();
      todo.pop_back();
      if (seen[static_cast<size_t>(pc)]) continue;
      seen[static_cast<size_t>(pc)] = true;
      const TRegex::TInstr& in = re_.program_[static_cast<size_t>(pc)];
      if (in.Op == Op::Match) re_.matchesEmpty_ = true;
      if (in.Op == Op::Byte) first |= re_.classes_[static_cast<size_t>(in.X)];
      for (int to : EmptySteps(pc)) todo.push_back(to);
    }
    for (int c = 0; c < 256; ++c) re_.firstBytes_[c] = first.test(static_cast<size_t>(c));
  }

  [[noreturn]] void Fail(const char* what) {
    throw ERegexError("Invalid regular expression at offset " + std::to_string(pos_) + ": " + what);
  }
  bool AtEnd() const { return pos_ >= p_.size(); }
  unsigned char Peek() const { return static_cast<unsigned char>(p_[pos_]); }

  // Case folding (XOR 0x20 on ASCII letters) runs before negation. Under (?i), [^a] first becomes
  // {a, A} and then excludes both.
  int AddClass(std::bitset<256> set, bool negate) {
    if (icase_)
      for (int c = 0; c < 256; ++c)
        if (set.test(c) && IsAsciiLetter(static_cast<unsigned char>(c))) set.set(c ^ 0x20);
    if (negate) set.flip();
    re_.classes_.push_back(set);
    return static_cast<int>(re_.classes_.size()) - 1;
  }

  // A flag set in one alternative carries into the following alternatives of the same group and
  // ends with the group.
  TNodePtr ParseAlt(int depth) {
    if (depth > kMaxNesting) Fail("groups nested too deeply");
    bool savedCase = icase_;
    auto alt = MakeNode(TNode::Alt);
    alt->Kids.push_back(ParseConcat(depth));
    while (!AtEnd() && Peek() == '|') {
      ++pos_;
      alt->Kids.push_back(ParseConcat(depth));
    }
    icase_ = savedCase;  // a flag holds to the end of its group
    // A single alternative is returned bare, so no Alt node has fewer than two kids.
    if (alt->Kids.size() == 1) return std::move(alt->Kids[0]);
    return alt;
  }

  TNodePtr ParseConcat(int depth) {
    auto cat = MakeNode(TNode::Concat);
    while (!AtEnd() && Peek() != '|' && Peek() != ')') {
      TNodePtr atom = ParseAtom(depth);
      // ParseAtom returns null only for a bare (?i) or (?-i).
      if (!atom) continue;  // a flag setting
      cat->Kids.push_back(ParseQuantifiers(std::move(atom)));
    }
    // An empty branch, as the second side of "a|", becomes Empty and compiles to nothing.
    if (cat->Kids.empty()) return MakeNode(TNode::Empty);
    if (cat->Kids.size() == 1) return std::move(cat->Kids[0]);
    return cat;
  }

  // At most one quantifier, with an optional lazy '?'. "a**" and "a+?+" fail. A '{' followed by a
  // digit is refused, and any other '{' stays a literal through ParseAtom.
  TNodePtr ParseQuantifiers(TNodePtr atom) {
    if (AtEnd()) return atom;
    unsigned char c = Peek();
    if (c != '?' && c != '*' && c != '+') {
      if (c == '{' && pos_ + 1 < p_.size() && p_[pos_ + 1] >= '0' && p_[pos_ + 1] <= '9')
        Fail("counted repetition is not supported");
      return atom;
    }
    ++pos_;
    auto rep = MakeNode(TNode::Repeat);
    rep->Min = c == '+' ? 1 : 0;
    rep->Max = c == '?' ? 1 : -1;
    if (!AtEnd() && Peek() == '?') {
      rep->Greedy = false;
      ++pos_;
    }
    if (!AtEnd() && (Peek() == '?' || Peek() == '*' || Peek() == '+')) Fail("nested quantifier");
    rep->Kids.push_back(std::move(atom));
    return rep;
  }

  // The character is consumed first. '|' and ')' never arrive here, since ParseConcat stops at
  // them.
  TNodePtr ParseAtom(int depth) {
    unsigned char c = Peek();
    ++pos_;
    switch (c) {
      case '(':
        return ParseGroup(depth);
      case '[':
        return MakeNode(TNode::Class, ParseClass());
      case '.': {
        std::bitset<256> s;
        s.set();
        s.reset('\n');
        return MakeNode(TNode::Class, AddClass(s, false));
      }
      case '^':
        return MakeNode(TNode::Begin);
      case '$':
        return MakeNode(TNode::End);
      case '?':
      case '*':
      case '+':
        // Steps back so the reported offset points at the quantifier itself.
        --pos_;
        Fail("quantifier without an operand");
      case '\\': {
        std::bitset<256> s;
        bool negate = false;
        ParseEscape(s, negate, false);
        return MakeNode(TNode::Class, AddClass(s, negate));
      }
      default: {
        std::bitset<256> s;
        s.set(c);
        return MakeNode(TNode::Class, AddClass(s, false));
      }
    }
  }

  // "(?i)" or "(?-i)" alone switches case for the rest of the enclosing group. "(?i:...)" scopes
  // it to the body, and "(?:...)" does not capture. Capturing groups are numbered at their opening
  // parenthesis, so in "((a)b)" the outer group is 1 and the inner group is 2.
  TNodePtr ParseGroup(int depth) {
    int number = -1;
    bool savedCase = icase_;
    if (!AtEnd() && Peek() == '?') {
      ++pos_;
      bool on = true;
      if (!AtEnd() && Peek() == '-') on = false, ++pos_;
      bool sawFlag = false;
      while (!AtEnd() && Peek() == 'i') sawFlag = true, ++pos_;
      if (AtEnd()) Fail("unterminated group");
      if (Peek() == ')' && sawFlag) {
        ++pos_;
        icase_ = on;
        return nullptr;
      }
      // "(?)" ends up here: with no flag seen, ')' is not accepted.
      if (Peek() != ':') Fail("unsupported group syntax");
      ++pos_;
      if (sawFlag) icase_ = on;
    } else {
      number = ++groups_;
    }
    TNodePtr body = ParseAlt(depth + 1);
    icase_ = savedCase;
    if (AtEnd() || Peek() != ')') Fail("missing \")\"");
    ++pos_;
    auto g = MakeNode(TNode::Group, number);
    g->Kids.push_back(std::move(body));
    return g;
  }

  // After a backslash: adds what it stands for to S (NEGATE for \W \D \S outside a class).
  void ParseEscape(std::bitset<256>& s, bool& negate, bool inClass) {
    if (AtEnd()) Fail("pattern ends with \"\\\"");
    unsigned char c = Peek();
    ++pos_;
    auto addSet = [&](std::bitset<256> set, bool complement) {
      if (!complement)
        s |= set;
      else if (inClass)
        s |= ~set;
      else
        s |= set, negate = true;
    };
    switch (c) {
      case 'w':
        addSet(WordSet(), false);
        return;
      case 'W':
        addSet(WordSet(), true);
        return;
      case 'd':
        addSet(DigitSet(), false);
        return;
      case 'D':
        addSet(DigitSet(), true);
        return;
      case 's':
        addSet(SpaceSet(), false);
        return;
      case 'S':
        addSet(SpaceSet(), true);
        return;
      case 't':
        s.set('\t');
        return;
      case 'n':
        s.set('\n');
        return;
      case 'r':
        s.set('\r');
        return;
      case 'f':
        s.set('\f');
        return;
      case 'x': {
        int v = 0, n = 0;
        while (n < 2 && !AtEnd() && std::isxdigit(Peek())) {
          unsigned char h = Peek();
          // OR-ing 0x20 lowercases a hex letter. At most two digits are read: "\x4g" takes one
          // digit, with value 4.
          v = v * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
          ++pos_, ++n;
        }
        if (n == 0) Fail("\"\\x\" without hex digits");
        s.set(static_cast<size_t>(v));
        return;
      }
      default:
        // Unknown letter or digit escapes fail. Any other character stands for itself, as "\."
        // does for '.'.
        if (std::isalnum(c)) --pos_, Fail("unsupported escape");
        s.set(c);
    }
  }

  // A ']' in the first place is a literal, so "[]a]" holds ']' and 'a'. A '-' before ']' is a
  // literal, so "[a-]" holds 'a' and '-'.
  int ParseClass() {
    std::bitset<256> s;
    bool negate = false;
    if (!AtEnd() && Peek() == '^') negate = true, ++pos_;
    bool first = true;
    for (;;) {
      if (AtEnd()) Fail("missing \"]\"");
      unsigned char c = Peek();
      if (c == ']' && !first) {
        ++pos_;
        break;
      }
      first = false;
      ++pos_;
      int lo = c;
      if (c == '\\') {
        std::bitset<256> one;
        bool unused = false;
        ParseEscape(one, unused, true);
        if (one.count() != 1) {  // \w and friends cannot start a range
          s |= one;
          continue;
        }
        // The escape gave exactly one byte: recover its value as the range's low end.
        for (int i = 0; i < 256; ++i)
          if (one.test(i)) lo = i;
      }
      if (pos_ + 1 < p_.size() && Peek() == '-' && p_[pos_ + 1] != ']') {
        ++pos_;
        unsigned char h = Peek();
        ++pos_;
        int hi = h;
        if (h == '\\') {
          std::bitset<256> one;
          bool unused = false;
          ParseEscape(one, unused, true);
          if (one.count() != 1) Fail("invalid range in class");
          for (int i = 0; i < 256; ++i)
            if (one.test(i)) hi = i;
        }
        if (hi < lo) Fail("range out of order in class");
        for (int i = lo; i <= hi; ++i) s.set(static_cast<size_t>(i));
      } else {
        s.set(static_cast<size_t>(lo));
      }
    }
    return AddClass(s, negate);
  }

  // Returns the instruction's index so a Split or Jump can be patched once its targets are known.
  int Emit(TRegex::TInstr in) {
    re_.program_.push_back(in);
    return static_cast<int>(re_.program_.size()) - 1;
  }
  int Here() const { return static_cast<int>(re_.program_.size()); }
  TRegex::TInstr& At(int i) { return re_.program_[static_cast<size_t>(i)]; }

  // Relative layout for "a|b": Split(X=a, Y=b), Byte a, Jump end, Byte b, end. Each alternative
  // but the last is guarded by a Split whose Y leads to the next one, and all the Jumps are
  // patched to the common end.
  void Compile(const TNode& n) {
    using Op = TRegex::TOp;
    switch (n.Kind) {
      case TNode::Class:
        Emit({Op::Byte, n.Value});
        break;
      case TNode::Empty:
        break;
      case TNode::Begin:
        Emit({Op::Begin});
        break;
      case TNode::End:
        Emit({Op::End});
        break;
      case TNode::Concat:
        for (const auto& k : n.Kids) Compile(*k);
        break;
      case TNode::Group:
        if (n.Value >= 0) Emit({Op::Save, 2 * n.Value});
        Compile(*n.Kids[0]);
        if (n.Value >= 0) Emit({Op::Save, 2 * n.Value + 1});
        break;
      case TNode::Alt: {
        std::vector<int> jumps;
        for (size_t i = 0; i < n.Kids.size(); ++i) {
          int split = -1;
          if (i + 1 < n.Kids.size()) split = Emit({Op::Split});
          if (split >= 0) At(split).X = Here();
          Compile(*n.Kids[i]);
          if (split >= 0) {
            jumps.push_back(Emit({Op::Jump}));
            At(split).Y = Here();
          }
        }
        for (int j : jumps) At(j).X = Here();
        break;
      }
      case TNode::Repeat: {
        // Greedy tries the body first; lazy swaps the two targets, so it tries the way out first.
        auto order = [&](int split, int body, int out) {
          At(split).X = n.Greedy ? body : out;
          At(split).Y = n.Greedy ? out : body;
        };
        // Only '+' has Min 1: the body runs once before the first choice.
        if (n.Min == 1) {  // x+: body, then loop back
          int body = Here();
          Compile(*n.Kids[0]);
          int split = Emit({Op::Split});
          order(split, body, Here());
        } else if (n.Max == 1) {  // x?
          int split = Emit({Op::Split});
          Compile(*n.Kids[0]);
          order(split, split + 1, Here());
        } else {  // x*
          int split = Emit({Op::Split});
          Compile(*n.Kids[0]);
          Emit({Op::Jump, split});
          order(split, split + 1, Here());
        }
        break;
      }
    }
  }

  std::string_view p_;
  TRegex& re_;
  size_t pos_ = 0;
  int groups_ = 0;
  bool icase_ = false;
};

// Throws ERegexError out of the constructor if the pattern does not parse.
TRegex::TRegex(std::string_view pattern) { TRegexCompiler(pattern, *this).Run(); }

// The last matcher on a thread leaves its stack and spare mark chunks to the next one (up
// to kKeptBytes of each), so short texts transformed one after another allocate nothing.
struct TRegexMatcher::TScratch {
  std::vector<TFrame> stack;
  std::vector<TChunk> chunks;
};

namespace {
// 4 MiB for each kind: the stack, and the mark chunks.
constexpr size_t kKeptBytes = size_t(4) << 20;  // each of the stack and the marks
}

TRegexMatcher::TScratch& TRegexMatcher::Scratch() {
  // thread_local: matchers on different threads never share buffers.
  thread_local TScratch scratch;
  return scratch;
}

TRegexMatcher::TRegexMatcher(const TRegex& re, std::string_view text)
    : re_(re),
      text_(text),
      marks_(static_cast<size_t>(re.SplitCount())),
      slots_(2 * (static_cast<size_t>(re.GroupCount()) + 1), -1) {
  // Frames keep positions, and a slot's old value + 1, in uint32. Capping the size at 0xFFFFFFFE
  // keeps size + 1 within range.
  if (text.size() >= 0xFFFFFFFFu)
    throw ERegexError("Text too long for a regular-expression search");
  TScratch& kept = Scratch();
  // Swapping takes the kept buffers and leaves the scratch empty, so a second matcher on this
  // thread starts without them.
  stack_.swap(kept.stack);
  spare_.swap(kept.chunks);
}

TRegexMatcher::~TRegexMatcher() {
  TScratch& kept = Scratch();
  // The stack is kept only within the cap, and only when it is larger than whatever another
  // matcher already left.
  if (stack_.capacity() * sizeof(TFrame) <= kKeptBytes &&
      stack_.capacity() > kept.stack.capacity()) {
    stack_.clear();
    kept.stack.swap(stack_);
  }
  // 64 words of 8 bytes give 512 bytes per chunk, so at most 8192 chunks are kept.
  constexpr size_t kChunkBytes = kChunkWords * sizeof(uint64_t);
  for (auto& row : marks_)
    for (auto& c : row)
      if (c && (spare_.size() + 1) * kChunkBytes <= kKeptBytes) spare_.push_back(std::move(c));
  if (spare_.size() * kChunkBytes > kKeptBytes) spare_.resize(kKeptBytes / kChunkBytes);
  kept.chunks.swap(spare_);
}

bool TRegexMatcher::Next() {
  const auto& splitIndex = re_.SplitIndex();
  while (!done_ && next_ <= text_.size()) {
    size_t start = next_++;
    if (!re_.MatchesEmpty()) {
      // Only where a match can begin.
      while (start < text_.size() && !re_.FirstByte(static_cast<unsigned char>(text_[start])))
        ++start;
      if (start == text_.size()) break;
      next_ = start + 1;
    }
    // Every later search starts at START or beyond, so marks before it are never read again.
    ReleaseChunksBefore(start);
    if (MatchAt(start)) {
      size_t end = MatchEnd();
      // The next search starts at END, where the match's own path entered splits; that
      // path is no failure. Without empty loops a pair's failure does not depend on the
      // path that led to it, so every mark there may go.
      if (end > start) {
        if (re_.Acyclic()) {
          for (int s = 0; s < re_.SplitCount(); ++s) ClearMark(s, end);
        } else {
          // Kind 0 and 2 frames are the splits on the match's path. A choice with a run frame
          // above it covers Pos up to Pos + run - 1: a choice at 5 with run 3 covers 5, 6 and 7.
          for (size_t i = 0; i < stack_.size(); ++i) {
            const TFrame& f = stack_[i];
            const uint32_t kind = f.Code & 3;
            const bool run = i + 1 < stack_.size() && (stack_[i + 1].Code & 3) == 3;
            if ((kind == 0 || kind == 2) && f.Pos <= end &&
                end < f.Pos + (run ? stack_[i + 1].Pos : 1))
              ClearMark(splitIndex[f.Code >> 2], end);
          }
        }
      }
      stack_.clear();
      // After an empty match the next search moves on one position, so Next cannot return the same
      // match forever.
      next_ = end > start ? end : start + 1;
      return true;
    }
  }
  done_ = true;
  // After the last match, Group reports no participation.
  std::fill(slots_.begin(), slots_.end(), -1);
  return false;
}

// Chunks span 4096 positions, 64 words each. For position 5000: chunk 1, word (5000 >> 6) & 63 =
// 14, bit 5000 & 63 = 8.
uint64_t& TRegexMatcher::MarkWord(int split, size_t pos) {
  std::vector<TChunk>& row = marks_[static_cast<size_t>(split)];
  if (row.empty()) row.resize((text_.size() >> kChunkShift) + 1);
  TChunk& chunk = row[pos >> kChunkShift];
  if (!chunk) chunk = NewChunk();
  return chunk[(pos >> 6) & (kChunkWords - 1)];
}

TRegexMatcher::TChunk TRegexMatcher::NewChunk() {
  // make_unique of an array value-initialises it, so the bits start cleared, as the recycled
  // branch does by hand.
  if (spare_.empty()) return std::make_unique<uint64_t[]>(kChunkWords);  // zeroed
  TChunk chunk = std::move(spare_.back());
  spare_.pop_back();
  std::fill(chunk.get(), chunk.get() + kChunkWords, uint64_t{0});
  return chunk;
}

void TRegexMatcher::ReleaseChunksBefore(size_t pos) {
  // released_ only grows. Each chunk index below pos >> kChunkShift is moved to the spares from
  // every row that has one.
  for (size_t limit = pos >> kChunkShift; released_ < limit; ++released_)
    for (auto& row : marks_)
      if (released_ < row.size() && row[released_]) spare_.push_back(std::move(row[released_]));
}

// Runs of one split at consecutive positions collapse. Entering pc 7 at 10, 11, 12 and 13 gives
// {28, 10}, then a run frame {31, 2} at 11, then Pos 3 and Pos 4. So a choice at 10 with run 4
// covers 10 to 13 in two frames.
void TRegexMatcher::PushChoice(int pc, size_t pos) {
  const uint32_t code = static_cast<uint32_t>(pc) << 2;
  const size_t n = stack_.size();
  if (n > 0 && stack_[n - 1].Code == code && stack_[n - 1].Pos + 1 == pos) {
    Push({code | 3, 2});
    return;
  }
  if (n > 1 && stack_[n - 1].Code == (code | 3) && stack_[n - 2].Pos + stack_[n - 1].Pos == pos) {
    ++stack_[n - 1].Pos;
    return;
  }
  Push({code, static_cast<uint32_t>(pos)});
}

void TRegexMatcher::Grow() {
  // A stack this deep is a loop running over the text: go to the text's length at once
  // rather than doubling through copies whose fresh pages each cost a fault.
  constexpr size_t kDeep = size_t(1) << 16;
  // Doubling, with a floor of 64 frames. Past 65536 frames the stack jumps straight to text length
  // + 1.
  size_t want = stack_.capacity() * 2;
  if (stack_.capacity() >= kDeep && want < text_.size() + 1) want = text_.size() + 1;
  stack_.reserve(std::max(want, size_t(64)));
}

bool TRegexMatcher::MatchAt(size_t start) {
  using Op = TRegex::TOp;
  const auto& prog = re_.Program();
  const auto& classes = re_.Classes();
  const auto& splitIndex = re_.SplitIndex();
  const bool keepTried = !re_.Acyclic();
  // Each start begins with no captures and an empty stack. Marks persist from earlier starts.
  std::fill(slots_.begin(), slots_.end(), -1);
  stack_.clear();
  int pc = 0;
  size_t pos = start;
  for (;;) {
    const TRegex::TInstr& in = prog[static_cast<size_t>(pc)];
    bool ok = true;
    switch (in.Op) {
      case Op::Byte:
        if (pos < text_.size() &&
            classes[static_cast<size_t>(in.X)].test(static_cast<unsigned char>(text_[pos]))) {
          ++pos, ++pc;
        } else {
          ok = false;
        }
        break;
      case Op::Split: {
        int s = splitIndex[static_cast<size_t>(pc)];
        // A marked pair either failed before or lies on the current path through an empty loop.
        // Either way, entering it again cannot find anything new.
        if (Marked(s, pos)) {
          ok = false;  // failed before, or an empty loop back onto the current path
          break;
        }
        SetMark(s, pos);
        if (re_.Commits(pc)) {
          // The search succeeds from here: nothing below will be backtracked into, and
          // no search comes back before this position.
          stack_.clear();
          // Skipped unless a chunk boundary was passed, so the release loop does not run on every
          // split.
          if ((pos >> kChunkShift) > released_) ReleaseChunksBefore(pos);
        }
        PushChoice(pc, pos);
        pc = in.X;
        break;
      }
      case Op::Jump:
        pc = in.X;
        break;
      case Op::Save:
        // Pushes a restore frame holding the old slot + 1, so an unset -1 is stored as 0.
        Push({(static_cast<uint32_t>(in.X) << 2) | 1,
              static_cast<uint32_t>(slots_[static_cast<size_t>(in.X)] + 1)});
        slots_[static_cast<size_t>(in.X)] = static_cast<ptrdiff_t>(pos);
        ++pc;
        break;
      case Op::Begin:
        if (pos == 0)
          ++pc;
        else
          ok = false;
        break;
      case Op::End:
        if (pos == text_.size())
          ++pc;
        else
          ok = false;
        break;
      case Op::Match:
        return true;
    }
    // Unwinds to the latest choice. Restore frames undo captures on the way down, and tried frames
    // are just popped.
    while (!ok) {
      if (stack_.empty()) return false;
      TFrame& f = stack_.back();
      const uint32_t kind = f.Code & 3;
      if (kind == 1) {
        slots_[f.Code >> 2] = static_cast<ptrdiff_t>(f.Pos) - 1;
        stack_.pop_back();
      } else if (kind != 2) {
        // The choice point's last position takes its second branch. Its mark stays:
        // from then on it stands for a failure, or for the path while that branch runs.
        const uint32_t split = f.Code >> 2;
        if (kind == 0) {
          pos = f.Pos;
          stack_.pop_back();
        } else {
          // A run yields its positions last first. For a choice at 10 with run 4: 13, then 12,
          // then 11, and at 11 the run frame drops, leaving the choice at 10 as an ordinary kind 0
          // frame.
          pos = stack_[stack_.size() - 2].Pos + f.Pos - 1;
          if (--f.Pos == 1) stack_.pop_back();
        }
        // With empty loops, a match must know every split on its path (see Next).
        if (keepTried) Push({(split << 2) | 2, static_cast<uint32_t>(pos)});
        // The frame stores the split's program index, so its second target is read straight from
        // the program.
        pc = prog[split].Y;
        ok = true;
      } else {
        stack_.pop_back();
      }
    }
  }
}

std::string_view TRegexMatcher::Group(int i) const {
  // Covers out-of-range group numbers too: those count as not participating.
  if (!Participated(i)) return {};
  size_t a = static_cast<size_t>(slots_[2 * static_cast<size_t>(i)]);
  size_t b = static_cast<size_t>(slots_[2 * static_cast<size_t>(i) + 1]);
  return text_.substr(a, b - a);
}

bool TRegexMatcher::Participated(int i) const {
  // Group 0 is the whole match, so valid numbers run from 0 to GroupCount inclusive.
  if (i < 0 || i > re_.GroupCount()) return false;
  return slots_[2 * static_cast<size_t>(i)] >= 0 && slots_[2 * static_cast<size_t>(i) + 1] >= 0;
}
