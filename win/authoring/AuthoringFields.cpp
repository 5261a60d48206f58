/*
 * Lays out the owner and agent field groups shared by the wizard and the properties window. Each
 * row puts its label at the column's LabelTop and its control ControlOffset lower. The field
 * structs hold references, so the caller owns the controls and these functions only create and
 * fill them. ReadTexts and ShowTexts move the edit texts to and from TFieldTexts; the combo boxes
 * are filled separately through ShowItems.
 */
#include "win/base/Win.h"

#include "win/authoring/AuthoringFields.h"

#include "win/authoring/FormLayout.h"
#include "win/ui/FormGeometry.h"

using form_layout::At;

namespace authoring_fields {
namespace {
constexpr DWORD kEdge = WS_EX_CLIENTEDGE;
// Limit for the owner's name, home page and e-mail, and for the agent's name.
constexpr int kOneLineLimit = 128;
constexpr int kInfoLimit = 16384;
// The "..." button beside a list: 24 wide, one pixel above the list's top.
constexpr int kBrowseWidth = 24;
constexpr int kBrowseGap = 4;

void Caption(const TFieldColumn& c, int row, TLabel& label, const std::string& text) {
  // With FirstTop 8 and RowStep 44, the label of row 2 sits at 8 + 2 × 44 = 96.
  label.Create(At(c.Parent, c.X, c.LabelTop(row), c.Width, form_geometry::LabelHeight, text));
}

// maxLength 0: no limit (not the control's default of 30,000 characters).
void LineEdit(const TFieldColumn& c, int row, TEdit& edit, int maxLength) {
  // Created empty; ShowTexts fills the text later.
  edit.Create(
      At(c.Parent, c.X, c.ControlTop(row), c.Width, form_geometry::EditHeight, "", 0, kEdge));
  edit.SetMaxLength(maxLength);
}
}  // namespace

void CreateOwnerFields(const TFieldColumn& c, const TOwnerFields& f, const std::string& nameCaption,
                       int memoHeight) {
  Caption(c, 0, f.NameLabel, nameCaption);
  LineEdit(c, 0, f.NameEdit, kOneLineLimit);
  Caption(c, 1, f.URLLabel, "Owner's &home page:");
  LineEdit(c, 1, f.URLEdit, kOneLineLimit);
  Caption(c, 2, f.EMailLabel, "Owner's e&Mail:");
  LineEdit(c, 2, f.EMailEdit, kOneLineLimit);
  Caption(c, 3, f.InfoLabel, "Additional &information:");
  f.InfoMemo.Create(At(c.Parent, c.X, c.ControlTop(3), c.Width, memoHeight, "",
                       ES_MULTILINE | WS_VSCROLL, kEdge));
  f.InfoMemo.SetMaxLength(kInfoLimit);
}

void CreateAgentFields(const TFieldColumn& c, const TAgentFields& f, const std::string& nameCaption,
                       const std::string& speechCaption) {
  Caption(c, 0, f.NameLabel, nameCaption);
  LineEdit(c, 0, f.NameEdit, kOneLineLimit);
  Caption(c, 1, f.SpecialtyLabel, "Agent &specialty:");
  // The specialty has no length limit.
  LineEdit(c, 1, f.SpecialtyEdit, 0);
  Caption(c, 2, f.AppearanceLabel, "Agent &appearance:");
  // Narrowed to leave room for the button: with a Width of 200 the combo is 172 wide and the
  // button starts at X + 176. The height of 200 includes the dropped list.
  f.AppearanceCombo.Create(At(c.Parent, c.X, c.ControlTop(2), c.Width - kBrowseWidth - kBrowseGap,
                              200, "", CBS_DROPDOWNLIST));
  f.AppearanceButton.Create(
      At(c.Parent, c.X + c.Width - kBrowseWidth, c.ControlTop(2) - 1, kBrowseWidth, 23, "..."));
  Caption(c, 3, f.SpeechLabel, speechCaption);
  f.SpeechCombo.Create(At(c.Parent, c.X, c.ControlTop(3), c.Width, 200, "", CBS_DROPDOWNLIST));
}

std::vector<TControl*> TOwnerFields::Controls() const {
  return {&NameLabel,  &NameEdit,  &URLLabel,  &URLEdit,
          &EMailLabel, &EMailEdit, &InfoLabel, &InfoMemo};
}

std::vector<TControl*> TAgentFields::Controls() const {
  return {&NameLabel,       &NameEdit,         &SpecialtyLabel, &SpecialtyEdit, &AppearanceLabel,
          &AppearanceCombo, &AppearanceButton, &SpeechLabel,    &SpeechCombo};
}

TFieldTexts ReadTexts(const TOwnerFields& owner, const TAgentFields& agent) {
  TFieldTexts t;
  t.OwnerName = owner.NameEdit.GetText();
  t.OwnerURL = owner.URLEdit.GetText();
  t.OwnerEMail = owner.EMailEdit.GetText();
  t.OwnerInfo = owner.InfoMemo.GetText();
  t.AgentName = agent.NameEdit.GetText();
  t.Speciality = agent.SpecialtyEdit.GetText();
  // Only the edits are read; the appearance and speech combos are not part of the texts.
  return t;
}

void ShowTexts(const TOwnerFields& owner, const TAgentFields& agent, const TFieldTexts& t) {
  owner.NameEdit.SetText(t.OwnerName);
  owner.URLEdit.SetText(t.OwnerURL);
  owner.EMailEdit.SetText(t.OwnerEMail);
  owner.InfoMemo.SetText(t.OwnerInfo);
  agent.NameEdit.SetText(t.AgentName);
  agent.SpecialtyEdit.SetText(t.Speciality);
}

void ShowEngines(const TListBox& list, const TEngineList& engines) {
  // Refills the list with the engines' names and selects the index that Selected() returns.
  ShowItems(list, engines.Names(), engines.Selected());
}

}  // namespace authoring_fields
