#ifndef BRIVOLAN_WIN_BASE_HANDLE_H_
#define BRIVOLAN_WIN_BASE_HANDLE_H_

#include <utility>

#include "win/base/Win.h"

#include <uxtheme.h>

// Owning, move-only wrapper of a handle or of a block the system allocated for the
// caller. Traits give the handle type, the value the creating call returns on failure,
// and how to close it.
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
  // For out-parameters (RegOpenKeyEx): closes what is held first.
  H* Put() {
    Reset();
    return &h_;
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
template <typename T>
inline void DeleteGdi(T h) {
  ::DeleteObject(h);
}
inline void DeleteDc(HDC h) { ::DeleteDC(h); }
inline void FreeLibraryHandle(HMODULE h) { ::FreeLibrary(h); }
inline void DestroyMenuHandle(HMENU h) { ::DestroyMenu(h); }
inline void DestroyIconHandle(HICON h) { ::DestroyIcon(h); }
inline void DestroyImageList(HIMAGELIST h) { ::ImageList_Destroy(h); }
inline void DestroyAccelerators(HACCEL h) { ::DestroyAcceleratorTable(h); }
inline void CloseTheme(HTHEME h) { ::CloseThemeData(h); }
template <typename P>
inline void FreeCoTaskMem(P p) {
  ::CoTaskMemFree(p);
}
template <typename P>
inline void FreeLocal(P p) {
  ::LocalFree(p);
}
template <typename P>
inline void UnmapView(P p) {
  ::UnmapViewOfFile(p);
}
inline void CloseFind(HANDLE h) { ::FindClose(h); }
template <void (*CloseFn)(HANDLE)>
struct InvalidValueTraits {
  using Type = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { CloseFn(h); }
};
template <typename T>
using Gdi = NullTraits<T, DeleteGdi<T>>;
}  // namespace handle_detail

// CreateFile, CreateMailslot: INVALID_HANDLE_VALUE on failure.
using TFileHandle = TUniqueHandle<handle_detail::InvalidValueTraits<handle_detail::CloseKernel>>;
// Events, threads, processes: null on failure.
using TKernelHandle = TUniqueHandle<handle_detail::NullTraits<HANDLE, handle_detail::CloseKernel>>;
using TRegKey = TUniqueHandle<handle_detail::NullTraits<HKEY, handle_detail::CloseKey>>;
using TModule = TUniqueHandle<handle_detail::NullTraits<HMODULE, handle_detail::FreeLibraryHandle>>;
using TMenuHandle =
    TUniqueHandle<handle_detail::NullTraits<HMENU, handle_detail::DestroyMenuHandle>>;
using TIconHandle =
    TUniqueHandle<handle_detail::NullTraits<HICON, handle_detail::DestroyIconHandle>>;
using TImageListHandle =
    TUniqueHandle<handle_detail::NullTraits<HIMAGELIST, handle_detail::DestroyImageList>>;
using TAcceleratorHandle =
    TUniqueHandle<handle_detail::NullTraits<HACCEL, handle_detail::DestroyAccelerators>>;
// FindFirstFile: INVALID_HANDLE_VALUE on failure, closed by FindClose.
using TFindHandle = TUniqueHandle<handle_detail::InvalidValueTraits<handle_detail::CloseFind>>;
// OpenThemeData's handle.
using TThemeHandle = TUniqueHandle<handle_detail::NullTraits<HTHEME, handle_detail::CloseTheme>>;
// Memory the system hands out, by its pointer type: COM's task allocator (ids, names,
// item lists), LocalAlloc (FormatMessage's text), a file mapping's view. Put() for the
// out-parameter.
template <typename P>
using TCoTaskMem = TUniqueHandle<handle_detail::NullTraits<P, handle_detail::FreeCoTaskMem<P>>>;
template <typename P>
using TLocalMem = TUniqueHandle<handle_detail::NullTraits<P, handle_detail::FreeLocal<P>>>;
template <typename P>
using TMappedView = TUniqueHandle<handle_detail::NullTraits<P, handle_detail::UnmapView<P>>>;
// Closes a file now, for a caller that must know its data reached the file: false when
// CloseHandle fails (GetLastError tells why); true when nothing was open.
inline bool CloseFile(TFileHandle& file) { return !file || ::CloseHandle(file.Release()); }
// GDI objects by their own handle types, so no cast is needed where they are used.
using TGdiObject = TUniqueHandle<handle_detail::Gdi<HGDIOBJ>>;
using TFontHandle = TUniqueHandle<handle_detail::Gdi<HFONT>>;
using TBitmapHandle = TUniqueHandle<handle_detail::Gdi<HBITMAP>>;
using TRegionHandle = TUniqueHandle<handle_detail::Gdi<HRGN>>;
using TBrushHandle = TUniqueHandle<handle_detail::Gdi<HBRUSH>>;
using TPenHandle = TUniqueHandle<handle_detail::Gdi<HPEN>>;
// A device context of CreateCompatibleDC or CreateDC (DeleteDC).
using TDCHandle = TUniqueHandle<handle_detail::NullTraits<HDC, handle_detail::DeleteDc>>;

// A window's or the screen's device context of GetDC, released to its window.
class TWindowDC {
public:
  explicit TWindowDC(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
  ~TWindowDC() {
    if (dc_) ::ReleaseDC(hwnd_, dc_);
  }
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

private:
  HWND hwnd_;
  HDC dc_;
};

// Selects an object into a device context for a scope and puts the old one back.
class TSelectObject {
public:
  TSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
  ~TSelectObject() {
    if (old_) ::SelectObject(dc_, old_);
  }
  TSelectObject(const TSelectObject&) = delete;
  TSelectObject& operator=(const TSelectObject&) = delete;

private:
  HDC dc_;
  HGDIOBJ old_;
};

#endif  // BRIVOLAN_WIN_BASE_HANDLE_H_
