/*
 * Builds the three-page window for creating a new agent and keeps it in step with a
 * TCreateAgentWizard, which holds the current page, the typed texts, the lists and the focus. Each
 * control event is wired to a wizard call, followed by a refresh of what that call can change.
 * Next first copies every field into the wizard's texts, and the wizard's answer decides whether
 * the window ends with mrOk or shows another page.
 */
#include "win/base/Win.h"

#include "win/authoring/CreateAgentForm.h"

#include "core/speech/SpeechWrapper.h"
#include "core/store/IDataStoreFactory.h"
#include "win/authoring/AuthoringFields.h"
#include "win/authoring/Win32AuthoringDialogs.h"
#include "win/files/Win32FileSystem.h"
#include "win/ui/Application.h"
#include "win/ui/ControlTable.h"
#include "win/ui/FormGeometry.h"

using namespace form_geometry;

TCreateAgentForm::TCreateAgentForm(HWND owner, const TFolders& folders) {
  // The dialogs ask for the handle each time they need it, so they get the window that CreateForm
  // makes below rather than whatever Handle() returns now.
  auto dialogs = std::make_shared<TWin32AuthoringDialogs>([this] { return Handle(); });
  wizard_ = std::make_shared<TCreateAgentWizard>(
      GetDataStoreFactory(), GetSpeechWrapper(),
      TAuthoringPorts{dialogs, std::make_shared<TWin32FileSystem>(), folders});
  TFormParams p;
  p.ClassName = kClassName;
  p.Caption = "Create new agent";
  p.ClientWidth = 291;
  p.ClientHeight = 299;
  p.Owner = owner;
  CreateForm(p);
  // Centred on the screen, whatever its owner.
  const RECT w = WindowRect();
  // The work area leaves out the taskbar; a work area 1920 wide and a window 300 wide give a left
  // edge of (1920 - 300) / 2 = 810, and the top is found the same way.
  RECT area{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  ::SetWindowPos(Handle(), nullptr, area.left + (area.right - area.left - (w.right - w.left)) / 2,
                 area.top + (area.bottom - area.top - (w.bottom - w.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Wire runs after CreateControls has filled the lists, so no handler is set while they are
  // filled; UpdateView then hides every page but the wizard's current one.
  CreateControls();
  Wire();
  UpdateView();
}

TCreateAgentForm::~TCreateAgentForm() { Destroy(); }

void TCreateAgentForm::CreateControls() {
  HWND h = Handle();
  const DWORD edge = WS_EX_CLIENTEDGE;
  const int x = 12, w = 267;
  // Field rows are 44 pixels apart: row(0) = 12, row(1) = 56, row(4) = 188, where the brain file
  // row begins.
  auto row = [](int i) { return 12 + i * 44; };
  const authoring_fields::TFieldColumn column{h, x, w, row(0), row(1) - row(0), 16};
  authoring_fields::CreateOwnerFields(column, ownerFields_, "Owner's name&:", 80);
  authoring_fields::CreateAgentFields(column, agentFields_, "Agent nam&e:", "Agent speech &mode:");
  const int top = ButtonRowTop(299);
  CreateControlTable(
      h, {
             {BrainFileLabel, {x, row(4), w, LabelHeight}, "Import &existing brain:"},
             {BrainFileEdit,
              {x, row(4) + 16, w - 28, EditHeight},
              "",
              0,
              edge,
              0,
              true},  // a path: any letters
             {BrainFileBrowseButton, {x + w - 24, row(4) + 15, 24, 23}, "..."},
             {EnginesLabel, {x, 12, 180, LabelHeight}, "Available &search engines:"},
             {EnginesListBox, {x, 28, 180, 220}, "", LBS_NOINTEGRALHEIGHT, edge},
             {AddEngineButton, {204, 28, ButtonWidth, ButtonHeight}, "&Add"},
             {EditEngineButton, {204, 58, ButtonWidth, ButtonHeight}, "&Edit"},
             {DeleteEngineButton, {204, 88, ButtonWidth, ButtonHeight}, "&Delete"},
             {Divider, {8, 258, 275, 2}, "", SS_ETCHEDHORZ},
             {BackButton, {44, top, ButtonWidth, ButtonHeight}, "< &Back"},
             {NextButton, {120, top, ButtonWidth, ButtonHeight}, "&Next >"},
             {CancelButton, {291 - Margin - ButtonWidth, top, ButtonWidth, ButtonHeight}, "Cancel"},
         });
  CancelButton.ModalResult = mrCancel;
  SetDefaultButton(NextButton.Handle());
  SetCancelButton(CancelButton.Handle());

  ShowCharacters();
  for (const std::string& s : wizard_->SpeechModes()) AgentSpeachCombo.Add(s);
  AgentSpeachCombo.SetItemIndex(wizard_->SpeechModeIndex());
  ShowEngines();
}

void TCreateAgentForm::Wire() {
  AgentAppearanceCombo.OnSelect = [this] {
    wizard_->SelectCharacter(AgentAppearanceCombo.GetItemIndex());
  };
  AgentSpeachCombo.OnSelect = [this] {
    wizard_->SelectSpeechMode(AgentSpeachCombo.GetItemIndex());
  };
  AgentAppearanceBrowseButton.OnClick = [this] {
    wizard_->BrowseAppearance();
    ShowCharacters();
  };
  BrainFileBrowseButton.OnClick = [this] {
    // The wizard both reads and writes Texts.BrainFile, so the typed path is handed over before
    // the browse and the wizard's value is shown after it.
    wizard_->Texts.BrainFile = BrainFileEdit.GetTextUtf8();
    wizard_->BrowseBrainFile();
    BrainFileEdit.SetTextUtf8(wizard_->Texts.BrainFile);
  };
  EnginesListBox.OnSelect = [this] { wizard_->SelectEngine(EnginesListBox.GetItemIndex()); };
  // Turns a wizard member that changes the engines into a handler that calls it and refills the
  // list box, so the four engine events share one refresh.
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
}

// Web falls through to the final return, which also serves any page value outside the cases; the
// divider and the three bottom buttons belong to no page and stay visible.
std::vector<TControl*> TCreateAgentForm::Page(TWizardPage page) {
  switch (page) {
    case TWizardPage::Owner:
      return ownerFields_.Controls();
    case TWizardPage::Agent: {
      std::vector<TControl*> v = agentFields_.Controls();
      v.insert(v.end(), {&BrainFileLabel, &BrainFileEdit, &BrainFileBrowseButton});
      return v;
    }
    case TWizardPage::Web:
      break;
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
  // A focus value outside these cases leaves the active control as it is.
  switch (wizard_->Focus()) {
    case TWizardFocus::OwnerName:
      SetActiveControl(OwnerNameEdit.Handle());
      break;
    case TWizardFocus::AgentName:
      SetActiveControl(AgentNameEdit.Handle());
      break;
    case TWizardFocus::Engines:
      SetActiveControl(EnginesListBox.Handle());
      break;
  }
}

void TCreateAgentForm::ShowCharacters() {
  AgentAppearanceCombo.Clear();
  for (const std::string& s : wizard_->Characters()) AgentAppearanceCombo.Add(s);
  AgentAppearanceCombo.SetItemIndex(wizard_->CharacterIndex());
}

void TCreateAgentForm::ShowEngines() {
  EnginesListBox.Clear();
  for (const std::string& name : wizard_->Engines().Names()) EnginesListBox.Add(name);
  EnginesListBox.SetItemIndex(wizard_->Engines().Selected());
}

void TCreateAgentForm::Collect() {
  TWizardTexts& t = wizard_->Texts;
  // Assigning through the TFieldTexts base replaces only the shared field texts, leaving BrainFile
  // to the next line.
  static_cast<TFieldTexts&>(t) = authoring_fields::ReadTexts(ownerFields_, agentFields_);
  t.BrainFile = BrainFileEdit.GetTextUtf8();
}

void TCreateAgentForm::NextClick() {
  Collect();
  auto wizard = wizard_;
  // Created ends the modal loop with mrOk; Moved shows the new page; any other result leaves the
  // page and fields as they are.
  const auto step = wizard->Next();
  if (step == TCreateAgentWizard::TNextResult::Created)
    SetModalResult(mrOk);
  else if (step == TCreateAgentWizard::TNextResult::Moved)
    UpdateView();
}

std::string RunCreateAgentWizard(const TFolders& folders) {
  TCreateAgentForm form(TApplication::Instance().Handle(), folders);
  const int result = form.ShowModal();
  // An application that began to end while the wizard was open also gives an empty id, even after
  // the wizard reached mrOk.
  if (result != mrOk || TApplication::Instance().Terminated()) return {};
  return form.GetNewAgentId();
}
