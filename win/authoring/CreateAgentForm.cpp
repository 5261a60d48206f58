#include "win/base/Win.h"

#include "win/authoring/CreateAgentForm.h"

#include "core/speech/SpeechWrapper.h"
#include "core/store/DataStoreFactory.h"
#include "win/authoring/FormLayout.h"
#include "win/authoring/Win32AuthoringDialogs.h"
#include "win/authoring/Win32AuthoringFiles.h"
#include "win/ui/Application.h"

using namespace form_layout;

TCreateAgentForm::TCreateAgentForm(HWND owner) {
  auto dialogs = std::make_shared<TWin32AuthoringDialogs>([this] { return Handle(); });
  wizard_ = std::make_shared<TCreateAgentWizard>(
      GetDataStoreFactory(), GetSpeechWrapper(),
      TAuthoringPorts{dialogs, std::make_shared<TWin32AuthoringFiles>()});
  Create(Dialog(kClassName, "Create new agent", 291, 299, owner, true));
  CreateControls();
}

TCreateAgentForm::~TCreateAgentForm() { Destroy(); }

void TCreateAgentForm::CreateControls() {
  HWND h = Handle();
  const DWORD edge = WS_EX_CLIENTEDGE;
  const int x = 12, w = 267;
  auto row = [](int i) { return 12 + i * 44; };

  OwnerNameLabel.Create(At(h, x, row(0), w, kLabelHeight, "Owner's name&:"));
  OwnerNameEdit.Create(At(h, x, row(0) + 16, w, kEditHeight, "", 0, edge));
  OwnerURLLabel.Create(At(h, x, row(1), w, kLabelHeight, "Owner's &home page:"));
  OwnerURLEdit.Create(At(h, x, row(1) + 16, w, kEditHeight, "", 0, edge));
  OwnersEMailLabel.Create(At(h, x, row(2), w, kLabelHeight, "Owner's e&Mail:"));
  OwnersEMailEdit.Create(At(h, x, row(2) + 16, w, kEditHeight, "", 0, edge));
  OwnerInfoLabel.Create(At(h, x, row(3), w, kLabelHeight, "Additional &information:"));
  OwnerInfoMemo.Create(At(h, x, row(3) + 16, w, 80, "", ES_MULTILINE | WS_VSCROLL, edge));
  OwnerNameEdit.SetMaxLength(128);
  OwnerURLEdit.SetMaxLength(128);
  OwnersEMailEdit.SetMaxLength(128);
  OwnerInfoMemo.SetMaxLength(16384);

  AgentNameLabel.Create(At(h, x, row(0), w, kLabelHeight, "Agent nam&e:"));
  AgentNameEdit.Create(At(h, x, row(0) + 16, w, kEditHeight, "", 0, edge));
  AgentNameEdit.SetMaxLength(128);
  AgentSpecialtyLabel.Create(At(h, x, row(1), w, kLabelHeight, "Agent &specialty:"));
  AgentSpecialtyEdit.Create(At(h, x, row(1) + 16, w, kEditHeight, "", 0, edge));
  AgentAppearanceLabel.Create(At(h, x, row(2), w, kLabelHeight, "Agent &appearance:"));
  AgentAppearanceCombo.Create(At(h, x, row(2) + 16, w - 28, 200, "", CBS_DROPDOWNLIST));
  AgentAppearanceBrowseButton.Create(At(h, x + w - 24, row(2) + 15, 24, 23, "..."));
  AgentSpeachLabel.Create(At(h, x, row(3), w, kLabelHeight, "Agent speech &mode:"));
  AgentSpeachCombo.Create(At(h, x, row(3) + 16, w, 200, "", CBS_DROPDOWNLIST));
  BrainFileLabel.Create(At(h, x, row(4), w, kLabelHeight, "Import &existing brain:"));
  BrainFileEdit.Create(At(h, x, row(4) + 16, w - 28, kEditHeight, "", 0, edge));
  BrainFileBrowseButton.Create(At(h, x + w - 24, row(4) + 15, 24, 23, "..."));

  EnginesLabel.Create(At(h, x, 12, 180, kLabelHeight, "Available &search engines:"));
  EnginesListBox.Create(At(h, x, 28, 180, 220, "", LBS_NOINTEGRALHEIGHT, edge));
  AddEngineButton.Create(At(h, 204, 28, kButtonWidth, kButtonHeight, "&Add"));
  EditEngineButton.Create(At(h, 204, 58, kButtonWidth, kButtonHeight, "&Edit"));
  DeleteEngineButton.Create(At(h, 204, 88, kButtonWidth, kButtonHeight, "&Delete"));

  Divider.Create(At(h, 8, 258, 275, 2, "", SS_ETCHEDHORZ));
  BackButton.Create(At(h, 44, 268, kButtonWidth, kButtonHeight, "< &Back"));
  NextButton.Create(At(h, 120, 268, kButtonWidth, kButtonHeight, "&Next >", BS_DEFPUSHBUTTON, 0, IDOK));
  CancelButton.Create(At(h, 204, 268, kButtonWidth, kButtonHeight, "Cancel", 0, 0, IDCANCEL));
  ApplyFont(h);

  for (const std::string& s : wizard_->Characters()) AgentAppearanceCombo.Add(s);
  AgentAppearanceCombo.SetItemIndex(wizard_->CharacterIndex());
  for (const std::string& s : wizard_->SpeechModes()) AgentSpeachCombo.Add(s);
  AgentSpeachCombo.SetItemIndex(wizard_->SpeechModeIndex());
  ShowEngines();

  AgentAppearanceCombo.OnSelect = [this] { wizard_->SelectCharacter(AgentAppearanceCombo.GetItemIndex()); };
  AgentSpeachCombo.OnSelect = [this] { wizard_->SelectSpeechMode(AgentSpeachCombo.GetItemIndex()); };
  AgentAppearanceBrowseButton.OnClick = [this] {
    wizard_->BrowseAppearance();
    AgentAppearanceCombo.Clear();
    for (const std::string& s : wizard_->Characters()) AgentAppearanceCombo.Add(s);
    AgentAppearanceCombo.SetItemIndex(wizard_->CharacterIndex());
  };
  BrainFileBrowseButton.OnClick = [this] {
    wizard_->Texts.BrainFile = BrainFileEdit.GetText();
    wizard_->BrowseBrainFile();
    BrainFileEdit.SetText(wizard_->Texts.BrainFile);
  };
  EnginesListBox.OnSelect = [this] { wizard_->SelectEngine(EnginesListBox.GetItemIndex()); };
  auto engineAction = [this](void (TCreateAgentWizard::*action)()) {
    return [this, action] {
      ((*wizard_).*action)();
      ShowEngines();
    };
  };
  EnginesListBox.OnDblClick = engineAction(&TCreateAgentWizard::EditEngine);
  AddEngineButton.OnClick = engineAction(&TCreateAgentWizard::AddEngine);
  EditEngineButton.OnClick = engineAction(&TCreateAgentWizard::EditEngine);
  DeleteEngineButton.OnClick = engineAction(&TCreateAgentWizard::DeleteEngine);
  BackButton.OnClick = [this] {
    wizard_->Back();
    UpdateView();
  };
  NextButton.OnClick = [this] { NextClick(); };
  CancelButton.OnClick = [this] { result_ = TModalResult::Cancel; };
  UpdateView();
}

std::vector<TControl*> TCreateAgentForm::Page(TWizardPage page) {
  switch (page) {
    case TWizardPage::Owner:
      return {&OwnerNameLabel, &OwnerNameEdit, &OwnerURLLabel, &OwnerURLEdit, &OwnersEMailLabel,
              &OwnersEMailEdit, &OwnerInfoLabel, &OwnerInfoMemo};
    case TWizardPage::Agent:
      return {&AgentNameLabel, &AgentNameEdit, &AgentSpecialtyLabel, &AgentSpecialtyEdit,
              &AgentAppearanceLabel, &AgentAppearanceCombo, &AgentAppearanceBrowseButton,
              &AgentSpeachLabel, &AgentSpeachCombo, &BrainFileLabel, &BrainFileEdit,
              &BrainFileBrowseButton};
    case TWizardPage::Web: break;
  }
  return {&EnginesLabel, &EnginesListBox, &AddEngineButton, &EditEngineButton, &DeleteEngineButton};
}

void TCreateAgentForm::UpdateView() {
  for (TWizardPage p : {TWizardPage::Owner, TWizardPage::Agent, TWizardPage::Web})
    if (p != wizard_->Page())
      for (TControl* c : Page(p)) c->SetVisible(false);
  for (TControl* c : Page(wizard_->Page())) c->SetVisible(true);
  BackButton.SetEnabled(wizard_->BackEnabled());
  NextButton.SetText(wizard_->NextCaption());
  if (!Visible()) return;
  switch (wizard_->Focus()) {
    case TWizardFocus::OwnerName: OwnerNameEdit.SetFocus(); break;
    case TWizardFocus::AgentName: AgentNameEdit.SetFocus(); break;
    case TWizardFocus::Engines: EnginesListBox.SetFocus(); break;
  }
}

void TCreateAgentForm::ShowEngines() {
  EnginesListBox.Clear();
  for (const std::string& name : wizard_->Engines().Names()) EnginesListBox.Add(name);
  EnginesListBox.SetItemIndex(wizard_->Engines().Selected());
}

void TCreateAgentForm::Collect() {
  TWizardTexts& t = wizard_->Texts;
  t.OwnerName = OwnerNameEdit.GetText();
  t.OwnerURL = OwnerURLEdit.GetText();
  t.OwnerEMail = OwnersEMailEdit.GetText();
  t.OwnerInfo = OwnerInfoMemo.GetText();
  t.AgentName = AgentNameEdit.GetText();
  t.Speciality = AgentSpecialtyEdit.GetText();
  t.BrainFile = BrainFileEdit.GetText();
}

void TCreateAgentForm::NextClick() {
  Collect();
  auto wizard = wizard_;
  const auto step = wizard->Next();
  if (step == TCreateAgentWizard::TNextResult::Created)
    result_ = TModalResult::Ok;
  else if (step == TCreateAgentWizard::TNextResult::Moved)
    UpdateView();
}

bool TCreateAgentForm::OnCommand(WORD id, WORD, HWND control) {
  if (control) return false;
  if (id == IDOK) NextClick();
  else if (id == IDCANCEL) result_ = TModalResult::Cancel;
  else return false;
  return true;
}

TModalResult TCreateAgentForm::ShowModal() {
  Show(SW_SHOW);
  ::SetForegroundWindow(Handle());
  UpdateView();
  return RunModalLoop(Handle(), [this] { return result_; });
}

std::string RunCreateAgentWizard() {
  TCreateAgentForm form(TApplication::Instance().Handle());
  if (form.ShowModal() != TModalResult::Ok) return {};
  return form.GetNewAgentId();
}
