/*
 * Implements THtmlView as an outer window of a private class that holds one rich-edit child, which
 * CreateEdit replaces for each later answer or change of wrap mode. The outer window finds its
 * object through GWLP_USERDATA, set at WM_NCCREATE from the create parameter, and it passes
 * sizing, focus and link notices to OnMessage and OnNotify. The edit control is subclassed so that
 * its context-menu requests go to ShowContextMenu. Show streams RTF in through StreamIn and then
 * marks each link range. A click inside a range goes to OpenLink, which checks the address before
 * the opener gets it. WM_NCDESTROY clears both handles, so an object that outlives its windows
 * stops touching them.
 */
#include "win/html/HtmlView.h"

#include <richedit.h>

#include <algorithm>
#include <mutex>

#include "core/balloon/BalloonText.h"
#include "core/base/Exception.h"
#include "core/html/SafeAddress.h"
#include "win/base/Handle.h"

namespace {

constexpr wchar_t kViewClass[] = L"BrivolanHtmlView";
constexpr UINT_PTR kSubclassId = 1;
constexpr UINT kCopyCommand = 1;

// The rich-edit window class, its library loaded once for the process.
const wchar_t* RichEditClass() {
  // The libraries are tried in order on the first call only. The result, even a null one, is kept
  // for every later call, so a failed load is never retried.
  static const wchar_t* cls = []() -> const wchar_t* {
    if (::LoadLibraryW(L"Msftedit.dll")) return L"RICHEDIT50W";
    if (::LoadLibraryW(L"riched20.dll")) return L"RichEdit20W";
    return nullptr;
  }();
  return cls;
}

void RegisterViewClass(WNDPROC proc) {
  // The class is registered once per process, however many views are created.
  static std::once_flag once;
  std::call_once(once, [proc] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kViewClass;
    ::RegisterClassExW(&wc);
  });
}

// What StreamIn reads from: the RTF string, and how many bytes have already gone to the control.
struct TStreamSource {
  const std::string* Text;
  size_t Pos;
};

DWORD CALLBACK StreamIn(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
  auto* src = reinterpret_cast<TStreamSource*>(cookie);
  // Copies at most what the control asks for. For example, 10,000 bytes with a 4,096-byte buffer
  // arrive as 4,096, 4,096 and 1,808, and then a read of 0 ends the stream.
  size_t n = std::min(static_cast<size_t>(size), src->Text->size() - src->Pos);
  std::copy_n(src->Text->data() + src->Pos, n, buffer);
  src->Pos += n;
  *read = static_cast<LONG>(n);
  return 0;
}

void ShellOpen(const std::string& address) {
  // The address is taken as ANSI-code-page text. The first call, with no buffer, returns the wide
  // length.
  int n = ::MultiByteToWideChar(CP_ACP, 0, address.data(), static_cast<int>(address.size()),
                                nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, address.data(), static_cast<int>(address.size()), wide.data(),
                        n);
  ::ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

// The shell opener is the default; SetLinkOpener replaces it.
THtmlView::THtmlView(HWND parent, const RECT& bounds, int id) : opener_(ShellOpen) {
  const wchar_t* editClass = RichEditClass();
  if (!editClass) throw Exception("The rich-edit control is not available");
  RegisterViewClass(&THtmlView::WindowProc);
  // Passing this as the create parameter lets WindowProc bind the object at WM_NCCREATE, so hwnd_
  // is set while creation is still under way.
  hwnd_ = ::CreateWindowExW(
      WS_EX_CONTROLPARENT, kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, bounds.left,
      bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), this);
  if (!hwnd_) throw Exception("Cannot create the HTML view");
  // If the edit control fails, the outer window is destroyed before the rethrow. Its WM_NCDESTROY
  // also clears hwnd_.
  try {
    CreateEdit(true);
  } catch (...) {
    ::DestroyWindow(hwnd_);
    throw;
  }
}

// A fresh control per answer: emptying a large document is slow in some rich-edit
// versions, destroying one is not.
void THtmlView::CreateEdit(bool wrap) {
  // The new control fills the outer window's client area, and WM_SIZE keeps it that way.
  RECT client = {};
  ::GetClientRect(hwnd_, &client);
  const DWORD sideways = wrap ? 0 : WS_HSCROLL | ES_AUTOHSCROLL;
  HWND edit = ::CreateWindowExW(
      0, RichEditClass(), L"",
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | sideways,
      0, 0, client.right, client.bottom, hwnd_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  // The old control is destroyed only after the new one exists, so a failure here leaves the
  // control that is showing in place.
  if (!edit) throw Exception("Cannot create the HTML view");
  if (edit_) {
    ::RemoveWindowSubclass(edit_, &THtmlView::EditProc, kSubclassId);
    ::DestroyWindow(edit_);
  }
  edit_ = edit;
  ::SetWindowSubclass(edit_, &THtmlView::EditProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  // Only our own links: addresses typed as text are not to be opened.
  ::SendMessageW(edit_, EM_AUTOURLDETECT, FALSE, 0);
  ::SendMessageW(edit_, EM_SETEVENTMASK, 0, ENM_LINK);
  // Without this an answer would be cut at the control's default of 32K characters.
  ::SendMessageW(edit_, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
  // The start page's one-pixel margin.
  ::SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
  // A line width of one: lines are not wrapped.
  if (!wrap) ::SendMessageW(edit_, EM_SETTARGETDEVICE, 0, 1);
  wraps_ = wrap;
}

THtmlView::~THtmlView() {
  // The subclass is removed before the windows go, so EditProc cannot reach an object being
  // destroyed.
  if (edit_) ::RemoveWindowSubclass(edit_, &THtmlView::EditProc, kSubclassId);
  // Clearing the user data first keeps WM_NCDESTROY from writing into this object during its
  // destruction.
  if (hwnd_) {
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }
}

void THtmlView::SetBounds(const RECT& b) {
  ::MoveWindow(hwnd_, b.left, b.top, b.right - b.left, b.bottom - b.top, TRUE);
}

void THtmlView::Show(const TRichText& text) {
  if (!hwnd_) return;  // the parent window is gone
  // Paragraphs the control would take long to wrap are shown unwrapped, scrolled sideways.
  const bool wrap = WrapsQuickly(text.Text);
  // Every answer after the first gets a fresh control, and so does any change of wrapping. The
  // first answer reuses the constructor's wrapped control when it wraps too.
  if (loaded_ || wrap != wraps_) CreateEdit(wrap);
  loaded_ = true;
  ::SendMessageW(edit_, WM_SETREDRAW, FALSE, 0);
  // Redrawing stays off while the text streams in and links are marked. EM_STREAMIN reads from src
  // through StreamIn before it returns.
  TStreamSource src{&text.Rtf, 0};
  EDITSTREAM es = {};
  es.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
  es.pfnCallback = StreamIn;
  ::SendMessageW(edit_, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
  links_ = text.Links;
  // Each link range is selected and given the link effect, so the control sends EN_LINK for clicks
  // and cursor moves over it.
  for (const TRichLink& l : links_) {
    CHARRANGE range = {l.Start, l.End};
    ::SendMessageW(edit_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W cf = {};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_LINK;
    cf.dwEffects = CFE_LINK;
    ::SendMessageW(edit_, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  }
  // Clearing the selection matters: a selection left on the last link would make OnNotify ignore
  // link clicks.
  CHARRANGE none = {0, 0};
  ::SendMessageW(edit_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&none));
  ::SendMessageW(edit_, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(edit_, nullptr, TRUE);
  ::SendMessageW(edit_, WM_VSCROLL, SB_TOP, 0);
}

std::string THtmlView::InnerText() const {
  // The length is measured in bytes of the ANSI code page with CR LF line ends, matching what
  // GETTEXTEX returns below.
  GETTEXTLENGTHEX len = {GTL_USECRLF | GTL_PRECISE | GTL_NUMBYTES, CP_ACP};
  LRESULT bytes = ::SendMessageW(edit_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&len), 0);
  if (bytes <= 0) return {};
  // One byte more for the terminating null the control writes.
  std::string text(static_cast<size_t>(bytes) + 1, '\0');
  GETTEXTEX get = {};
  get.cb = static_cast<DWORD>(text.size());
  get.flags = GT_USECRLF;
  get.codepage = CP_ACP;
  LRESULT got = ::SendMessageW(edit_, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                               reinterpret_cast<LPARAM>(text.data()));
  // Cut to the bytes actually copied, kept between 0 and the measured length.
  text.resize(static_cast<size_t>(std::max<LRESULT>(0, std::min<LRESULT>(got, bytes))));
  return text;
}

bool THtmlView::HasSelection() const {
  CHARRANGE sel = {};
  ::SendMessageW(edit_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
  // An empty selection has equal ends; a caret at 5 gives 5 and 5.
  return sel.cpMax != sel.cpMin;
}

void THtmlView::Copy() const { ::SendMessageW(edit_, WM_COPY, 0, 0); }

std::vector<std::string> THtmlView::ContextMenuItems() const {
  if (!HasSelection()) return {};
  return {"&Copy"};
}

bool THtmlView::OpenLink(const std::string& address) {
  // Addresses that fail the check are refused even under a replaced opener. With a null opener the
  // call still returns true.
  if (!IsWebOrMailAddress(address)) return false;
  if (opener_) opener_(address);
  return true;
}

void THtmlView::ShowContextMenu(POINT at) {
  std::vector<std::string> items = ContextMenuItems();
  if (items.empty()) return;
  TMenuHandle menu(::CreatePopupMenu());
  if (!menu) return;
  ::AppendMenuA(menu.Get(), MF_STRING, kCopyCommand, items[0].c_str());
  // Windows passes -1,-1 when the menu is asked for from the keyboard.
  if (at.x == -1 && at.y == -1) {  // from the keyboard: at the view's corner
    at = {0, 0};
    ::ClientToScreen(edit_, &at);
  }
  // TPM_RETURNCMD returns the chosen command instead of posting it; 0 means nothing was chosen.
  UINT cmd =
      ::TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
  menu.Reset();
  if (cmd == kCopyCommand) Copy();
}

LRESULT CALLBACK THtmlView::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Any message before WM_NCCREATE finds no object and goes to DefWindowProcW. From here on,
  // messages reach OnMessage.
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    static_cast<THtmlView*>(cs->lpCreateParams)->hwnd_ = hwnd;
  } else if (msg == WM_NCDESTROY) {
    // The parent went first: the object outlives its windows and must not touch them.
    if (auto* gone = reinterpret_cast<THtmlView*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
      gone->hwnd_ = gone->edit_ = nullptr;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return ::DefWindowProcW(hwnd, msg, wp, lp);
  }
  auto* self = reinterpret_cast<THtmlView*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return ::DefWindowProcW(hwnd, msg, wp, lp);
  try {
    return self->OnMessage(msg, wp, lp);
  } catch (...) {
    return 0;  // nothing may cross into Windows
  }
}

LRESULT THtmlView::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      // LOWORD and HIWORD of lp are the new client width and height.
      if (edit_) ::MoveWindow(edit_, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
      return 0;
    case WM_NOTIFY:
      // The edit child sends its link notices to this parent window.
      return OnNotify(*reinterpret_cast<const NMHDR*>(lp));
    case WM_SETFOCUS:
      if (edit_) ::SetFocus(edit_);
      return 0;
  }
  return ::DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT THtmlView::OnNotify(const NMHDR& hdr) {
  // Only EN_LINK from the current control counts.
  if (hdr.hwndFrom != edit_ || hdr.code != EN_LINK) return 0;
  const auto& link = reinterpret_cast<const ENLINK&>(hdr);
  // Returning nonzero stops the control from handling the cursor message itself.
  if (link.msg == WM_SETCURSOR) {
    ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // the hand
    return 1;
  }
  if (link.msg != WM_LBUTTONUP) return 0;
  // A drag that selected text is not a click on the link.
  if (HasSelection()) return 0;
  for (const TRichLink& l : links_) {
    // A link is hit when the reported range overlaps it. For a link from 10 to 20, a range of 15
    // to 16 matches and 20 to 21 does not.
    if (link.chrg.cpMin < l.End && link.chrg.cpMax > l.Start) {
      OpenLink(l.Address);
      return 1;
    }
  }
  return 0;
}

LRESULT CALLBACK THtmlView::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                     DWORD_PTR data) {
  if (msg == WM_CONTEXTMENU) {
    try {
      // Screen coordinates come as signed 16-bit halves and may be negative on monitors left of or
      // above the primary one.
      reinterpret_cast<THtmlView*>(data)->ShowContextMenu(
          {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
    } catch (...) {
    }
    return 0;  // the control's own menu never shows
  }
  return ::DefSubclassProc(hwnd, msg, wp, lp);
}
