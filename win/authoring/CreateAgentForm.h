#ifndef BRIVOLAN_WIN_AUTHORING_CREATEAGENTFORM_H_
#define BRIVOLAN_WIN_AUTHORING_CREATEAGENTFORM_H_

#include <memory>
#include <string>
#include <vector>

#include "core/authoring/CreateAgentWizard.h"
#include "core/base/Folders.h"
#include "win/authoring/AuthoringFields.h"
#include "win/authoring/AuthoringWindows.h"
#include "win/ui/Buttons.h"
#include "win/ui/Edit.h"
#include "win/ui/Form.h"
#include "win/ui/Label.h"
#include "win/ui/ListBoxes.h"

// The modal wizard "Create new agent": three pages over TCreateAgentWizard.
class TCreateAgentForm : public TForm {
public:
  static constexpr char kClassName[] = "TCreateAgentForm";
  TCreateAgentForm(HWND owner, const TAuthoringWindowPorts& ports);
  ~TCreateAgentForm() override;

  // ShowModal gives mrOk only once a new brain was made.
  // The file name of the brain made; empty when none was.
  std::string GetNewAgentId() const { return wizard_->GetNewAgentId(); }

  // Page 1
  TLabel OwnerNameLabel, OwnerURLLabel, OwnersEMailLabel, OwnerInfoLabel;
  TEdit OwnerNameEdit, OwnerURLEdit, OwnersEMailEdit, OwnerInfoMemo;
  // Page 2
  TLabel AgentNameLabel, AgentSpecialtyLabel, AgentAppearanceLabel, AgentSpeachLabel,
      BrainFileLabel;
  TEdit AgentNameEdit, AgentSpecialtyEdit, BrainFileEdit;
  TComboBox AgentAppearanceCombo, AgentSpeachCombo;
  TButton AgentAppearanceBrowseButton, BrainFileBrowseButton;
  // Page 3
  TLabel EnginesLabel;
  TListBox EnginesListBox;
  TButton AddEngineButton, EditEngineButton, DeleteEngineButton;
  TLabel Divider;
  TButton BackButton, NextButton, CancelButton;

private:
  void CreateControls();
  void Wire();
  void Collect();
  void UpdateView();
  void ShowCharacters();
  void NextClick();
  std::vector<TControl*> Page(TWizardPage page);

  std::shared_ptr<TCreateAgentWizard> wizard_;
  // The pages' fields that the properties window has too.
  const authoring_fields::TOwnerFields ownerFields_{
      OwnerNameLabel,   OwnerNameEdit,   OwnerURLLabel,  OwnerURLEdit,
      OwnersEMailLabel, OwnersEMailEdit, OwnerInfoLabel, OwnerInfoMemo};
  const authoring_fields::TAgentFields agentFields_{
      AgentNameLabel,       AgentNameEdit,        AgentSpecialtyLabel,         AgentSpecialtyEdit,
      AgentAppearanceLabel, AgentAppearanceCombo, AgentAppearanceBrowseButton, AgentSpeachLabel,
      AgentSpeachCombo};
};

// Runs the wizard modally over app's windows; the new agent id, or empty when the user
// cancelled or the program began to end meanwhile (its shut-down ends the wizard's loop
// with Cancel), so the caller loads nothing then.
std::string RunCreateAgentWizard(const TAuthoringWindowPorts& ports, TApplication& app);

#endif  // BRIVOLAN_WIN_AUTHORING_CREATEAGENTFORM_H_
