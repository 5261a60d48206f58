#include "core/distribute/Distribution.h"

#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/character/CharacterName.h"
#include "core/db/IDataBase.h"
#include "core/profile/IAgentConfig.h"
#include "core/setup/SetupTexts.h"
#include "core/setup/SetupUtils.h"
#include "core/store/IDataStore.h"

namespace {
bool IsFileNameChar(char c) {
  if (static_cast<unsigned char>(c) < 32) return false;
  switch (c) {
    case ' ':
    case '<':
    case '>':
    case ':':
    case '"':
    case '/':
    case '\\':
    case '|':
    case '?':
    case '*':
      return false;
    default:
      return true;
  }
}

// A file that is removed however the build ends, once it has its path.
class TRemovedFile {
public:
  explicit TRemovedFile(IFileTree& fs) : fs_(fs) {}
  ~TRemovedFile() {
    if (!path_.empty()) fs_.RemoveFile(path_);
  }
  TRemovedFile(const TRemovedFile&) = delete;
  TRemovedFile& operator=(const TRemovedFile&) = delete;
  void Set(std::string path) { path_ = std::move(path); }

private:
  IFileTree& fs_;
  std::string path_;
};
}  // namespace

TDistribution::TDistribution(const TDistributePorts& ports, std::shared_ptr<IDataStore> store,
                             std::shared_ptr<IAgentConfig> config, std::string appDir)
    : ports_(ports),
      store_(std::move(store)),
      config_(std::move(config)),
      appDir_(std::move(appDir)) {
  TAgentPermissions held(config_->Options());
  for (int i = 0; i < kPermissionCount; ++i) {
    bool has = held.Has(PermissionOrder[static_cast<size_t>(i)]);
    checked_[static_cast<size_t>(i)] = has;
    enabled_[static_cast<size_t>(i)] = has;
  }
}

void TDistribution::SetRowChecked(int row, bool checked) {
  if (RowEnabled(row)) checked_.at(static_cast<size_t>(row)) = checked;
}

bool TDistribution::OkEnabled() const {
  return TAgentPermissions(config_->Options()).Has(TAgentPermission::apDistributeAgent);
}

uint16_t TDistribution::Rights() const {
  TAgentPermissions rights;
  for (int i = 0; i < kPermissionCount; ++i)
    if (checked_[static_cast<size_t>(i)]) rights.Include(PermissionOrder[static_cast<size_t>(i)]);
  return rights.Bits();
}

std::string TDistribution::ProposedFileName() const {
  std::string name = config_->Name();
  for (char& c : name)
    if (!IsFileNameChar(c)) c = '_';
  return appDir_ + CodePageToUtf8("setup_" + name + ".exe");
}

TSaveDialogRequest TDistribution::SaveRequest() const {
  TSaveDialogRequest r;
  r.Title = distribute_text::kSaveTitle;
  r.Filter = "Executable files (*.exe)|*.exe";
  r.DefaultExt = ".exe";
  r.FileName = ProposedFileName();
  r.Options = ofOverwritePrompt | ofPathMustExist | ofCreatePrompt | ofNoReadOnlyReturn;
  return r;
}

void TDistribution::Ok() {
  TSaveDialogRequest request = SaveRequest();
  if (!ports_.Dialogs->ExecuteSave(request)) return;
  bool built = false;
  ports_.Boxes->SetBusy(true);
  try {
    built = BuildDistributive(request.FileName);
  } catch (...) {
    ports_.Boxes->SetBusy(false);
    throw;
  }
  ports_.Boxes->SetBusy(false);
  if (built) ports_.Boxes->InformationBox(distribute_text::kSuccess);
}

bool TDistribution::BuildDistributive(const std::string& fileName) {
  IFileTree& fs = *ports_.Files;
  // Written under a name of its own in the chosen folder: a file the user has there keeps
  // its name and its bytes until the complete setup file replaces the chosen one.
  std::string partial;
  std::unique_ptr<TInstallBundle> bundle;
  try {
    CheckSetupFileName(fileName);
    ForceFolderPath(fs, ExtractFilePath(fileName));
    partial = fs.CreateTempFile(ExtractFilePath(fileName));
    bundle = std::make_unique<TInstallBundle>(fs, partial, appDir_);
  } catch (const std::exception& e) {
    if (!partial.empty()) fs.RemoveFile(partial);
    ports_.Boxes->ErrorBox(e.what());
    return false;
  }

  bool complete = false;
  try {
    // The copy must hold what the owner sees now, not what was last saved.
    store_->SaveConfig(*config_);
    // Declared before the copy, so the copy is closed before it is deleted, also when
    // copying it or writing its profile fails.
    TRemovedFile cloneGuard(fs);
    cloneGuard.Set(appDir_ + "data\\" + store_->GetFileName() + ".clone");
    std::string cloneFile;
    {
      // Written afresh, so nothing the owner removed or changed before leaves with it, and
      // with its profile's rights written once: the ticked ones and nothing else.
      std::shared_ptr<IAgentConfig> shipped = store_->GetConfig();
      shipped->SetOptions(Rights());
      std::shared_ptr<IDataBase> clone = store_->FreshCopy(*shipped);
      cloneFile = "data\\" + ExtractFileName(clone->GetFileName());
      cloneGuard.Set(appDir_ + cloneFile);
    }  // closed before it is read into the setup file

    complete = AddEntries(*bundle, cloneFile);
    try {
      bundle->Finish();
    } catch (const std::exception& e) {
      if (complete) ports_.Boxes->ErrorBox(e.what());
      complete = false;
    }
  } catch (...) {
    bundle.reset();
    fs.RemoveFile(partial);
    throw;
  }
  bundle.reset();

  if (complete) {
    try {
      fs.RenameFile(partial, fileName);
    } catch (const EStreamError&) {
      ports_.Boxes->ErrorBox(setup_text::FormatPath(distribute_text::kRenameFailed, fileName));
      complete = false;
    }
  }
  if (!complete) fs.RemoveFile(partial);
  return complete;
}

bool TDistribution::AddEntries(TInstallBundle& bundle, const std::string& cloneFile) {
  const std::string character = config_->CharacterFileName();
  const std::string charFile = "data\\" + CodePageToUtf8(character);
  struct TEntry {
    std::string Source, Target;
    bool Compress;
  } entries[] = {
      {"uninstall.exe", "uninstall.exe", false},
      {"agent.exe", "agent.exe", true},
      {"bridge.ocx", "bridge.ocx", true},
      {charFile, charFile, true},
      {"data\\agent.dic", "data\\agent.dic", true},
      {cloneFile, "data\\" + store_->GetFileName(), true},
      {"data\\script.htm", "data\\script.htm", true},
  };
  for (const TEntry& e : entries) {
    // A brain names its character; only a plain ".acs" name in the data folder is one,
    // so a brain cannot have the sender's own files packed.
    if (&e == &entries[3] && !IsPlainCharacterFileName(character)) {
      ports_.Boxes->ErrorBox(setup_text::FormatPath(setup_text::kFileNotFound, appDir_ + charFile));
      return false;
    }
    if (!bundle.AddFile(e.Source, e.Target, e.Compress)) {
      ports_.Boxes->ErrorBox(bundle.LastError());
      return false;
    }
  }
  return true;
}
