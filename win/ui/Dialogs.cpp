/*
 * Wraps the common open and save dialogs, the folder picker and the modeless find dialog. Both
 * file dialogs use Prepare, which converts texts into a TDialogTexts that must outlive the call
 * because OPENFILENAMEW points into it, and RunWithBuffer, which retries with a larger name buffer
 * when the dialog reports that the buffer is too small. Titles and filters go in as code-page text
 * and paths as UTF-8, and chosen paths come back as UTF-8. TFindDialog registers its window as
 * modeless with the application and gets notifications through the static Dispatch, which finds
 * the object through lCustData.
 */
#include "win/ui/Dialogs.h"

#include <cderr.h>

#include "win/base/Handle.h"
#include "win/base/WideText.h"
#include "win/ui/Application.h"

namespace {
// The filter is pairs of NUL-terminated strings followed by one more NUL, e.g. {"Text (*.txt)",
// "*.txt"} gives "Text (*.txt)\0*.txt\0\0".
std::wstring FilterText(const TFileDialogParams& p) {
  std::wstring f;
  for (auto& [text, pattern] : p.Filter) {
    f += CodePageToWide(text);
    f += L'\0';
    f += CodePageToWide(pattern);
    f += L'\0';
  }
  f += L'\0';
  return f;
}

// Runs the dialog, growing the name buffer when the user picked more than fits.
template <typename Fn>
bool RunWithBuffer(OPENFILENAMEW& ofn, std::vector<wchar_t>& buffer, const std::string& initial,
                   Fn run) {
  const std::wstring name = Utf8ToWide(initial);
  // The buffer holds at least 32K characters so that a large multiple selection usually fits on
  // the first run; a longer initial name gets its length plus a NUL.
  buffer.assign(std::max<size_t>(name.size() + 1, 32 * 1024), L'\0');
  std::copy(name.begin(), name.end(), buffer.begin());
  for (;;) {
    // Both fields are set again on each pass because assign may have moved the buffer.
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    if (run(&ofn)) return true;
    // Only a too-small buffer is retried; a cancel or any other error returns false, and retries
    // stop once the buffer exceeds 64M characters.
    if (::CommDlgExtendedError() != FNERR_BUFFERTOOSMALL || buffer.size() > (64u << 20))
      return false;
    // Each retry is four times larger: 32768, 131072, 524288 characters and so on.
    buffer.assign(buffer.size() * 4, L'\0');
  }
}

// The texts the dialog points at while it runs.
struct TDialogTexts {
  std::wstring Filter, Title, DefaultExt, InitialDir;
};

OPENFILENAMEW Prepare(const TFileDialogParams& p, TDialogTexts& t) {
  t.Filter = FilterText(p);
  t.Title = CodePageToWide(p.Title);
  t.DefaultExt = CodePageToWide(p.DefaultExt);
  t.InitialDir = Utf8ToWide(p.InitialDir);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = p.Owner;
  // Empty texts become null pointers so the dialog uses its own defaults; nFilterIndex 1 selects
  // the first filter pair.
  ofn.lpstrFilter = p.Filter.empty() ? nullptr : t.Filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrTitle = t.Title.empty() ? nullptr : t.Title.c_str();
  ofn.lpstrDefExt = t.DefaultExt.empty() ? nullptr : t.DefaultExt.c_str();
  ofn.lpstrInitialDir = t.InitialDir.empty() ? nullptr : t.InitialDir.c_str();
  // OFN_NOCHANGEDIR keeps the process's current directory as it was.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | p.ExtraFlags;
  return ofn;
}
}  // namespace

std::vector<std::string> OpenFileDialog(const TFileDialogParams& p) {
  TDialogTexts texts;
  OPENFILENAMEW ofn = Prepare(p, texts);
  // Whether the file must exist is the caller's (ExtraFlags): a caller may confirm a new
  // name instead and report a missing file itself.
  ofn.Flags |= p.MultiSelect ? OFN_ALLOWMULTISELECT : 0;
  std::vector<wchar_t> buffer;
  std::vector<std::string> files;
  if (!RunWithBuffer(ofn, buffer, p.FileName, ::GetOpenFileNameW)) return files;
  // One name: the full path. Several: the folder, then each name, NUL-separated.
  const wchar_t* s = buffer.data();
  std::wstring first = s;
  s += first.size() + 1;
  // A NUL right after the first string means a single selection, and that string is the full path.
  if (!*s) {
    files.push_back(WideToUtf8(first));
    return files;
  }
  // The folder gets a separator before each name is appended unless it already ends in one, as a
  // drive root such as "C:\" does.
  if (!first.empty() && first.back() != L'\\') first += L'\\';
  while (*s) {
    std::wstring name = s;
    files.push_back(WideToUtf8(first + name));
    s += name.size() + 1;
  }
  return files;
}

std::optional<std::string> SaveFileDialog(const TFileDialogParams& p) {
  TDialogTexts texts;
  OPENFILENAMEW ofn = Prepare(p, texts);
  // A save name must be in an existing folder; the overwrite question is optional.
  ofn.Flags |= OFN_PATHMUSTEXIST | (p.OverwritePrompt ? OFN_OVERWRITEPROMPT : 0);
  std::vector<wchar_t> buffer;
  if (!RunWithBuffer(ofn, buffer, p.FileName, ::GetSaveFileNameW)) return std::nullopt;
  return WideToUtf8(buffer.data());
}

std::optional<std::string> BrowseForFolder(HWND owner, const std::string& title, UINT flags) {
  const std::wstring caption = CodePageToWide(title);
  BROWSEINFOW bi{};
  bi.hwndOwner = owner;
  bi.lpszTitle = caption.c_str();
  bi.ulFlags = flags;
  TCoTaskMem<PIDLIST_ABSOLUTE> pidl(::SHBrowseForFolderW(&bi));
  // A null item list means the user cancelled.
  if (!pidl) return std::nullopt;
  wchar_t path[MAX_PATH] = {};  // the size the call demands
  if (!::SHGetPathFromIDListW(pidl.Get(), path)) return std::nullopt;
  return WideToUtf8(path);
}

TFindDialog::~TFindDialog() { Close(); }

UINT TFindDialog::Message() {
  // Registered once per process on the first call; the function-local static keeps the value.
  static UINT msg = ::RegisterWindowMessageA(FINDMSGSTRINGA);
  return msg;
}

void TFindDialog::Execute(HWND owner, const std::string& text) {
  // A second Execute while the dialog is open brings that dialog forward instead of opening
  // another.
  if (dialog_) {
    ::SetForegroundWindow(dialog_);
    return;
  }
  // The dialog writes the search text into buffer_, so it gets at least 256 characters, and
  // wFindWhatLen is its size capped at the WORD maximum.
  buffer_.assign(std::max<size_t>(text.size() + 1, 256), '\0');
  std::copy(text.begin(), text.end(), buffer_.begin());
  fr_ = {};
  fr_.lStructSize = sizeof fr_;
  fr_.hwndOwner = owner;
  fr_.lpstrFindWhat = buffer_.data();
  fr_.wFindWhatLen = static_cast<WORD>(std::min<size_t>(buffer_.size(), 0xFFFF));
  fr_.Flags = FR_DOWN | (HideWholeWord ? FR_HIDEWHOLEWORD : 0);
  // lCustData carries this object so that Dispatch can find it from the notification.
  fr_.lCustData = reinterpret_cast<LPARAM>(this);
  // FindTextA returns at once; fr_ and buffer_ are used by the dialog while it is open, and the
  // application's loop must route the dialog's keys, hence AddModeless.
  dialog_ = ::FindTextA(&fr_);
  TApplication::Instance().AddModeless(dialog_);
}

void TFindDialog::Close() {
  if (!dialog_) return;
  TApplication::Instance().RemoveModeless(dialog_);
  HWND d = dialog_;
  // dialog_ is cleared before DestroyWindow, so the object already counts as closed while the
  // window is destroyed.
  dialog_ = nullptr;
  ::DestroyWindow(d);
}

void TFindDialog::Dispatch(LPARAM lParam) {
  auto* fr = reinterpret_cast<FINDREPLACEA*>(lParam);
  auto* self = fr ? reinterpret_cast<TFindDialog*>(fr->lCustData) : nullptr;
  if (!self) return;
  // FR_DIALOGTERM: the user closed the dialog; its window goes by itself and the object only
  // forgets it.
  if (fr->Flags & FR_DIALOGTERM) {
    TApplication::Instance().RemoveModeless(self->dialog_);
    self->dialog_ = nullptr;
    return;
  }
  // Only Find Next reaches OnFind, and only when a handler is set.
  if ((fr->Flags & FR_FINDNEXT) && self->OnFind) {
    TOptions o;
    o.Down = fr->Flags & FR_DOWN;
    o.MatchCase = fr->Flags & FR_MATCHCASE;
    o.WholeWord = fr->Flags & FR_WHOLEWORD;
    self->OnFind(fr->lpstrFindWhat, o);
  }
}
