/*
 * Builds the window shown in place of a refused command. Open reads the product home page, and the
 * constructor shows a red warning text, a link to that page and a close button.
 */
#include "win/agent/NotPermittedForm.h"

#include "core/agent/ToolWindowTexts.h"
#include "core/base/VerInfo.h"

std::shared_ptr<IToolWindow> TNotPermittedForm::Open(std::shared_ptr<IShell> shell) {
  return TToolForm::Open(
      std::make_unique<TNotPermittedForm>(CreateVerInfo()->ProductHomepage(), std::move(shell)),
      TToolWindowKind::NotPermitted);
}

TNotPermittedForm::TNotPermittedForm(const std::string& homepage, std::shared_ptr<IShell> shell)
    : TToolForm(std::move(shell)) {
  CreateForm("Not permitted", 304, 127, 13);
  TLabel& text = AddLabel(kNotPermittedText, 8, 8, 289, 49);
  text.TextColor = RGB(255, 0, 0);
  text.Background = ::GetSysColorBrush(COLOR_BTNFACE);
  AddLink(homepage, 8, 62, 289, WebLinkTarget);
  AddCloseButton(221, 94);
}
