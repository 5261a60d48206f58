#ifndef BRIVOLAN_WIN_AUTHORING_SEARCHENGINEEDITFORM_H_
#define BRIVOLAN_WIN_AUTHORING_SEARCHENGINEEDITFORM_H_

#include <string>

#include "win/ui/Buttons.h"
#include "win/ui/Edit.h"
#include "win/ui/Form.h"
#include "win/ui/Label.h"

// The small modal editor of one search engine: a name and an address template.
class TSearchEngineEditForm : public TForm {
public:
  static constexpr char kClassName[] = "TSearchEngineEditForm";
  TSearchEngineEditForm(HWND owner, const std::string& caption);
  ~TSearchEngineEditForm() override { Destroy(); }

  TLabel NameLabel, URLLabel;
  TEdit NameEdit, URLEdit;
  TButton OkButton, CancelButton;
};

// Shows the editor holding name and url; true on OK, with the two as typed.
bool RunSearchEngineEditor(HWND owner, const std::string& caption, std::string& name,
                           std::string& url);

#endif  // BRIVOLAN_WIN_AUTHORING_SEARCHENGINEEDITFORM_H_
