#ifndef BRIVOLAN_CORE_HTML_STYLESTACK_H_
#define BRIVOLAN_CORE_HTML_STYLESTACK_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class TParaAlign : char { Left = 'l', Center = 'c', Right = 'r', Justify = 'j' };

// How characters look.
struct TCharFormat {
  bool Bold = false, Italic = false, Underline = false, Strike = false;
  int Script = 0;                            // -1 sub, 1 super
  int Font = 0, HalfPoints = 24, Color = 0;  // Color: colour table index, 0 = automatic
  bool operator==(const TCharFormat&) const = default;
};

// What holds inside an element.
struct TStyle {
  TCharFormat Fmt;
  TParaAlign Align = TParaAlign::Left;
  int Indent = 0;     // twips
  int ListLevel = 0;  // innermost list, 1-based
  bool Ordered = false;
  bool Pre = false;
  int Link = -1;  // index of the link, -1 for none
};

// The open elements, innermost last, each with its style, above the page's own (the
// root, which is never closed). Deeper nesting than 256 is ignored, so a run of open
// tags cannot make closing quadratic.
class TStyleStack {
public:
  explicit TStyleStack(const TStyle& root) { elements_.push_back({std::string(), root}); }

  const TStyle& Top() const { return elements_.back().Style; }
  const std::string& TopName() const { return elements_.back().Name; }
  TStyle& Root() { return elements_.front().Style; }

  void Push(const std::string& name, const TStyle& style);
  // Closes the innermost open NAME above FLOOR and everything opened inside it.
  void PopTo(std::string_view name, size_t floor = 1);
  // Closes the innermost element unless it is the root.
  void Pop();
  // Where the innermost list's content starts, so that an item closes only inside it.
  size_t ListFloor() const;

private:
  struct TElement {
    std::string Name;
    TStyle Style;
  };
  std::vector<TElement> elements_;
};

#endif  // BRIVOLAN_CORE_HTML_STYLESTACK_H_
