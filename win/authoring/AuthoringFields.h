#ifndef BRIVOLAN_WIN_AUTHORING_AUTHORINGFIELDS_H_
#define BRIVOLAN_WIN_AUTHORING_AUTHORINGFIELDS_H_

#include <string>
#include <vector>

#include "core/authoring/EngineList.h"
#include "core/authoring/FieldTexts.h"
#include "win/base/Win.h"
#include "win/ui/Buttons.h"
#include "win/ui/Edit.h"
#include "win/ui/Label.h"
#include "win/ui/ListBoxes.h"

// The fields that the new agent's wizard and the properties window both show, laid out
// once for both: a column of rows, each a label with its control a little lower.
namespace authoring_fields {

struct TFieldColumn {
  HWND Parent = nullptr;
  int X = 0;
  int Width = 0;
  int FirstTop = 0;
  int RowStep = 0;
  int ControlOffset = 0;  // from a row's label down to its control
  int LabelTop(int row) const { return FirstTop + row * RowStep; }
  int ControlTop(int row) const { return LabelTop(row) + ControlOffset; }
};

// The owner's name, home page, e-mail and further information, with their limits.
struct TOwnerFields {
  TLabel& NameLabel;
  TEdit& NameEdit;
  TLabel& URLLabel;
  TEdit& URLEdit;
  TLabel& EMailLabel;
  TEdit& EMailEdit;
  TLabel& InfoLabel;
  TEdit& InfoMemo;
  // Every control, for showing and hiding the page.
  std::vector<TControl*> Controls() const;
};
void CreateOwnerFields(const TFieldColumn& column, const TOwnerFields& fields,
                       const std::string& nameCaption, int memoHeight);

// The agent's name, specialty, appearance (a list with a "..." button) and speech.
struct TAgentFields {
  TLabel& NameLabel;
  TEdit& NameEdit;
  TLabel& SpecialtyLabel;
  TEdit& SpecialtyEdit;
  TLabel& AppearanceLabel;
  TComboBox& AppearanceCombo;
  TButton& AppearanceButton;
  TLabel& SpeechLabel;
  TComboBox& SpeechCombo;
  std::vector<TControl*> Controls() const;
};
void CreateAgentFields(const TFieldColumn& column, const TAgentFields& fields,
                       const std::string& nameCaption, const std::string& speechCaption);

// What the edits of both groups hold.
TFieldTexts ReadTexts(const TOwnerFields& owner, const TAgentFields& agent);
void ShowTexts(const TOwnerFields& owner, const TAgentFields& agent, const TFieldTexts& texts);

// A list the model holds, shown afresh with its selection (a combo or list box).
template <class TItemList>
void ShowItems(const TItemList& list, const std::vector<std::string>& items, int index) {
  list.Clear();
  for (const std::string& s : items) list.Add(s);
  list.SetItemIndex(index);
}
void ShowEngines(const TListBox& list, const TEngineList& engines);

}  // namespace authoring_fields

#endif  // BRIVOLAN_WIN_AUTHORING_AUTHORINGFIELDS_H_
