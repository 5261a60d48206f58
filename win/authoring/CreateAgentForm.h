#ifndef BRIVOLAN_WIN_AUTHORING_CREATEAGENTFORM_H_
#define BRIVOLAN_WIN_AUTHORING_CREATEAGENTFORM_H_

#include <memory>
#include <string>
#include <vector>

#include "core/authoring/CreateAgentWizard.h"
#include "win/authoring/ModalLoop.h"
#include "win/ui/Buttons.h"
#include "win/ui/Edit.h"
#include "win/ui/Label.h"
#include "win/ui/ListBoxes.h"
#include "win/ui/Window.h"

// The modal wizard "Create new agent": three pages over TCreateAgentWizard.
class TCreateAgentForm : public TWindow {
public:
  static constexpr char kClassName[] = "TCreateAgentForm";
  explicit TCreateAgentForm(HWND owner);
  ~TCreateAgentForm() override;

  // Shows the wizard and runs it; Ok only once a new brain was made.
  TModalResult ShowModal();
  // The file name of the brain made; empty when none was.
  std::string GetNewAgentId() const { return wizard_->GetNewAgentId(); }

  // Page 1
  TLabel OwnerNameLabel, OwnerURLLabel, OwnersEMailLabel, OwnerInfoLabel;
  TEdit OwnerNameEdit, OwnerURLEdit, OwnersEMailEdit, OwnerInfoMemo;
  // Page 2
  TLabel AgentNameLabel, AgentSpecialtyLabel, AgentAppearanceLabel, AgentSpeachLabel, BrainFileLabel;
  TEdit AgentNameEdit, AgentSpecialtyEdit, BrainFileEdit;
  TComboBox AgentAppearanceCombo, AgentSpeachCombo;
  TButton AgentAppearanceBrowseButton, BrainFileBrowseButton;
  // Page 3
  TLabel EnginesLabel;
  TListBox EnginesListBox;
  TButton AddEngineButton, EditEngineButton, DeleteEngineButton;
  TLabel Divider;
  TButton BackButton, NextButton, CancelButton;

protected:
  bool OnCommand(WORD id, WORD code, HWND control) override;
  void OnClose() override { result_ = TModalResult::Cancel; }

private:
  void CreateControls();
  void Collect();
  void UpdateView();
  void ShowEngines();
  void NextClick();
  std::vector<TControl*> Page(TWizardPage page);

  std::shared_ptr<TCreateAgentWizard> wizard_;
  TModalResult result_ = TModalResult::None;
};

// Runs the wizard modally over the application's windows; the new agent id, or empty
// when the user cancelled (or the program began to shut down).
std::string RunCreateAgentWizard();

#endif  // BRIVOLAN_WIN_AUTHORING_CREATEAGENTFORM_H_
