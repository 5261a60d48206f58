#ifndef BRIVOLAN_WIN_AGENT_NOTPERMITTEDFORM_H_
#define BRIVOLAN_WIN_AGENT_NOTPERMITTEDFORM_H_

#include <memory>

#include "core/agent/IToolWindows.h"
#include "win/agent/ToolForm.h"

// What a command refused by the agent's rights opens instead.
class TNotPermittedForm : public TToolForm {
public:
  // shell opens the home page link.
  static std::shared_ptr<IToolWindow> Open(std::shared_ptr<IShell> shell);
  TNotPermittedForm(const std::string& homepage, std::shared_ptr<IShell> shell);
};

#endif  // BRIVOLAN_WIN_AGENT_NOTPERMITTEDFORM_H_
