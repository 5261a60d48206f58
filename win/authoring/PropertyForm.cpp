/*
 * Builds the modeless Properties window: a tab control whose four pages are groups of sibling
 * controls shown and hidden together, over a TPropertyEditor that holds the values. Most event
 * handlers call one editor method, then refresh the controls that call can change. OK copies the
 * fields into the editor and closes only when it accepts; Cancel and the close box always close.
 * Finish marks the form closed, destroys the window and drops the editor, which is why handlers
 * holding a local editor copy check closed_ before touching controls. OpenPropertyForm keeps forms
 * alive in a static list and returns a handle that treats a closed form as gone.
 */
#include "win/base/Win.h"

#include "win/authoring/PropertyForm.h"

#include <algorithm>

#include "core/base/Exception.h"
#include "core/store/IDataStoreFactory.h"
#include "win/authoring/AuthoringFields.h"
#include "win/authoring/FormLayout.h"
#include "win/base/WinUtils.h"
#include "win/ui/Application.h"
#include "win/ui/ControlTable.h"
#include "win/ui/FormGeometry.h"

using namespace form_geometry;
using form_layout::At;

namespace {
// Tab order matches the TPropertyTab values, which ShowTab and the tab handler convert to and from
// indices 0 to 3.
const char* const kTabs[] = {"Owner", "Agent", "Animations", "Web"};
// Label i stands beside AnimationCombos[i], which edits kAllAgentStates[i].
const char* const kMoodLabels[] = {"&Initial", "&Fail", "&Success", "I&dle", "&Think", "&Ask"};
}  // namespace

TPropertyForm::TPropertyForm(const TToolWindowContext& context,
                             const TAuthoringWindowPorts& ports) {
  // Both ports are needed to build the editor; without them no window is made.
  if (!ports.Stores || !ports.Speech)
    throw EAssertionFailed("The properties window needs the store factory and speech");
  std::shared_ptr<IDataStore> store =
      context.Store ? context.Store : ports.Stores->GetCurrentStore();
  editor_ = std::make_shared<TPropertyEditor>(context.Config, store, ports.Speech(),
                                              ports.For([this] { return Handle(); }));
  TFormParams p;
  p.ClassName = kClassName;
  p.Caption = "Properties";
  p.ClientWidth = 301;
  p.ClientHeight = 319;
  CreateForm(p);
  CreateControls();
  ShowEditor();
  Wire();
}

TPropertyForm::~TPropertyForm() { Destroy(); }

void TPropertyForm::CreateControls() {
  HWND h = Handle();
  PageControl.Create(At(h, 8, 8, 285, 272));
  for (const char* t : kTabs) PageControl.AddTab(t);
  const DWORD edge = WS_EX_CLIENTEDGE;
  // The tabs' controls stay inside the page, below its tabs and above its lower edge,
  // whatever height the theme gives the tabs.
  const RECT page = PageControl.PageRect();
  // With page.top = 30, top is 36 and rows fall at 36, 74, 112, 150, each control 15 pixels below
  // its label; the owner memo gets whatever height is left between the fourth control's top and
  // the page bottom.
  const int x = 20, w = 261, top = page.top + 6, bottom = page.bottom - 4;
  auto row = [top](int i) { return top + i * 38; };  // label; the control 15 pixels lower
  const authoring_fields::TFieldColumn column{h, x, w, row(0), row(1) - row(0), 15};
  authoring_fields::CreateOwnerFields(column, ownerFields_,
                                      "Owner's &name:", bottom - column.ControlTop(3));
  authoring_fields::CreateAgentFields(column, agentFields_,
                                      "Agent &name:", "Agent speech &engine:");
  // Each voice bar below its label, the speed's clear of the pitch's ticks.
  const int trackBar = 26, pitch = row(4), speed = pitch + LabelHeight + 1 + trackBar + 4;
  CreateControlTable(h, {
                            {PitchLabel, {x, pitch, w, LabelHeight}, "Agent voice &pitch value:"},
                            {PitchTrackBar, {x - 4, pitch + LabelHeight + 1, w + 8, trackBar}},
                            {SpeedLabel, {x, speed, w, LabelHeight}, "Agent voice speed value:"},
                            {SpeedTrackBar, {x - 4, speed + LabelHeight + 1, w + 8, trackBar}},
                        });
  PitchTrackBar.SetRange(0, 20);
  SpeedTrackBar.SetRange(0, 20);
  // Animation rows are 36 pixels apart from y = 46; labels sit 3 pixels lower to line up with the
  // combo text, and a drop-down list combo's 220 is the height of its dropped list.
  for (int i = 0; i < 6; ++i) {
    const int y = 46 + i * 36;
    AnimationLabels[i].Create(At(h, 28, y + 3, 70, LabelHeight, kMoodLabels[i]));
    EqualsLabels[i].Create(At(h, 100, y + 3, 12, LabelHeight, "=", SS_CENTER));
    AnimationCombos[i].Create(At(h, 118, y, 155, 220, "", CBS_DROPDOWNLIST));
  }
  const std::vector<RECT> buttons = ButtonRow(301, 319, 2);
  CreateControlTable(
      h, {
             {EnginesLabel, {x, 38, 180, LabelHeight}, "Available search engines:"},
             {EnginesListBox, {x, 54, 176, 214}, "", LBS_NOINTEGRALHEIGHT, edge},
             {AddEngineButton, {206, 54, ButtonWidth, ButtonHeight}, "&Add"},
             {DeleteEngineButton, {206, 84, ButtonWidth, ButtonHeight}, "&Delete"},
             {EditEngineButton, {206, 114, ButtonWidth, ButtonHeight}, "&Edit"},
             {OkButton, {buttons[0].left, buttons[0].top, ButtonWidth, ButtonHeight}, "OK"},
             {CancelButton, {buttons[1].left, buttons[1].top, ButtonWidth, ButtonHeight}, "Cancel"},
         });
  SetDefaultButton(OkButton.Handle());
  SetCancelButton(CancelButton.Handle());
  // The pages lie over the tab control.
  ::SetWindowPos(PageControl.Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The brush is made once the tab control and its page area are final, measured from the same
  // PageRect as the controls.
  pageBrush_ =
      std::make_unique<form_layout::TTabBodyBrush>(PageControl.Handle(), PageControl.PageRect());
  // Only labels and track bars of the four pages get the page brush; edits, combos, the list and
  // buttons keep their normal colours.
  for (TPropertyTab t :
       {TPropertyTab::Owner, TPropertyTab::Agent, TPropertyTab::Animations, TPropertyTab::Web})
    for (TControl* c : Page(t))
      if (dynamic_cast<TLabel*>(c) || dynamic_cast<TTrackBar*>(c)) onPage_.push_back(c->Handle());
}

// Each group of inputs is enabled as the editor allows; the window opens on the Owner tab.
void TPropertyForm::ShowEditor() {
  const TPropertyEditor& e = *editor_;
  authoring_fields::ShowTexts(ownerFields_, agentFields_, e.Texts);
  for (TControl* c :
       std::vector<TControl*>{&OwnerNameEdit, &OwnerURLEdit, &OwnersEMailEdit, &OwnerInfoMemo})
    c->SetEnabled(e.OwnerEnabled());
  for (TControl* c : std::vector<TControl*>{&AgentNameEdit, &AgentSpecialityEdit,
                                            &AgentAppearanceCombo, &AgentAppearanceLookupButton})
    c->SetEnabled(e.AgentEnabled());
  for (TControl* c :
       std::vector<TControl*>{&AddEngineButton, &DeleteEngineButton, &EditEngineButton})
    c->SetEnabled(e.EnginesEnabled());
  ShowCharacters();
  authoring_fields::ShowItems(AgentSpeachCombo, e.SpeechModes(), e.SpeechModeIndex());
  ShowVoice();
  authoring_fields::ShowEngines(EnginesListBox, editor_->Engines());
  ShowTab(TPropertyTab::Owner);
}

std::vector<TControl*> TPropertyForm::Page(TPropertyTab tab) {
  switch (tab) {
    case TPropertyTab::Owner:
      return ownerFields_.Controls();
    case TPropertyTab::Agent: {
      std::vector<TControl*> v = agentFields_.Controls();
      v.insert(v.end(), {&PitchLabel, &PitchTrackBar, &SpeedLabel, &SpeedTrackBar});
      return v;
    }
    case TPropertyTab::Animations: {
      std::vector<TControl*> v;
      for (int i = 0; i < 6; ++i)
        v.insert(v.end(), {&AnimationLabels[i], &EqualsLabels[i], &AnimationCombos[i]});
      return v;
    }
    case TPropertyTab::Web:
      break;
  }
  return {&EnginesLabel, &EnginesListBox, &AddEngineButton, &DeleteEngineButton, &EditEngineButton};
}

void TPropertyForm::Wire() {
  PageControl.OnChange = [this] {
    // The index is clamped so a missing selection (-1) opens Owner and nothing beyond Web is cast.
    const auto tab = static_cast<TPropertyTab>(std::clamp(PageControl.GetTabIndex(), 0, 3));
    editor_->ShowTab(tab);
    ShowTab(tab);
  };
  AgentAppearanceCombo.OnSelect = [this] {
    // The local copy keeps the editor alive if the call ends in Finish, which resets editor_;
    // closed_ then keeps the destroyed controls from being refilled.
    auto editor = editor_;
    editor->SelectCharacter(AgentAppearanceCombo.GetItemIndex());
    if (!closed_) ShowAnimations();
  };
  AgentAppearanceLookupButton.OnClick = [this] {
    auto editor = editor_;
    editor->LookupCharacter();
    if (!closed_) ShowCharacters();
  };
  AgentSpeachCombo.OnSelect = [this] {
    editor_->SelectSpeechMode(AgentSpeachCombo.GetItemIndex());
    ShowVoice();
  };
  PitchTrackBar.OnChange = [this] {
    // Only a position that differs from the editor's is written, so ShowVoice setting the editor's
    // own value writes nothing back.
    if (PitchTrackBar.GetPosition() != editor_->PitchPosition())
      editor_->SetPitchPosition(PitchTrackBar.GetPosition());
  };
  SpeedTrackBar.OnChange = [this] {
    if (SpeedTrackBar.GetPosition() != editor_->SpeedPosition())
      editor_->SetSpeedPosition(SpeedTrackBar.GetPosition());
  };
  for (int i = 0; i < 6; ++i)
    AnimationCombos[i].OnSelect = [this, i] {
      editor_->SelectAnimation(kAllAgentStates[i], AnimationCombos[i].GetItemIndex());
    };
  EnginesListBox.OnSelect = [this] { editor_->SelectEngine(EnginesListBox.GetItemIndex()); };
  // Like the single handlers above: a local copy of the editor for the call, and no refill once
  // the form is closed.
  auto engineAction = [this](void (TPropertyEditor::*action)()) {
    return [this, action] {
      auto editor = editor_;
      ((*editor).*action)();
      if (!closed_) authoring_fields::ShowEngines(EnginesListBox, editor_->Engines());
    };
  };
  EnginesListBox.OnDblClick = engineAction(&TPropertyEditor::EditEngine);
  AddEngineButton.OnClick = engineAction(&TPropertyEditor::AddEngine);
  EditEngineButton.OnClick = engineAction(&TPropertyEditor::EditEngine);
  DeleteEngineButton.OnClick = engineAction(&TPropertyEditor::DeleteEngine);
  OkButton.OnClick = [this] { OkClick(); };
  CancelButton.OnClick = [this] { CancelClick(); };
}

void TPropertyForm::SetAgent(std::shared_ptr<IAnimatedCharacter> character) {
  editor_->SetAgent(std::move(character));
  ShowAnimations();
}

void TPropertyForm::ShowCharacters() {
  authoring_fields::ShowItems(AgentAppearanceCombo, editor_->Characters(),
                              editor_->CharacterIndex());
  ShowAnimations();
}

void TPropertyForm::ShowVoice() {
  PitchTrackBar.SetPosition(editor_->PitchPosition());
  SpeedTrackBar.SetPosition(editor_->SpeedPosition());
}

void TPropertyForm::ShowAnimations() {
  for (int i = 0; i < 6; ++i)
    authoring_fields::ShowItems(AnimationCombos[i], editor_->Animations(),
                                editor_->AnimationIndex(kAllAgentStates[i]));
}

void TPropertyForm::ShowTab(TPropertyTab tab) {
  editor_->ShowTab(tab);
  // The tab index is set here too, so a tab chosen by the editor is shown on the tab control as
  // well; other pages are hidden before this one is shown.
  PageControl.SetTabIndex(static_cast<int>(tab));
  for (TPropertyTab t :
       {TPropertyTab::Owner, TPropertyTab::Agent, TPropertyTab::Animations, TPropertyTab::Web})
    if (t != tab)
      for (TControl* c : Page(t)) c->SetVisible(false);
  for (TControl* c : Page(tab)) c->SetVisible(true);
}

void TPropertyForm::ShowFocus() {
  // Shows whatever tab and field the editor points to, after a refused OK or an animation-page
  // request.
  ShowTab(editor_->Tab());
  if (editor_->Focus() == TPropertyFocus::AgentName) SetActiveControl(AgentNameEdit.Handle());
  if (editor_->Focus() == TPropertyFocus::InitialAnimation)
    SetActiveControl(AnimationCombos[0].Handle());
}

void TPropertyForm::Collect() {
  editor_->Texts = authoring_fields::ReadTexts(ownerFields_, agentFields_);
}

void TPropertyForm::OkClick() {
  auto editor = editor_;
  Collect();
  // A refused OK leaves the window open and moves to the editor's focus, unless the editor call
  // closed it.
  if (editor->Ok())
    Finish();
  else if (!closed_)
    ShowFocus();
}

void TPropertyForm::CancelClick() {
  auto editor = editor_;
  editor->Cancel();
  Finish();
}

void TPropertyForm::Finish() {
  // closed_ is set before Destroy, so a WM_DESTROY raised by Destroy skips the reset in
  // HandleMessage.
  if (closed_) return;
  closed_ = true;
  Destroy();
  editor_.reset();
}

void TPropertyForm::OnClose() { Finish(); }

LRESULT TPropertyForm::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SHOWANIMATIONPAGE) {
    // The request is posted, so it can arrive after the editor is gone; it is then dropped.
    if (editor_) {
      editor_->ShowAnimationPage();
      ShowFocus();
    }
    return 0;
  }
  // wParam is the control's DC and lParam its handle; only the recorded page controls are
  // answered, every other message goes on to TForm.
  if (msg == WM_CTLCOLORSTATIC && pageBrush_ &&
      std::find(onPage_.begin(), onPage_.end(), reinterpret_cast<HWND>(lParam)) != onPage_.end())
    return reinterpret_cast<LRESULT>(
        pageBrush_->For(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
  // The window went without Finish, so closed_ is set here too and the handle reports the form as
  // gone.
  if (msg == WM_DESTROY && !closed_) {
    // Destroyed with its owner: nothing more is written.
    closed_ = true;
    editor_.reset();
  }
  return TForm::HandleMessage(msg, wParam, lParam);
}

namespace {
// Holds the forms after OpenPropertyForm returns; the handles it gives out keep only weak
// references, so this list is what keeps a form alive.
std::vector<std::shared_ptr<TPropertyForm>>& OpenForms() {
  static std::vector<std::shared_ptr<TPropertyForm>> forms;
  return forms;
}

// Every action goes through Window(), which gives null once the form is released or closed, so
// calls on a gone window do nothing.
class TPropertyToolWindow : public IToolWindow {
public:
  explicit TPropertyToolWindow(std::weak_ptr<TPropertyForm> form) : form_(std::move(form)) {}
  TToolWindowKind Kind() const override { return TToolWindowKind::Properties; }
  bool IsOpen() const override { return Window() != nullptr; }
  void Close() override {
    // Posted rather than sent, so the close runs later in the form's own message handling.
    if (HWND w = Window()) ::PostMessageA(w, WM_CLOSE, 0, 0);
  }
  bool BringToFront() override {
    HWND w = Window();
    return w && ForceForegroundWindow(w);
  }
  void HideOwner() override {
    if (HWND w = Window())
      if (HWND owner = ::GetWindow(w, GW_OWNER)) ::ShowWindow(owner, SW_HIDE);
  }
  void ShowAnimationPage() override {
    if (HWND w = Window()) ::PostMessageA(w, WM_SHOWANIMATIONPAGE, 0, 0);
  }

private:
  HWND Window() const {
    auto form = form_.lock();
    return form && !form->Closed() ? form->Handle() : nullptr;
  }
  std::weak_ptr<TPropertyForm> form_;
};
}  // namespace

std::shared_ptr<IToolWindow> OpenPropertyForm(const TToolWindowContext& context,
                                              const TAuthoringWindowPorts& ports) {
  auto& forms = OpenForms();
  // Closed forms are released only here, when the next one opens.
  std::erase_if(forms, [](const std::shared_ptr<TPropertyForm>& f) { return f->Closed(); });
  auto form = std::make_shared<TPropertyForm>(context, ports);
  form->SetAgent(context.Character);
  form->ShowModeless();
  forms.push_back(form);
  return std::make_shared<TPropertyToolWindow>(form);
}
