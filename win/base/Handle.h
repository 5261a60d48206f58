#ifndef BRIVOLAN_WIN_BASE_HANDLE_H_
#define BRIVOLAN_WIN_BASE_HANDLE_H_

#include <utility>

#include "win/base/Win.h"

// Owning, move-only wrapper of a handle. Traits give the handle type, the value the
// creating call returns on failure, and how to close it.
template <typename Traits>
class TUniqueHandle {
public:
  using H = typename Traits::Type;

  TUniqueHandle() = default;
  explicit TUniqueHandle(H h) : h_(h) {}
  ~TUniqueHandle() { Reset(); }
  TUniqueHandle(TUniqueHandle&& o) noexcept : h_(o.Release()) {}
  TUniqueHandle& operator=(TUniqueHandle&& o) noexcept {
    if (this != &o) Reset(o.Release());
    return *this;
  }
  TUniqueHandle(const TUniqueHandle&) = delete;
  TUniqueHandle& operator=(const TUniqueHandle&) = delete;

  H Get() const { return h_; }
  bool Valid() const { return h_ != Traits::Invalid(); }
  explicit operator bool() const { return Valid(); }
  H Release() { return std::exchange(h_, Traits::Invalid()); }
  void Reset(H h = Traits::Invalid()) {
    if (h_ != Traits::Invalid()) Traits::Close(h_);
    h_ = h;
  }

private:
  H h_ = Traits::Invalid();
};

namespace handle_detail {
template <typename T, void (*CloseFn)(T)>
struct NullTraits {
  using Type = T;
  static T Invalid() { return nullptr; }
  static void Close(T h) { CloseFn(h); }
};
inline void CloseKernel(HANDLE h) { ::CloseHandle(h); }
inline void CloseKey(HKEY h) { ::RegCloseKey(h); }
inline void DeleteGdi(HGDIOBJ h) { ::DeleteObject(h); }
inline void FreeLibraryHandle(HMODULE h) { ::FreeLibrary(h); }
inline void DestroyMenuHandle(HMENU h) { ::DestroyMenu(h); }
inline void DestroyIconHandle(HICON h) { ::DestroyIcon(h); }
struct FileTraits {
  using Type = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { ::CloseHandle(h); }
};
}  // namespace handle_detail

// CreateFile, CreateMailslot: INVALID_HANDLE_VALUE on failure.
using TFileHandle = TUniqueHandle<handle_detail::FileTraits>;
// Events, threads, processes: null on failure.
using TKernelHandle = TUniqueHandle<handle_detail::NullTraits<HANDLE, handle_detail::CloseKernel>>;
using TRegKey = TUniqueHandle<handle_detail::NullTraits<HKEY, handle_detail::CloseKey>>;
using TGdiObject = TUniqueHandle<handle_detail::NullTraits<HGDIOBJ, handle_detail::DeleteGdi>>;
using TModule = TUniqueHandle<handle_detail::NullTraits<HMODULE, handle_detail::FreeLibraryHandle>>;
using TMenuHandle = TUniqueHandle<handle_detail::NullTraits<HMENU, handle_detail::DestroyMenuHandle>>;
using TIconHandle = TUniqueHandle<handle_detail::NullTraits<HICON, handle_detail::DestroyIconHandle>>;

#endif  // BRIVOLAN_WIN_BASE_HANDLE_H_
