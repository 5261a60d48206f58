#ifndef BRIVOLAN_WIN_BASE_COMPTR_H_
#define BRIVOLAN_WIN_BASE_COMPTR_H_

#include <utility>

#include "win/base/Win.h"

// Owning, move-only reference to a COM interface; the one COM holder of the Win32 layer.
template <typename T>
class TComPtr {
public:
  TComPtr() = default;
  // Adopts a reference the caller already holds.
  explicit TComPtr(T* p) : p_(p) {}
  ~TComPtr() { Reset(); }
  TComPtr(TComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  TComPtr& operator=(TComPtr&& o) noexcept {
    if (this != &o) {
      Reset();
      p_ = std::exchange(o.p_, nullptr);
    }
    return *this;
  }
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For out-parameters: releases what is held first.
  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }
  void Reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  // Hands the reference to the caller.
  T* Detach() { return std::exchange(p_, nullptr); }

private:
  T* p_ = nullptr;
};

#endif  // BRIVOLAN_WIN_BASE_COMPTR_H_
