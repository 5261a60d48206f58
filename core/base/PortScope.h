#ifndef BRIVOLAN_CORE_BASE_PORTSCOPE_H_
#define BRIVOLAN_CORE_BASE_PORTSCOPE_H_

#include <functional>
#include <utility>
#include <vector>

// Process-wide ports are installed for a scope and the previous ones put back when it
// ends. Every Set* of a port returns what it replaced, so one setter is all a scope
// needs. A program's composition root holds one scope for the life of the program; a
// test holds its own, so nothing it installs outlives it.

// One port replaced for the life of this object.
template <typename T>
class TPortOverride {
public:
  using TSetter = T (*)(T);
  template <typename U>
  TPortOverride(TSetter set, U&& value) : set_(set), previous_(set(T(std::forward<U>(value)))) {}
  ~TPortOverride() { set_(std::move(previous_)); }
  TPortOverride(const TPortOverride&) = delete;
  TPortOverride& operator=(const TPortOverride&) = delete;

private:
  TSetter set_;
  T previous_;
};
template <typename T, typename U>
TPortOverride(T (*)(T), U&&) -> TPortOverride<T>;

// Ports and other start-up steps, undone in the reverse order of their installation.
class TPortScope {
public:
  TPortScope() = default;
  ~TPortScope() { Clear(); }
  TPortScope(const TPortScope&) = delete;
  TPortScope& operator=(const TPortScope&) = delete;

  // Installs value through set; the previous port comes back when the scope ends.
  template <typename T, typename U>
  void Install(T (*set)(T), U&& value) {
    T previous = set(T(std::forward<U>(value)));
    Defer([set, previous = std::move(previous)]() mutable { set(std::move(previous)); });
  }
  // Runs undo when the scope ends, after everything installed later has been undone.
  void Defer(std::function<void()> undo) { undo_.push_back(std::move(undo)); }
  // Undoes everything now, last first.
  void Clear() {
    while (!undo_.empty()) {
      std::function<void()> undo = std::move(undo_.back());
      undo_.pop_back();
      undo();
    }
  }

private:
  std::vector<std::function<void()>> undo_;
};

#endif  // BRIVOLAN_CORE_BASE_PORTSCOPE_H_
