/*
 * Installs from a setup archive into a target folder and journals every change before making it.
 * TInstaller opens the source and any existing journal in its constructor, verifies the archive,
 * then creates folders, files, shortcuts, registry keys and the server registration. Each change
 * goes through Log, which appends a line and writes it at once; a change whose line cannot reach
 * the file is not made. Lines wait in log_ until the target folder exists, and OpenJournal then
 * opens the file for appending, first converting a code-page journal to UTF-8. RunInstallation
 * drives the sequence and, once the journal has started, reports failures as a partial
 * installation.
 */
#include "core/setup/Installer.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/setup/InstallJournal.h"
#include "core/setup/SetupEntries.h"
#include "core/setup/SetupTexts.h"

using setup_text::Format;
using setup_text::FormatPath;

namespace {
// Runs f; any failure leaves as EInstallException with the same message.
template <typename F>
void AsInstallFailure(F&& f) {
  // EInstallException passes through unchanged, other std::exception types become one with the
  // same text, and anything else leaves as it is.
  try {
    f();
  } catch (const EInstallException&) {
    throw;
  } catch (const std::exception& e) {
    throw EInstallException(e.what());
  }
}

// E.g. root 0x80000001 and "Software\X" give "2147483649|Software\X", the form the journal holds.
std::string RootKey(uint32_t root, const std::string& key) {
  return std::to_string(root) + "|" + key;
}
}  // namespace

TInstaller::TInstaller(const TSetupPorts& ports, const std::string& sourceFile,
                       const std::string& targetDir)
    : ports_(ports), targetDir_(targetDir) {
  // The source stays open for the installer's whole lifetime; Verify and InstallFile both read
  // from it.
  source_ = OpenToRead(*ports_.Files, sourceFile);
  journalExisted_ = ports_.Files->FileExists(JournalFile());
  // loaded_ and written_ both count the lines already on disk, so WriteJournal writes only later
  // lines and ConvertJournal copies only the loaded ones.
  if (journalExisted_) log_ = LoadJournal(*ports_.Files, JournalFile());
  loaded_ = written_ = log_.size();
  // The header is only queued; it reaches the file with the first write after the target folder
  // exists.
  LogHeader("Setup started at " + ports_.Shell->NowText());
}

TInstaller::~TInstaller() {
  // Only an open journal is saved; queued lines whose folder never appeared are dropped.
  if (!journal_) return;
  try {
    SaveJournal();
  } catch (...) {
    // The installation's own failure is what the user must see.
  }
}

std::string TInstaller::JournalFile() const {
  return IncludeTrailingDelimiter(targetDir_) + kInstallJournalName;
}

void TInstaller::WriteJournal() {
  if (written_ == log_.size()) return;
  IFileTree& fs = *ports_.Files;
  std::string text;
  if (!journal_) {
    // The journal lives in the target folder; lines wait until that folder exists.
    if (windows_path::FileDrive(targetDir_).empty() ||
        !fs.DirectoryExists(IncludeTrailingDelimiter(targetDir_)))
      return;
    // OpenJournal returns what must come before the new lines: the mark for an empty file, a line
    // break when the last line lacks one, or nothing.
    text = OpenJournal();
  }
  for (size_t i = written_; i < log_.size(); ++i) text += log_[i] + "\r\n";
  journal_->Write(text.data(), text.size());
  // This runs only after Write returned, so a failed write leaves the lines counted as pending for
  // the caller to discard.
  written_ = log_.size();
}

std::string TInstaller::OpenJournal() {
  IFileTree& fs = *ports_.Files;
  const std::string_view mark = kJournalUtf8Mark;
  auto f = OpenToAppend(fs, JournalFile());
  const int64_t size = f->Size();
  // An empty file, such as one just created, gets the mark first.
  if (size == 0) {
    journal_ = std::move(f);
    return std::string(mark);
  }
  // Reads at most the mark's length; a shorter file yields a shorter head, which then differs from
  // the mark.
  std::string head(mark.size(), '\0');
  f->Seek(0);
  head.resize(f->Read(head.data(), head.size()));
  if (head != mark) {
    // A journal of the code page: UTF-8 lines behind its own would read back as code page.
    f.reset();
    // log_ holds the loaded lines as UTF-8, so rewriting them behind the mark converts the file.
    // Since every saved line ends in CR LF, nothing needs to precede the new lines.
    ConvertJournal();
    journal_ = OpenToAppend(fs, JournalFile());
    return {};
  }
  char last = 0;
  // Reads the last byte, then seeks back to the end so that appends follow it.
  f->Seek(size - 1);
  f->Read(&last, 1);
  f->Seek(size);
  journal_ = std::move(f);
  // A journal edited by hand may lack its last line break.
  return size > static_cast<int64_t>(mark.size()) && last != '\n' && last != '\r' ? "\r\n" : "";
}

void TInstaller::ConvertJournal() {
  // The copy replaces the journal only once it is whole: without its journal the earlier
  // installation could not be removed.
  IFileTree& fs = *ports_.Files;
  // The temporary copy sits in the target folder, so the rename stays within one volume.
  std::string copy = fs.CreateTempFile(IncludeTrailingDelimiter(targetDir_));
  try {
    ::SaveJournal(fs, copy,
                  std::vector<std::string>(log_.begin(),
                                           log_.begin() + static_cast<std::ptrdiff_t>(loaded_)));
    try {
      fs.RenameFile(copy, JournalFile());
    } catch (const EStreamError&) {
      throw EInstallException(
          FormatPath(setup_text::kCreateFolder, IncludeTrailingDelimiter(targetDir_)));
    }
  } catch (...) {
    // On any exception the temporary copy is removed before rethrowing.
    fs.RemoveFile(copy);
    throw;
  }
}

void TInstaller::SaveJournal() {
  WriteJournal();
  // journal_ is cleared before Close, so the destructor never closes it a second time, even when
  // Close raises.
  if (journal_) std::exchange(journal_, nullptr)->Close();
}

void TInstaller::Log(const std::string& action, const std::string& argument) {
  // Journal lines read as action, blank, argument, e.g. "CreateFile C:\App\Agent.exe".
  log_.push_back(action + " " + argument);
  try {
    WriteJournal();
  } catch (...) {
    // A line that failed to write is dropped again, so log_ keeps matching the file.
    log_.pop_back();
    throw;
  }
  // Without its line in the file the change must not be made.
  if (written_ < log_.size()) {
    log_.pop_back();
    throw EInstallException(
        FormatPath(setup_text::kCreateFolder, IncludeTrailingDelimiter(targetDir_)));
  }
}

void TInstaller::LogHeader(const std::string& text) {
  log_.push_back("########## " + text + " ##########");
}

void TInstaller::ReadSignature() { ReadSetupSignature(*source_); }

TSetupDirectory TInstaller::ReadDirectory() { return ReadSetupDirectory(*source_); }

TSetupDirectory TInstaller::Verify() {
  ReadSignature();
  TSetupDirectory dir = ReadDirectory();
  std::optional<TInstallationEntries> needed;
  // With required entries, the brain entry is verified against the character entry instead of on
  // its own.
  if (requireEntries_) needed = FindInstallationEntries(dir);
  for (size_t i = 0; i < dir.Entries.size(); ++i) {
    if (needed && i == needed->Brain)
      VerifyBrainNamesCharacter(*source_, dir.Entries[i], SetupEntryEnd(dir, i),
                                dir.Entries[needed->Character]);
    else
      VerifySetupEntry(*source_, dir.Entries[i], SetupEntryEnd(dir, i));
  }
  return dir;
}

void TInstaller::Install(ISetupProgress& progress) {
  TSetupDirectory dir = Verify();
  // Entries are full paths below the target; a target that is no full path has no place.
  if (windows_path::FileDrive(targetDir_).empty())
    throw EInstallException(FormatPath(setup_text::kCreateFolder, targetDir_));
  try {
    // The journal's folder comes first, so every later change has its line before it.
    std::string target = ports_.Files->ExpandFileName(IncludeTrailingDelimiter(targetDir_));
    // ForceFolder journals each folder it makes; those lines stay queued until the target exists,
    // and the WriteJournal that follows opens the journal and writes them after the header.
    if (!ports_.Files->DirectoryExists(target) && !ForceFolder(target))
      throw EInstallException(FormatPath(setup_text::kCreateFolder, target));
    WriteJournal();
    int count = static_cast<int>(dir.Entries.size());
    // E.g. 12 entries give the range 0..11 and positions 0 through 11.
    progress.SetRange(0, count - 1);
    progress.Show();
    for (int i = 0; i < count; ++i) {
      progress.SetPosition(i);
      InstallFile(dir.Entries[static_cast<size_t>(i)], SetupEntryEnd(dir, static_cast<size_t>(i)));
    }
  } catch (const EInstallException&) {
    // When Started() is false, the folders made for the journal are removed again before the
    // failure leaves.
    if (!Started()) RemoveUnjournalledFolders();
    throw;
  } catch (const std::exception& e) {
    // The journal's own failures too leave as the installation's.
    if (!Started()) RemoveUnjournalledFolders();
    throw EInstallException(e.what());
  } catch (...) {
    if (!Started()) RemoveUnjournalledFolders();
    throw;
  }
}

void TInstaller::RemoveUnjournalledFolders() {
  // Only the target folder and its parents are made before the journal; they are empty
  // but for a journal file that could not take its first line.
  journal_.reset();
  // A journal file made by this run is removed; one that existed before stays.
  if (!journalExisted_) ports_.Files->RemoveFile(JournalFile());
  // Walks only the unwritten lines, backwards, so child folders go before their parents; 13 is the
  // length of "CreateFolder ", which leaves the path.
  for (size_t i = log_.size(); i-- > written_;) {
    if (!log_[i].starts_with("CreateFolder ")) continue;
    ports_.Files->RemoveDir(log_[i].substr(13));
    log_.erase(log_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool TInstaller::ForceFolder(const std::string& folder) {
  // Recursion ends at an existing folder or at a path that is its own parent; an empty path fails.
  if (folder.empty()) return false;
  IFileTree& fs = *ports_.Files;
  if (fs.DirectoryExists(folder)) return true;
  std::string parent = ExtractParentDir(folder);
  if (parent == folder || !ForceFolder(parent)) return false;
  // Written at once where the journal exists; the target folder's own line and its
  // parents' wait for the folder.
  size_t line = log_.size();
  log_.push_back("CreateFolder " + folder);
  // Where the journal is open, the line is written before the folder is made, so the folder never
  // exists without its line.
  WriteJournal();
  if (!fs.CreateDir(folder)) {
    // The line is erased only if it has not reached the file; a line already written stays.
    if (written_ <= line) log_.erase(log_.begin() + static_cast<std::ptrdiff_t>(line));
    return false;
  }
  // Writes the pending lines if this folder was the one the journal was waiting for.
  WriteJournal();
  return true;
}

void TInstaller::InstallFile(const TFileData& entry, int64_t dataEnd) {
  IFileTree& fs = *ports_.Files;
  std::string fileName;
  bool created = false;
  try {
    CheckSetupEntry(entry, dataEnd);
    // A target typed without its "\" still means that folder. Entries name their files
    // in the code page; paths are UTF-8.
    std::string base = IncludeTrailingDelimiter(targetDir_) + CodePageToUtf8(FileDataPath(entry));
    std::string folder = fs.ExpandFileName(base);
    fileName = fs.ExpandFileName(base + CodePageToUtf8(FileDataName(entry)));
    std::string target = fs.ExpandFileName(IncludeTrailingDelimiter(targetDir_));
    // Both the expanded folder and the file's own folder must lie inside the target, so entry
    // names with ".." or a drive cannot write elsewhere.
    if (!windows_path::IsInside(folder, target) ||
        !windows_path::IsInside(ExtractFilePath(fileName), target))
      throw EInstallException(Format(setup_text::kUnsafeEntry,
                                     VisibleEntryName(FileDataPath(entry) + FileDataName(entry))));
    if (!fs.DirectoryExists(folder) && !ForceFolder(folder))
      throw EInstallException(FormatPath(setup_text::kCreateFolder, folder));
    // An existing ".db" file asks the user once. A Yes covers all later ones, while a No skips
    // only this file.
    bool existingBrain =
        AnsiLowerCase(windows_path::FileExt(fileName)) == ".db" && fs.FileExists(fileName);
    if (existingBrain && !replaceBrains_) {
      if (!ports_.Confirm->Confirm(setup_text::kReplaceBrains)) return;
      replaceBrains_ = true;
    }
    // Journalled before creation, so even a half-made file has its line.
    Log("CreateFile", fileName);
    auto out = CreateToWrite(fs, fileName);
    // Set only once the file exists, so the catch never removes a file this call did not create.
    created = true;
    CopySetupEntry(*source_, entry, dataEnd, *out);
    out->Close();
  } catch (const std::exception& e) {
    // A half-written file is of no use to anyone.
    if (created) fs.RemoveFile(fileName);
    if (dynamic_cast<const EInstallException*>(&e)) throw;
    throw EInstallException(e.what());
  }
}

void TInstaller::CreateShortcut(int folder, const std::string& target, const std::string& arguments,
                                const std::string& linkName, const std::string& subFolder) {
  AsInstallFailure([&] {
    // The link's working folder is the target program's own folder.
    TShellLink link{target, arguments, ExtractFilePath(target)};
    std::string special = ports_.Shell->SpecialFolderPath(folder);
    std::string dir = IncludeTrailingDelimiter(IncludeTrailingDelimiter(special) + subFolder);
    // Checked after dir is built so the message names the folder that was meant.
    if (special.empty()) throw EInstallException(FormatPath(setup_text::kCreateFolder, dir));
    dir = ports_.Files->ExpandFileName(dir);
    if (!ForceFolder(dir)) throw EInstallException(FormatPath(setup_text::kCreateFolder, dir));
    Log("CreateFile", dir + linkName);
    ports_.Shell->SaveLink(link, dir + linkName);
  });
}

void TInstaller::LogMissingParents(uint32_t root, const std::string& key) {
  // An uninstallation removes these again when nothing else has come to live in them.
  std::vector<std::string> missing;
  // Walks up from the nearest parent and stops at the first existing one. E.g. for "A\B\C" with
  // only "A" existing, missing is ["A\B"].
  for (size_t p = key.rfind('\\'); p != std::string::npos && p > 0; p = key.rfind('\\', p - 1)) {
    std::string parent = key.substr(0, p);
    if (ports_.Registry->KeyExists(root, parent)) break;
    missing.push_back(parent);
  }
  // Logged from the top down, in the order the keys will be created.
  for (auto i = missing.rbegin(); i != missing.rend(); ++i) Log("CreteRegKey", RootKey(root, *i));
}

void TInstaller::WriteRegString(uint32_t root, const std::string& key, const std::string& name,
                                const std::string& value, bool canCreate) {
  AsInstallFailure([&] {
    ISetupRegistry& reg = *ports_.Registry;
    // With canCreate false a missing key is not made, and the OpenKey below then fails with the
    // create-key message.
    if (!reg.KeyExists(root, key) && canCreate) {
      LogMissingParents(root, key);
      Log("CreteRegKey", RootKey(root, key));
      if (!reg.CreateKey(root, key))
        throw EInstallException(FormatPath(setup_text::kCreateRegKey, key));
    }
    auto k = reg.OpenKey(root, key, true);
    if (!k) throw EInstallException(FormatPath(setup_text::kCreateRegKey, key));
    // The value line is logged only after the key has opened, right before the write.
    Log("CreteRegValue", RootKey(root, key) + "|" + name);
    k->WriteString(name, value);
  });
}

void TInstaller::RegisterUninstall(const std::string& displayName,
                                   const std::string& uninstallString) {
  // Both values go under the per-user uninstall key, which OwnKey and TakenOver recognise.
  WriteRegString(kHKeyCurrentUser, kUninstallKey, "DisplayName", displayName, true);
  WriteRegString(kHKeyCurrentUser, kUninstallKey, "UninstallString", uninstallString, true);
}

void TInstaller::RegisterAutoRun(const std::string& agentExe) {
  // E.g. "C:\App\Agent.exe" becomes "\"C:\App\Agent.exe\" -hidden", which StartsProgram accepts as
  // starting that file.
  WriteRegString(kHKeyCurrentUser, kInstallRunKey, StandardInstallLayout().RunValueName,
                 QuotedPath(agentExe) + " -hidden", true);
}

void TInstaller::AddIEMenuExtension(const std::string& menuText, const std::string& scriptFile,
                                    uint32_t contexts) {
  AsInstallFailure([&] {
    std::string key = kIEMenuExtKey + menuText;
    LogMissingParents(kHKeyCurrentUser, key);
    // The key line is logged even when the key already exists, unlike in WriteRegString.
    Log("CreteRegKey", RootKey(kHKeyCurrentUser, key));
    auto k = ports_.Registry->CreateKey(kHKeyCurrentUser, key);
    if (!k) throw EInstallException(FormatPath(setup_text::kOpenRegKey, key));
    try {
      k->WriteString("", scriptFile);
      // Contexts is stored as a four-byte little-endian number.
      std::vector<uint8_t> data(4);
      PutInt32LE(data.data(), contexts);
      k->WriteBinary("Contexts", data);
    } catch (const std::exception&) {
      throw EInstallException(FormatPath(setup_text::kWriteRegValue, key));
    }
  });
}

void TInstaller::RegisterServer(const std::string& fileName) {
  // Journalled first: a registration cut short is undone by unregistering.
  Log("RegisterServer", fileName);
  // Any result but Ok fails: a library that did not load, a missing entry point, or a failed call.
  if (ports_.Com->Register(fileName) != TServerCall::Ok)
    throw Exception(FormatPath(setup_text::kRegisterServer, fileName));
}

std::string QuotedPath(const std::string& path) { return "\"" + path + "\""; }

namespace {
// Empty parts are skipped: "6..0" gives ["6","0"], and "" gives no parts.
std::vector<std::string> VersionParts(const std::string& s) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= s.size()) {
    size_t j = s.find('.', i);
    if (j == std::string::npos) j = s.size();
    if (j > i) parts.push_back(s.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}
}  // namespace

int TInstaller::CompareIEVersion(ISetupRegistry& registry, const std::string& required) {
  std::vector<std::string> r = VersionParts(required);
  std::string installed;
  try {
    // Read access is enough to learn a version; asking for more fails for most users.
    if (auto k =
            registry.OpenKey(kHKeyLocalMachine, "Software\\Microsoft\\Internet Explorer", false))
      installed = k->ReadString("Version").value_or("");
  } catch (const std::exception&) {
    // A failed read counts as no version, so every installed part compares as 0.
    installed.clear();
  }
  std::vector<std::string> in = VersionParts(installed);
  // When the counts differ, each list shorter than four gets one "0". The loop runs over the
  // required parts only, reading missing installed parts as 0.
  if (r.size() != in.size()) {
    if (r.size() < 4) r.push_back("0");
    if (in.size() < 4) in.push_back("0");
  }
  // A part that is missing or no number counts as 0.
  auto part = [](const std::vector<std::string>& v, size_t i) {
    return i < v.size() ? StrToIntDef(v[i], 0) : 0;
  };
  int d = 0;
  // E.g. required "5.5" against installed "6.0.2800.1106": r becomes ["5","5","0"], the first part
  // gives 6 > 5, and the result is 1.
  for (size_t i = 0; i < r.size(); ++i) {
    int a = part(in, i), b = part(r, i);
    d = a < b ? -1 : a > b ? 1 : 0;
    if (d != 0) break;
  }
  return d;
}

bool TInstaller::IsIEVersionAtLeast(ISetupRegistry& registry, const std::string& required) {
  // Equal versions count as at least the required one.
  return CompareIEVersion(registry, required) >= 0;
}

bool TInstaller::IsMSAgentInstalled(ISetupComServer& com) {
  return com.HasProgID(kAgentControlCLSID);
}

void RunInstallation(const TSetupPorts& ports, const std::string& sourceFile,
                     const std::string& dir, ISetupProgress& progress) {
  TInstaller installer(ports, sourceFile, dir);
  const TInstallLayout& layout = StandardInstallLayout();
  // dir is used as given, so it must end in "\" for these paths to lie inside it.
  std::string agentExe = dir + layout.RunTarget, uninstallExe = dir + layout.UninstallTarget;
  installer.RequireInstallationEntries();
  try {
    installer.Install(progress);
    // The shortcuts and the menu entry are the layout's, the uninstaller's list of what it may
    // remove.
    for (const TLayoutShortcut& s : layout.Shortcuts)
      installer.CreateShortcut(s.Folder, dir + s.Target, s.Arguments, s.LinkName, s.SubFolder);
    installer.RegisterUninstall("Brivolan", QuotedPath(uninstallExe));
    installer.RegisterAutoRun(agentExe);
    installer.AddIEMenuExtension(layout.MenuText, dir + "data\\script.htm", 0x10);
    installer.RegisterServer(dir + "bridge.ocx");
    // Closes the journal; a failure here is reported like that of any other step.
    installer.SaveJournal();
  } catch (const std::exception& e) {
    // When Started() is false the error leaves unchanged. Otherwise the message says the
    // installation is partial, and mentions removing it only when the uninstaller's file exists.
    if (!installer.Started()) throw;
    std::string text =
        std::string(e.what()) + "\r\n\r\n" + FormatPath(setup_text::kPartlyInstalled, dir);
    if (ports.Files->FileExists(uninstallExe)) text += std::string(" ") + setup_text::kRemovePartly;
    throw EInstallException(text);
  }
}

std::string ReadProgramFilesDir(ISetupRegistry& registry, const std::string& key) {
  try {
    auto k = registry.OpenKey(kHKeyLocalMachine, key, false);
    if (!k) return {};
    // ProgramFilesPath is read only when ProgramFilesDir is empty or missing; any read failure
    // gives empty.
    std::string s = k->ReadString("ProgramFilesDir").value_or("");
    if (s.empty()) s = k->ReadString("ProgramFilesPath").value_or("");
    return s;
  } catch (const std::exception&) {
    return {};
  }
}

std::string GetProgramFilesDir(ISetupRegistry& registry, ISetupShell& shell) {
  std::string s;
  // The NT key is tried only on NT. Each empty result falls through to the next source, ending
  // with "%SystemDrive%\Program Files", which the shell then expands.
  if (shell.IsWindowsNT())
    s = ReadProgramFilesDir(registry, "Software\\Microsoft\\Windows NT\\CurrentVersion");
  if (s.empty()) s = ReadProgramFilesDir(registry, "Software\\Microsoft\\Windows\\CurrentVersion");
  if (s.empty()) s = "%SystemDrive%\\Program Files";
  return shell.ExpandEnvironment(s);
}

std::string BrowseForFolder(ISetupShell& shell, const std::string& title, unsigned flags) {
  // Only forwards to the shell port.
  return shell.BrowseForFolder(title, flags);
}
