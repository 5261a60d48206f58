#include "win/ui/Dialogs.h"

#include <cderr.h>

#include "win/ui/Application.h"

namespace {
std::string FilterText(const TFileDialogParams& p) {
  std::string f;
  for (auto& [text, pattern] : p.Filter) {
    f += text;
    f += '\0';
    f += pattern;
    f += '\0';
  }
  f += '\0';
  return f;
}

// Runs the dialog, growing the name buffer when the user picked more than fits.
template <typename Fn>
bool RunWithBuffer(OPENFILENAMEA& ofn, std::vector<char>& buffer, const std::string& initial, Fn run) {
  buffer.assign(std::max<size_t>(initial.size() + 1, 32 * 1024), '\0');
  std::copy(initial.begin(), initial.end(), buffer.begin());
  for (;;) {
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    if (run(&ofn)) return true;
    if (::CommDlgExtendedError() != FNERR_BUFFERTOOSMALL || buffer.size() > (64u << 20)) return false;
    buffer.assign(buffer.size() * 4, '\0');
  }
}

OPENFILENAMEA Prepare(const TFileDialogParams& p, const std::string& filter) {
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = p.Owner;
  ofn.lpstrFilter = p.Filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrTitle = p.Title.empty() ? nullptr : p.Title.c_str();
  ofn.lpstrDefExt = p.DefaultExt.empty() ? nullptr : p.DefaultExt.c_str();
  ofn.lpstrInitialDir = p.InitialDir.empty() ? nullptr : p.InitialDir.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | p.ExtraFlags;
  return ofn;
}
}  // namespace

std::vector<std::string> OpenFileDialog(const TFileDialogParams& p) {
  std::string filter = FilterText(p);
  OPENFILENAMEA ofn = Prepare(p, filter);
  // Whether the file must exist is the caller's (ExtraFlags): a caller may confirm a new
  // name instead and report a missing file itself.
  ofn.Flags |= p.MultiSelect ? OFN_ALLOWMULTISELECT : 0;
  std::vector<char> buffer;
  std::vector<std::string> files;
  if (!RunWithBuffer(ofn, buffer, p.FileName, ::GetOpenFileNameA)) return files;
  // One name: the full path. Several: the folder, then each name, NUL-separated.
  const char* s = buffer.data();
  std::string first = s;
  s += first.size() + 1;
  if (!*s) {
    files.push_back(first);
    return files;
  }
  if (!first.empty() && first.back() != '\\') first += '\\';
  while (*s) {
    std::string name = s;
    files.push_back(first + name);
    s += name.size() + 1;
  }
  return files;
}

std::optional<std::string> SaveFileDialog(const TFileDialogParams& p) {
  std::string filter = FilterText(p);
  OPENFILENAMEA ofn = Prepare(p, filter);
  ofn.Flags |= OFN_PATHMUSTEXIST | (p.OverwritePrompt ? OFN_OVERWRITEPROMPT : 0);
  std::vector<char> buffer;
  if (!RunWithBuffer(ofn, buffer, p.FileName, ::GetSaveFileNameA)) return std::nullopt;
  return std::string(buffer.data());
}

std::optional<std::string> BrowseForFolder(HWND owner, const std::string& title) {
  BROWSEINFOA bi{};
  bi.hwndOwner = owner;
  bi.lpszTitle = title.c_str();
  bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE pidl = ::SHBrowseForFolderA(&bi);
  if (!pidl) return std::nullopt;
  // Long paths: SHGetPathFromIDListEx where available would do better; MAX_PATH is the
  // limit of the ANSI call.
  std::string path(MAX_PATH + 1, '\0');
  bool ok = ::SHGetPathFromIDListA(pidl, path.data());
  ::CoTaskMemFree(pidl);
  if (!ok) return std::nullopt;
  path.resize(std::char_traits<char>::length(path.c_str()));
  return path;
}

TFindDialog::~TFindDialog() { Close(); }

UINT TFindDialog::Message() {
  static UINT msg = ::RegisterWindowMessageA(FINDMSGSTRINGA);
  return msg;
}

void TFindDialog::Execute(HWND owner, const std::string& text) {
  if (dialog_) {
    ::SetForegroundWindow(dialog_);
    return;
  }
  buffer_.assign(std::max<size_t>(text.size() + 1, 256), '\0');
  std::copy(text.begin(), text.end(), buffer_.begin());
  fr_ = {};
  fr_.lStructSize = sizeof fr_;
  fr_.hwndOwner = owner;
  fr_.lpstrFindWhat = buffer_.data();
  fr_.wFindWhatLen = static_cast<WORD>(std::min<size_t>(buffer_.size(), 0xFFFF));
  fr_.Flags = FR_DOWN | (HideWholeWord ? FR_HIDEWHOLEWORD : 0);
  fr_.lCustData = reinterpret_cast<LPARAM>(this);
  dialog_ = ::FindTextA(&fr_);
  TApplication::Instance().AddModeless(dialog_);
}

void TFindDialog::Close() {
  if (!dialog_) return;
  TApplication::Instance().RemoveModeless(dialog_);
  HWND d = dialog_;
  dialog_ = nullptr;
  ::DestroyWindow(d);
}

void TFindDialog::Dispatch(LPARAM lParam) {
  auto* fr = reinterpret_cast<FINDREPLACEA*>(lParam);
  auto* self = fr ? reinterpret_cast<TFindDialog*>(fr->lCustData) : nullptr;
  if (!self) return;
  if (fr->Flags & FR_DIALOGTERM) {
    TApplication::Instance().RemoveModeless(self->dialog_);
    self->dialog_ = nullptr;
    return;
  }
  if ((fr->Flags & FR_FINDNEXT) && self->OnFind) {
    TOptions o;
    o.Down = fr->Flags & FR_DOWN;
    o.MatchCase = fr->Flags & FR_MATCHCASE;
    o.WholeWord = fr->Flags & FR_WHOLEWORD;
    self->OnFind(fr->lpstrFindWhat, o);
  }
}
