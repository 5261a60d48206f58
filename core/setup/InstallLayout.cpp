#include "core/setup/InstallLayout.h"

#include "core/base/Utf8.h"
#include "core/base/Utils.h"
#include "core/setup/SetupPaths.h"

namespace {
bool Same(std::string_view a, std::string_view b) { return FoldPathCase(a) == FoldPathCase(b); }

// key is own or one of its sub-keys; no empty, "." or ".." part is let through.
bool IsKeyOrBelow(std::string_view key, std::string_view own) {
  if (key.size() < own.size() || !Same(key.substr(0, own.size()), own)) return false;
  std::string_view rest = key.substr(own.size());
  if (rest.empty()) return true;
  if (rest.front() != '\\') return false;
  rest.remove_prefix(1);
  for (;;) {
    size_t p = rest.find('\\');
    std::string_view part = rest.substr(0, p);
    if (part.empty() || part == "." || part == "..") return false;
    if (p == std::string_view::npos) return true;
    rest.remove_prefix(p + 1);
  }
}
}  // namespace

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

TInstallFootprint::TInstallFootprint(const TSetupPorts& ports, const std::string& appDir, TInstallLayout layout)
    : ports_(ports), layout_(std::move(layout)) {
  appDir_ = Expand(IncludeTrailingDelimiter(appDir));
}

std::string TInstallFootprint::Expand(const std::string& path) {
  // Only full paths: a relative one would mean whatever the current folder is.
  if (setup_path::FileDrive(path).empty()) return {};
  return ports_.Files->ExpandFileName(path);
}

const std::vector<TInstallFootprint::TShortcutPlace>& TInstallFootprint::Places() {
  if (placesKnown_) return places_;
  placesKnown_ = true;
  if (!ports_.Shell) return places_;
  for (const TLayoutShortcut& s : layout_.Shortcuts) {
    std::string special = ports_.Shell->SpecialFolderPath(s.Folder);
    if (special.empty()) continue;
    // The same folder the installer computes for the link.
    TShortcutPlace p;
    p.Base = Expand(IncludeTrailingDelimiter(special));
    p.Dir = Expand(IncludeTrailingDelimiter(IncludeTrailingDelimiter(special) + s.SubFolder));
    if (p.Base.empty() || p.Dir.empty()) continue;
    p.Base = IncludeTrailingDelimiter(p.Base);
    p.Dir = IncludeTrailingDelimiter(p.Dir);
    p.File = p.Dir + s.LinkName;
    places_.push_back(std::move(p));
  }
  return places_;
}

std::string TInstallFootprint::OwnFile(const std::string& fileName) {
  std::string full = Expand(fileName);
  if (full.empty() || appDir_.empty()) return {};
  if (setup_path::IsInside(full, appDir_) && !Same(IncludeTrailingDelimiter(full), appDir_)) return full;
  for (const TShortcutPlace& p : Places())
    if (Same(full, p.File)) return full;
  return {};
}

std::string TInstallFootprint::OwnFolder(const std::string& folder) {
  std::string full = Expand(folder);
  if (full.empty() || appDir_.empty()) return {};
  if (setup_path::IsInside(full, appDir_)) return full;
  // A shortcut's sub-folder and the folders between it and its special folder.
  std::string dir = IncludeTrailingDelimiter(full);
  for (const TShortcutPlace& p : Places())
    if (setup_path::IsInside(p.Dir, dir) && setup_path::IsInside(dir, p.Base) && !Same(dir, p.Base)) return full;
  return {};
}

bool TInstallFootprint::OwnKey(uint32_t root, const std::string& key) const {
  if (root != kHKeyCurrentUser && root != kHKeyLocalMachine) return false;
  // Per-user installations write the uninstall entry and the class under the user.
  if (IsKeyOrBelow(key, kUninstallKey)) return true;
  if (!layout_.ServerClassKey.empty() && IsKeyOrBelow(key, layout_.ServerClassKey)) return true;
  return root == kHKeyCurrentUser && !layout_.MenuText.empty() &&
         IsKeyOrBelow(key, std::string(kIEMenuExtKey) + layout_.MenuText);
}

bool TInstallFootprint::OwnValue(uint32_t root, const std::string& key, const std::string& name) const {
  if (OwnKey(root, key)) return true;
  return root == kHKeyCurrentUser && !layout_.RunValueName.empty() && Same(key, kInstallRunKey) &&
         Same(name, layout_.RunValueName);
}
