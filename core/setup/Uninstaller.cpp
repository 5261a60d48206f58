/*
 * Undoes an installation from its journal. Uninstall loads the lines and replays them newest first
 * through Undo, which dispatches on the word before the first space, and finally deletes the
 * journal. Each handler asks TInstallFootprint whether the path, key or value belongs to this
 * installation, and counts a skip otherwise. Registry arguments are split at "|", and the root
 * must be one of the two the installer writes. Errors of single steps are swallowed; only reading
 * or deleting the journal raises.
 */
#include "core/setup/Uninstaller.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Utils.h"
#include "core/files/WindowsPaths.h"
#include "core/setup/InstallJournal.h"
#include "core/setup/SetupTexts.h"
#include "core/setup/SetupUtils.h"

using setup_text::FormatPath;

namespace {
// The root's handle value before the first "|"; only the two roots the installer writes.
std::optional<uint32_t> ParseRoot(std::string_view s) {
  // The whole text must be a decimal number. For example, "12x" fails because end stops short, ""
  // fails with an error code, and a value too big for uint64_t also gives an error code.
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if (v != kHKeyCurrentUser && v != kHKeyLocalMachine) return std::nullopt;
  return static_cast<uint32_t>(v);
}
}  // namespace

TUninstaller::TUninstaller(const TSetupPorts& ports, const std::string& appDir)
    : TUninstaller(ports, appDir, StandardInstallLayout()) {}

TUninstaller::TUninstaller(const TSetupPorts& ports, const std::string& appDir,
                           TInstallLayout layout)
    : ports_(ports),
      appDir_(IncludeTrailingDelimiter(appDir)),
      own_(ports, appDir_, std::move(layout)) {}

void TUninstaller::Uninstall() {
  IFileTree& fs = *ports_.Files;
  std::string journal = appDir_ + kInstallJournalName;
  std::vector<std::string> lines;
  try {
    // Both the existence test and the load sit inside the try, so any file error becomes
    // EInstallException.
    if (!fs.FileExists(journal)) return;
    lines = LoadJournal(fs, journal);
  } catch (const std::exception& e) {
    throw EInstallException(e.what());
  }
  // Lines are replayed last first, so a later step, such as a file, is undone before an earlier
  // one, such as its folder.
  while (!lines.empty()) {
    try {
      Undo(lines.back());
    } catch (...) {
      // One step cannot stop the uninstallation.
    }
    lines.pop_back();
  }
  // A journal line may have named the journal itself.
  if (fs.FileExists(journal) && !fs.RemoveFile(journal))
    throw EInstallException("Cannot delete file \"" + journal + "\"");
}

void TUninstaller::Undo(const std::string& line) {
  size_t p = line.find(' ');
  // A line without a space, or with an action not matched below, does nothing and is not counted
  // in skipped_.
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

void TUninstaller::RemoveFolder(const std::string& folder) {
  std::string own = own_.OwnFolder(folder);
  // An empty answer from OwnFolder means the folder is not this installation's own.
  if (own.empty()) return void(++skipped_);
  ports_.Files->RemoveDir(own);
}

void TUninstaller::RemoveFile(const std::string& fileName) {
  std::string own = own_.OwnFile(fileName);
  if (own.empty()) return void(++skipped_);
  ports_.Files->RemoveFile(own);
}

void TUninstaller::DeleteRegValue(const std::string& argument) {
  size_t p = argument.find('|');
  std::optional<uint32_t> root;
  if (p != std::string::npos) root = ParseRoot(std::string_view(argument).substr(0, p));
  std::string rest = p == std::string::npos ? std::string() : argument.substr(p + 1);
  size_t q = rest.find('|');
  if (!root || q == std::string::npos) return void(++skipped_);
  std::string key = rest.substr(0, q), name = rest.substr(q + 1);
  if (!own_.OwnValue(*root, key, name) || own_.TakenOver(*root, key, name)) return void(++skipped_);
  if (auto k = ports_.Registry->OpenKey(*root, key, true)) k->DeleteValue(name);
  // An installation that found its entry made by an earlier one journalled only the
  // values; without them the entry is nothing.
  if (own_.OwnKey(*root, key)) ports_.Registry->DeleteEmptyKey(*root, key);
}

void TUninstaller::DeleteRegKey(const std::string& argument) {
  size_t p = argument.find('|');
  std::optional<uint32_t> root;
  if (p != std::string::npos) root = ParseRoot(std::string_view(argument).substr(0, p));
  if (!root) return void(++skipped_);
  // p cannot be npos here, because root is set only when a "|" was found.
  std::string key = argument.substr(p + 1);
  // An own key that was not taken over goes with its whole tree; a container key gets
  // DeleteEmptyKey instead of DeleteKeyTree.
  if (own_.OwnKey(*root, key) && !own_.TakenOver(*root, key, ""))
    ports_.Registry->DeleteKeyTree(*root, key);
  else if (own_.OwnContainerKey(*root, key))
    ports_.Registry->DeleteEmptyKey(*root, key);
  else
    ++skipped_;
}

void TUninstaller::UnregisterServer(const std::string& fileName) {
  IFileTree& fs = *ports_.Files;
  // A name without a drive is refused without being expanded, so a relative name is never resolved
  // against the current folder.
  std::string full =
      windows_path::FileDrive(fileName).empty() ? std::string() : fs.ExpandFileName(fileName);
  // Unlike the other handlers, this one also raises after counting the skip; the catch in
  // Uninstall keeps the replay going.
  if (full.empty() || !windows_path::IsInside(full, fs.ExpandFileName(appDir_))) {
    ++skipped_;
    throw EUninstallException(FormatPath(setup_text::kUnregisterLoad, fileName));
  }
  // Each failure kind maps to its own message; Ok returns quietly.
  switch (ports_.Com->Unregister(full)) {
    case TServerCall::Ok:
      return;
    case TServerCall::NotLoadable:
      throw EUninstallException(FormatPath(setup_text::kUnregisterLoad, fileName));
    case TServerCall::NoEntryPoint:
      throw EUninstallException(FormatPath(setup_text::kUnregisterEntry, fileName));
    case TServerCall::Failed:
      throw EUninstallException(FormatPath(setup_text::kUnregisterFailed, fileName));
  }
}
