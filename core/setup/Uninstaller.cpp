#include "core/setup/Uninstaller.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Utils.h"
#include "core/setup/InstallJournal.h"
#include "core/setup/SetupPaths.h"
#include "core/setup/SetupTexts.h"
#include "core/setup/SetupUtils.h"

using setup_text::Format;

namespace {
// The root's handle value before the first "|"; only the two roots the installer writes.
std::optional<uint32_t> ParseRoot(std::string_view s) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if (v != kHKeyCurrentUser && v != kHKeyLocalMachine) return std::nullopt;
  return static_cast<uint32_t>(v);
}
}  // namespace

TUninstaller::TUninstaller(const TSetupPorts& ports, const std::string& appDir)
    : ports_(ports), appDir_(IncludeTrailingDelimiter(appDir)) {}

void TUninstaller::Uninstall() {
  ISetupFileSystem& fs = *ports_.Files;
  std::string journal = appDir_ + kInstallJournalName;
  std::vector<std::string> lines;
  try {
    if (!fs.FileExists(journal)) return;
    lines = LoadJournal(fs, journal);
  } catch (const std::exception& e) {
    throw EInstallException(e.what());
  }
  while (!lines.empty()) {
    try {
      Undo(lines.back());
    } catch (...) {
      // One step cannot stop the uninstallation.
    }
    lines.pop_back();
  }
  if (!fs.RemoveFile(journal)) throw EInstallException("Cannot delete file \"" + journal + "\"");
}

void TUninstaller::Undo(const std::string& line) {
  size_t p = line.find(' ');
  if (p == std::string::npos) return;
  std::string action = line.substr(0, p), argument = line.substr(p + 1);
  if (action == "CreateFolder")
    RemoveFolder(argument);
  else if (action == "CreateFile")
    RemoveFile(argument);
  else if (action == "CreteRegValue")
    DeleteRegValue(argument);
  else if (action == "CreteRegKey")
    DeleteRegKey(argument);
  else if (action == "RegisterServer")
    UnregisterServer(argument);
}

void TUninstaller::RemoveFolder(const std::string& folder) { ports_.Files->RemoveDir(folder); }

void TUninstaller::RemoveFile(const std::string& fileName) { ports_.Files->RemoveFile(fileName); }

void TUninstaller::DeleteRegValue(const std::string& argument) {
  size_t p = argument.find('|');
  if (p == std::string::npos) return;
  auto root = ParseRoot(std::string_view(argument).substr(0, p));
  std::string rest = argument.substr(p + 1);
  size_t q = rest.find('|');
  if (!root || q == std::string::npos) return;
  if (auto key = ports_.Registry->OpenKey(*root, rest.substr(0, q), true)) key->DeleteValue(rest.substr(q + 1));
}

void TUninstaller::DeleteRegKey(const std::string& argument) {
  size_t p = argument.find('|');
  if (p == std::string::npos) return;
  auto root = ParseRoot(std::string_view(argument).substr(0, p));
  std::string key = argument.substr(p + 1);
  // An empty key would be the whole root.
  if (!root || Trim(key).empty() || key.front() == '\\') return;
  ports_.Registry->DeleteKeyTree(*root, key);
}

void TUninstaller::UnregisterServer(const std::string& fileName) {
  ISetupFileSystem& fs = *ports_.Files;
  if (!setup_path::IsInside(fs.ExpandFileName(fileName), fs.ExpandFileName(appDir_)))
    throw EUninstallException(Format(setup_text::kUnregisterLoad, fileName));
  switch (ports_.Com->Unregister(fileName)) {
    case TServerCall::Ok: return;
    case TServerCall::NotLoadable: throw EUninstallException(Format(setup_text::kUnregisterLoad, fileName));
    case TServerCall::NoEntryPoint: throw EUninstallException(Format(setup_text::kUnregisterEntry, fileName));
    case TServerCall::Failed: throw EUninstallException(Format(setup_text::kUnregisterFailed, fileName));
  }
}
