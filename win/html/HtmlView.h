#ifndef BRIVOLAN_WIN_HTML_HTMLVIEW_H_
#define BRIVOLAN_WIN_HTML_HTMLVIEW_H_

#include <functional>
#include <string>
#include <vector>

#include "core/html/RichText.h"
#include "win/base/Win.h"

// The balloon's HTML block: a child window holding a read-only rich-edit control
// (Msftedit.dll, else riched20.dll) that shows an answer as core converted it.
// It gives selection, copy, scrolling, a context menu with Copy only over a selection,
// and opens links outside the balloon, only when they are web or mail addresses.
// No script ever runs. User-interface thread only.
class THtmlView {
public:
  using TLinkOpener = std::function<void(const std::string& address)>;

  // Creates the view as a child of PARENT at BOUNDS (parent's client coordinates).
  // Throws Exception when neither rich-edit library can be loaded or the window fails.
  THtmlView(HWND parent, const RECT& bounds, int id = 0);
  ~THtmlView();
  THtmlView(const THtmlView&) = delete;
  THtmlView& operator=(const THtmlView&) = delete;

  HWND Handle() const { return hwnd_; }
  HWND EditHandle() const { return edit_; }
  void SetBounds(const RECT& bounds);

  // Shows TEXT in place of what was shown: loads its RTF and marks its links. Lines are
  // wrapped unless the text's paragraphs are too long to wrap quickly (WrapsQuickly).
  void Show(const TRichText& text);
  bool Wraps() const { return wraps_; }
  // The text the view shows, paragraphs ended by CR LF, in the code page.
  std::string InnerText() const;
  // The links shown, as character ranges of the control.
  const std::vector<TRichLink>& Links() const { return links_; }

  bool HasSelection() const;
  void Copy() const;
  // The context menu's items where it is asked for now: "&Copy" over a selection, else none.
  std::vector<std::string> ContextMenuItems() const;

  // Opens ADDRESS through the opener (the shell unless replaced) when it is a web or
  // mail address; false, and nothing opened, otherwise.
  bool OpenLink(const std::string& address);
  void SetLinkOpener(TLinkOpener opener) { opener_ = std::move(opener); }

private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                   DWORD_PTR data);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnNotify(const NMHDR& hdr);
  void ShowContextMenu(POINT at);
  // wrap: lines wrapped at the view's width, else scrolled sideways.
  void CreateEdit(bool wrap);

  HWND hwnd_ = nullptr;
  HWND edit_ = nullptr;
  bool loaded_ = false;
  bool wraps_ = true;
  std::vector<TRichLink> links_;
  TLinkOpener opener_;
};

#endif  // BRIVOLAN_WIN_HTML_HTMLVIEW_H_
