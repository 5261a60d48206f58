/*
 * Runs the new-agent wizard through its Owner, Agent and Web pages. The constructor lists the
 * character files and speech modes once and preselects the first entry of each, leaving the index
 * at -1 when a list is empty. Next validates the page it leaves. On the Web page it calls Create,
 * which gets a new store from the factory, writes the typed profile, saves it and may import a
 * brain file. If any step of Create throws, the new store's file is removed and the exception goes
 * on to the caller. newAgentId_ is set only after every step has passed.
 */
#include "core/authoring/CreateAgentWizard.h"

#include <utility>

#include "core/authoring/AuthoringTexts.h"
#include "core/authoring/CharacterFiles.h"
#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/profile/AnimationSet.h"
#include "core/profile/IAgentConfig.h"
#include "core/speech/ISpeechWrapper.h"
#include "core/store/IDataStore.h"
#include "core/store/IDataStoreFactory.h"

namespace {
// The cast keeps -1 from being compared as a huge unsigned value.
bool InRange(int index, size_t size) { return index >= 0 && index < static_cast<int>(size); }
}  // namespace

TCreateAgentWizard::TCreateAgentWizard(std::shared_ptr<IDataStoreFactory> factory,
                                       std::shared_ptr<ISpeechWrapper> speech,
                                       TAuthoringPorts ports)
    : factory_(std::move(factory)),
      speech_(std::move(speech)),
      ports_(std::move(ports)),
      engines_(DefaultEngineList()) {
  characters_ = CharacterNames(*ports_.Files, ports_.Folders.DataDir);
  if (!characters_.empty()) characterIndex_ = 0;
  // The collection is kept so Create can turn the chosen index back into a mode id.
  modes_ = speech_->GetModes();
  for (int i = 0; i < modes_->Count(); ++i) modeNames_.push_back(modes_->GetName(i));
  if (!modeNames_.empty()) modeIndex_ = 0;
}

TCreateAgentWizard::~TCreateAgentWizard() = default;

// Web falls out of the switch to the shared return, so it gives the engine list.
TWizardFocus TCreateAgentWizard::Focus() const {
  switch (page_) {
    case TWizardPage::Owner:
      return TWizardFocus::OwnerName;
    case TWizardPage::Agent:
      return TWizardFocus::AgentName;
    case TWizardPage::Web:
      break;
  }
  return TWizardFocus::Engines;
}

std::string TCreateAgentWizard::NextCaption() const {
  return page_ == TWizardPage::Web ? authoring_text::kCreateCaption : authoring_text::kNextCaption;
}

void TCreateAgentWizard::SelectCharacter(int index) {
  if (InRange(index, characters_.size())) characterIndex_ = index;
}

void TCreateAgentWizard::SelectSpeechMode(int index) {
  if (InRange(index, modeNames_.size())) modeIndex_ = index;
}

// Back from the Agent page, and from the Owner page itself, lands on Owner.
void TCreateAgentWizard::Back() {
  if (page_ == TWizardPage::Web)
    page_ = TWizardPage::Agent;
  else
    page_ = TWizardPage::Owner;
}

bool TCreateAgentWizard::CheckAgentName() {
  if (!Trim(Texts.AgentName).empty()) return true;
  ports_.Dialogs->Error(authoring_text::kEnterAgentName);
  return false;
}

// One rule for the brain-file field: trimmed; blanks import nothing.
bool TCreateAgentWizard::CheckBrainFile(const char* missingText) {
  const std::string file = Trim(Texts.BrainFile);
  if (file.empty() || ports_.Files->FileExists(file)) return true;
  ports_.Dialogs->Error(missingText);
  return false;
}

// Owner fields are optional, so the first page moves on without checks.
TCreateAgentWizard::TNextResult TCreateAgentWizard::Next() {
  switch (page_) {
    case TWizardPage::Owner:
      page_ = TWizardPage::Agent;
      return TNextResult::Moved;
    case TWizardPage::Agent: {
      if (!CheckAgentName()) return TNextResult::Stayed;
      // The message shows the field as typed, while CheckBrainFile tests the trimmed path.
      const std::string missing =
          StringReplaceAll(authoring_text::kFileMissing, "%s", PathInText(Texts.BrainFile));
      if (!CheckBrainFile(missing.c_str())) return TNextResult::Stayed;
      page_ = TWizardPage::Web;
      return TNextResult::Moved;
    }
    case TWizardPage::Web:
      break;
  }
  // The name is checked again because Texts can still change after page 2 was passed.
  if (!CheckAgentName()) return TNextResult::Stayed;
  // A field that names no file by now (blanks only, or the file went since page 2) is
  // reported once the brain is made and saved; the agent is made all the same.
  if (!Create())
    ports_.Dialogs->Error(std::string(authoring_text::kImportMissing) + "\"" +
                          PathInText(Texts.BrainFile) + "\"");
  // Shown after any import error as well, since the agent exists either way.
  ports_.Dialogs->Information(authoring_text::kCreated);
  return TNextResult::Created;
}

bool TCreateAgentWizard::Create() {
  std::shared_ptr<IDataStore> store = factory_->CreateStore();
  // The id is taken before the try so the catch can delete the store's file.
  const std::string id = store->GetFileName();
  bool imported = false;
  try {
    std::shared_ptr<IAgentConfig> config = store->GetConfig();
    config->SetCreatorName(Texts.OwnerName);
    config->SetCreatorWWW(Texts.OwnerURL);
    config->SetCreatorEMail(Texts.OwnerEMail);
    config->SetComment(Texts.OwnerInfo);
    config->SetName(Texts.AgentName);
    config->SetSpeciality(Texts.Speciality);
    // Without any character file the new brain keeps its own default character.
    if (InRange(characterIndex_, characters_.size()))
      config->SetCharacterFileName(characters_[characterIndex_] + authoring_text::kCharacterExt);
    if (InRange(modeIndex_, modeNames_.size())) {
      const std::string modeId = modes_->GetModeId(modeIndex_);
      config->SetSpeechModeId(modeId);
      // Selecting the mode on the process-wide engine makes the pitch and speed read next the ones
      // that mode gives. The shared engine also stays on the new mode.
      speech_->SelectMode(modeId);
      config->SetSpeechPitch(speech_->GetPitch());
      config->SetSpeechSpeed(static_cast<int32_t>(speech_->GetSpeed()));
    }
    config->SetWebSearchEngineNames(engines_.Names());
    config->SetWebSearchEngineURLs(engines_.URLs());
    store->SaveConfig(*config);
    const std::string brainFile = Trim(Texts.BrainFile);
    const bool named = !brainFile.empty() && ports_.Files->FileExists(brainFile);
    if (named) store->Import(brainFile, false);
    // An empty field counts as success, but a field of blanks does not. For example, "  " trims to
    // "", so named is false; the raw field is not empty, so imported is false and Next reports the
    // field.
    imported = named || Texts.BrainFile.empty();
  } catch (...) {
    // The store holds the file open; let go of it before the file goes.
    store.reset();
    // The store's file name is joined to the data folder to find the file to remove.
    ports_.Files->RemoveFile(ports_.Folders.DataDir + id);
    throw;
  }
  newAgentId_ = id;
  return imported;
}

void TCreateAgentWizard::BrowseAppearance() {
  std::optional<std::string> copied = CopyCharacterIntoDataFolder(ports_);
  if (!copied) return;
  // The list is rebuilt because the copied file may be new. The first entry is selected in case
  // the copy is not found below.
  characters_ = CharacterNames(*ports_.Files, ports_.Folders.DataDir);
  if (!characters_.empty()) characterIndex_ = 0;
  // A negative result, meaning the copied name is not listed, leaves the first entry selected.
  const int index = IndexOfAnimation(characters_, WithoutExtension(*copied));
  if (index >= 0) characterIndex_ = index;
  ports_.Dialogs->Information(StringReplaceAll(authoring_text::kCopied, "%s", *copied));
}

void TCreateAgentWizard::BrowseBrainFile() {
  TOpenFileRequest request;
  request.Title = authoring_text::kImportBrainTitle;
  request.Filter = authoring_text::kBrainFilter;
  request.DefaultExt = authoring_text::kBrainExt;
  request.FileName = Texts.BrainFile;
  // The dialog refuses names of files that do not exist, so a browsed path normally passes
  // CheckBrainFile.
  request.MustExist = true;
  if (ports_.Dialogs->OpenFile(request)) Texts.BrainFile = request.FileName;
}
