/*
 * Holds the standard installation layout and checks journal entries against it. TInstallFootprint
 * expands every path through the file-system port, rejects paths without a drive, and compares
 * with folded case. Files and folders count as own when they are inside the installation folder or
 * where the layout's shortcuts go; those places are asked of the shell once and cached. Keys and
 * values count as own at or below the uninstall, class and menu keys or as the Run value.
 * TakenOver lets the Run value and the uninstall entry be kept when they now start another
 * installation's program.
 */
#include "core/setup/InstallLayout.h"

#include <optional>

#include "core/base/Utf8.h"
#include "core/base/Utils.h"
#include "core/files/WindowsPaths.h"

namespace {
// Path and key names are compared case-folded, as Windows compares them.
bool Same(std::string_view a, std::string_view b) { return FoldPathCase(a) == FoldPathCase(b); }

// key is own or one of its sub-keys; no empty, "." or ".." part is let through.
bool IsKeyOrBelow(std::string_view key, std::string_view own) {
  // The prefix must match own regardless of case; e.g. key "A\B\C" with own "a\b" leaves rest
  // "\C".
  if (key.size() < own.size() || !Same(key.substr(0, own.size()), own)) return false;
  std::string_view rest = key.substr(own.size());
  if (rest.empty()) return true;
  // Requiring a delimiter stops "...\BrivolanX" from passing as a sub-key of "...\Brivolan".
  if (rest.front() != '\\') return false;
  rest.remove_prefix(1);
  for (;;) {
    size_t p = rest.find('\\');
    std::string_view part = rest.substr(0, p);
    // Parts such as "own\\x" or "own\..\Other" are refused, so a key can neither climb out of own
    // nor hide a doubled delimiter.
    if (part.empty() || part == "." || part == "..") return false;
    if (p == std::string_view::npos) return true;
    rest.remove_prefix(p + 1);
  }
}
}  // namespace

// Built once on first call and shared. The aggregate order is shortcuts, RunValueName, MenuText,
// ServerClassKey; RunTarget and UninstallTarget keep their defaults.
const TInstallLayout& StandardInstallLayout() {
  static const TInstallLayout layout{
      {{kCsidlDesktopDirectory, "", "Brivolan.lnk", "Agent.exe", ""},
       {kCsidlPrograms, "Brivolan", "Brivolan.lnk", "Agent.exe", ""},
       {kCsidlPrograms, "Brivolan", "Uninstall.lnk", "Uninstall.exe", ""}},
      "Brivolan",
      "&Copy to Brivolan",
      "Software\\Classes\\CLSID\\{DA958689-C38D-4F02-AB7C-E2A516BC993C}",
  };
  return layout;
}

TInstallFootprint::TInstallFootprint(const TSetupPorts& ports, const std::string& appDir,
                                     TInstallLayout layout)
    : ports_(ports), layout_(std::move(layout)) {
  // The delimiter is added before expanding so the folder form is kept. An appDir without a drive
  // leaves appDir_ empty, and then OwnFile and OwnFolder own nothing.
  appDir_ = Expand(IncludeTrailingDelimiter(appDir));
}

std::string TInstallFootprint::Expand(const std::string& path) {
  // Only full paths: a relative one would mean whatever the current folder is.
  if (windows_path::FileDrive(path).empty()) return {};
  // E.g. "C:\App\..\App\x.dll" comes back as "C:\App\x.dll", so the path that was checked is the
  // one acted on.
  return ports_.Files->ExpandFileName(path);
}

const std::vector<TInstallFootprint::TShortcutPlace>& TInstallFootprint::Places() {
  // placesKnown_ is set before the work, so a missing shell or unknown folders still leave the
  // list marked as known and it is never computed twice.
  if (placesKnown_) return places_;
  placesKnown_ = true;
  if (!ports_.Shell) return places_;
  for (const TLayoutShortcut& s : layout_.Shortcuts) {
    std::string special = ports_.Shell->SpecialFolderPath(s.Folder);
    // A CSIDL the shell has no folder for yields no place, so no link there can be owned.
    if (special.empty()) continue;
    // The same folder the installer computes for the link.
    TShortcutPlace p;
    p.Base = Expand(IncludeTrailingDelimiter(special));
    p.Dir = Expand(IncludeTrailingDelimiter(IncludeTrailingDelimiter(special) + s.SubFolder));
    // A special folder without a drive expands to empty and is skipped.
    if (p.Base.empty() || p.Dir.empty()) continue;
    // The delimiter is added again so Base and Dir always end in "\", as OwnFolder's comparisons
    // expect.
    p.Base = IncludeTrailingDelimiter(p.Base);
    p.Dir = IncludeTrailingDelimiter(p.Dir);
    p.File = p.Dir + s.LinkName;
    places_.push_back(std::move(p));
  }
  return places_;
}

std::string TInstallFootprint::OwnFile(const std::string& fileName) {
  std::string full = Expand(fileName);
  // Without a usable installation folder nothing is owned.
  if (full.empty() || appDir_.empty()) return {};
  // Anything below the installation folder counts, but not the folder itself. E.g. with appDir_
  // "C:\App\", "C:\App\a.dll" is own and "C:\App" is not.
  if (windows_path::IsInside(full, appDir_) && !Same(IncludeTrailingDelimiter(full), appDir_))
    return full;
  // Outside the installation folder, only the exact link files of the layout's shortcuts count.
  for (const TShortcutPlace& p : Places())
    if (Same(full, p.File)) return full;
  return {};
}

std::string TInstallFootprint::OwnFolder(const std::string& folder) {
  std::string full = Expand(folder);
  if (full.empty() || appDir_.empty()) return {};
  if (windows_path::IsInside(full, appDir_)) return full;
  // A shortcut's sub-folder and the folders between it and its special folder.
  std::string dir = IncludeTrailingDelimiter(full);
  // E.g. with Base "C:\Start\" and Dir "C:\Start\Brivolan\", "C:\Start\Brivolan" is own and
  // "C:\Start" is not, so the special folder itself is always kept.
  for (const TShortcutPlace& p : Places())
    if (windows_path::IsInside(p.Dir, dir) && windows_path::IsInside(dir, p.Base) &&
        !Same(dir, p.Base))
      return full;
  return {};
}

bool TInstallFootprint::OwnKey(uint32_t root, const std::string& key) const {
  // Only the two roots the installer writes under; any other root value read from the journal is
  // refused.
  if (root != kHKeyCurrentUser && root != kHKeyLocalMachine) return false;
  // Per-user installations write the uninstall entry and the class under the user.
  if (IsKeyOrBelow(key, kUninstallKey)) return true;
  if (!layout_.ServerClassKey.empty() && IsKeyOrBelow(key, layout_.ServerClassKey)) return true;
  // The menu entry is written only under HKEY_CURRENT_USER, as kIEMenuExtKey followed by the menu
  // text.
  return root == kHKeyCurrentUser && !layout_.MenuText.empty() &&
         IsKeyOrBelow(key, std::string(kIEMenuExtKey) + layout_.MenuText);
}

bool TInstallFootprint::OwnContainerKey(uint32_t root, const std::string& key) const {
  if (root != kHKeyCurrentUser) return false;
  // parentOf(own) holds when key is a strict ancestor of own, e.g. "SOFTWARE\Microsoft" for the
  // uninstall key.
  auto parentOf = [&](const std::string& own) { return IsKeyOrBelow(own, key) && !Same(own, key); };
  // The Run key counts as well as its parents, because IsKeyOrBelow(kInstallRunKey, key) also
  // holds when key equals it.
  return parentOf(kUninstallKey) ||
         (!layout_.MenuText.empty() && parentOf(kIEMenuExtKey + layout_.MenuText)) ||
         IsKeyOrBelow(kInstallRunKey, key);
}

bool TInstallFootprint::StartsProgram(const std::string& commandLine, const std::string& file) {
  // Both sides are expanded, so a path without a drive never matches.
  std::string want = Expand(file);
  if (want.empty()) return false;
  auto names = [&](std::string_view path) {
    std::string full = Expand(std::string(path));
    return !full.empty() && Same(full, want);
  };
  std::string_view c = commandLine;
  // When quoted, the text between the quotes must name the file and be followed by the end or a
  // blank, e.g. "\"C:\App\Agent.exe\" -hidden".
  if (!c.empty() && c.front() == '"') {
    size_t q = c.find('"', 1);
    return q != std::string_view::npos && names(c.substr(1, q - 1)) &&
           (q + 1 == c.size() || c[q + 1] == ' ');
  }
  // Unquoted, the path may hold blanks itself: any blank may end it.
  for (size_t i = 1; i <= c.size(); ++i)
    if ((i == c.size() || c[i] == ' ') && names(c.substr(0, i))) return true;
  // Reached when neither any blank-ended prefix nor the whole line names the file. E.g.
  // "C:\Program Files\App\Agent.exe -hidden" tries "C:\Program" first, then longer prefixes.
  return false;
}

bool TInstallFootprint::TakenOver(uint32_t root, const std::string& key, const std::string& name) {
  // True only when the value exists as a string and does not start this installation's program; a
  // missing key or value is no takeover.
  auto startsOther = [&](const std::string& valueKey, const char* valueName,
                         const std::string& program) {
    auto k = ports_.Registry->OpenKey(root, valueKey, false);
    std::optional<std::string> value = k ? k->ReadString(valueName) : std::nullopt;
    return value && !StartsProgram(*value, appDir_ + program);
  };
  // The Run value counts only under HKEY_CURRENT_USER and only with the layout's value name.
  if (root == kHKeyCurrentUser && !layout_.RunValueName.empty() && Same(key, kInstallRunKey) &&
      Same(name, layout_.RunValueName))
    return startsOther(kInstallRunKey, layout_.RunValueName.c_str(), layout_.RunTarget);
  // Any key at or below the uninstall key is judged by the entry's UninstallString, whatever value
  // name was asked.
  if (IsKeyOrBelow(key, kUninstallKey))
    return startsOther(kUninstallKey, "UninstallString", layout_.UninstallTarget);
  return false;
}

bool TInstallFootprint::OwnValue(uint32_t root, const std::string& key,
                                 const std::string& name) const {
  // Every value inside an own key is own; beyond that, only the layout's Run value is.
  if (OwnKey(root, key)) return true;
  return root == kHKeyCurrentUser && !layout_.RunValueName.empty() && Same(key, kInstallRunKey) &&
         Same(name, layout_.RunValueName);
}
