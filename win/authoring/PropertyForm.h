#ifndef BRIVOLAN_WIN_AUTHORING_PROPERTYFORM_H_
#define BRIVOLAN_WIN_AUTHORING_PROPERTYFORM_H_

#include <array>
#include <memory>
#include <vector>

#include "core/agent/AgentMessages.h"
#include "core/agent/IToolWindows.h"
#include "core/authoring/PropertyEditor.h"
#include "core/base/Folders.h"
#include "win/authoring/AuthoringFields.h"
#include "win/authoring/AuthoringWindows.h"
#include "win/authoring/FormLayout.h"
#include "win/ui/Bars.h"
#include "win/ui/Buttons.h"
#include "win/ui/Edit.h"
#include "win/ui/Form.h"
#include "win/ui/Label.h"
#include "win/ui/ListBoxes.h"

// The modeless "Properties" window of the loaded agent: four tabs over TPropertyEditor.
class TPropertyForm : public TForm {
public:
  static constexpr char kClassName[] = "TPropertyForm";
  TPropertyForm(const TToolWindowContext& context, const TAuthoringWindowPorts& ports);
  ~TPropertyForm() override;

  // Keeps the character and fills the animation lists from it.
  void SetAgent(std::shared_ptr<IAnimatedCharacter> character);
  void ShowTab(TPropertyTab tab);
  bool Closed() const { return closed_; }

  TTabControl PageControl;
  // Owner
  TLabel OwnerNameLabel, OwnerURLLabel, OwnersEMailLabel, OwnerInfoLabel;
  TEdit OwnerNameEdit, OwnerURLEdit, OwnersEMailEdit, OwnerInfoMemo;
  // Agent
  TLabel AgentNameLabel, AgentSpecialityLabel, AgentAppearanceLabel, AgentSpeachLabel, PitchLabel,
      SpeedLabel;
  TEdit AgentNameEdit, AgentSpecialityEdit;
  TComboBox AgentAppearanceCombo, AgentSpeachCombo;
  TButton AgentAppearanceLookupButton;
  TTrackBar PitchTrackBar, SpeedTrackBar;
  // Animations, in mood order
  std::array<TLabel, 6> AnimationLabels, EqualsLabels;
  std::array<TComboBox, 6> AnimationCombos;
  // Web
  TLabel EnginesLabel;
  TListBox EnginesListBox;
  TButton AddEngineButton, DeleteEngineButton, EditEngineButton;
  TButton OkButton, CancelButton;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The close box: neither OK nor Cancel; the window goes.
  void OnClose() override;

private:
  void CreateControls();
  void ShowEditor();
  void Wire();
  void Collect();
  // Shows what the editor holds.
  void ShowCharacters();
  void ShowVoice();
  void ShowAnimations();
  void ShowFocus();
  void OkClick();
  void CancelClick();
  void Finish();
  std::vector<TControl*> Page(TPropertyTab tab);

  std::shared_ptr<TPropertyEditor> editor_;
  bool closed_ = false;
  // Labels and track bars on the pages take the page's background.
  std::unique_ptr<form_layout::TTabBodyBrush> pageBrush_;
  std::vector<HWND> onPage_;
  // The tabs' fields that the new agent's wizard has too.
  const authoring_fields::TOwnerFields ownerFields_{
      OwnerNameLabel,   OwnerNameEdit,   OwnerURLLabel,  OwnerURLEdit,
      OwnersEMailLabel, OwnersEMailEdit, OwnerInfoLabel, OwnerInfoMemo};
  const authoring_fields::TAgentFields agentFields_{
      AgentNameLabel,       AgentNameEdit,        AgentSpecialityLabel,        AgentSpecialityEdit,
      AgentAppearanceLabel, AgentAppearanceCombo, AgentAppearanceLookupButton, AgentSpeachLabel,
      AgentSpeachCombo};
};

// Opens a properties window for the agent of the context, modeless and owned by the
// application; the handle tracks it while it is open.
std::shared_ptr<IToolWindow> OpenPropertyForm(const TToolWindowContext& context,
                                              const TAuthoringWindowPorts& ports);

#endif  // BRIVOLAN_WIN_AUTHORING_PROPERTYFORM_H_
