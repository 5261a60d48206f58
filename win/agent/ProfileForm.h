#ifndef BRIVOLAN_WIN_AGENT_PROFILEFORM_H_
#define BRIVOLAN_WIN_AGENT_PROFILEFORM_H_

#include <memory>

#include "core/agent/IToolWindows.h"
#include "core/agent/ToolWindowTexts.h"
#include "core/conversation/ConversationPorts.h"
#include "win/agent/ToolForm.h"
#include "win/ui/ListView.h"

// "Agent Profile Information": the owner, the agent, its age and knowledge, its rights.
class TProfileForm : public TToolForm {
public:
  // Reads the values once; a failure shows in the standard error box after the window
  // opened with the values read before it.
  static std::shared_ptr<IToolWindow> Open(const TToolWindowContext& context,
                                           std::shared_ptr<IShell> shell,
                                           const TSpeechSource& speech);
  TProfileForm(const TProfileTexts& texts, std::shared_ptr<IShell> shell);

private:
  TListView* permissions_ = nullptr;
};

// The values of the profile window from its context; speech names the voice.
TProfileTexts ReadProfileTexts(const TToolWindowContext& context, const TSpeechSource& speech);

#endif  // BRIVOLAN_WIN_AGENT_PROFILEFORM_H_
