#ifndef BRIVOLAN_CORE_CONVERSATION_BASEBALLONDLG_H_
#define BRIVOLAN_CORE_CONVERSATION_BASEBALLONDLG_H_

#include <cstdint>
#include <memory>
#include <string>

#include "core/balloon/IBalloon.h"
#include "core/conversation/BaseState.h"
#include "core/profile/AgentPermissions.h"
#include "core/profile/AgentState.h"

// Gap between the parts of every balloon.
inline constexpr int32_t kBalloonGap = 12;

// The base of every balloon dialog: constructing one puts a new, anchored balloon into
// the context whose close handler ends the conversation. Execute fills and shows it.
class TBaseBallonDlg : public TBaseState {
public:
  TBaseBallonDlg(std::shared_ptr<IStateContext> context,
                 std::shared_ptr<const TConversationPorts> ports);

protected:
  // "&Cancel" that ends the conversation.
  void CancelClick(IBalloonObject* sender);
  // Handlers of "Print Answer" and "Save Answer"; the base refuses.
  virtual void Print(IBalloonObject* sender);
  virtual void Save(IBalloonObject* sender);
  // Print or save rows of the search result (-1: all); a failure becomes the error balloon.
  void PrintAnswer(int32_t index);
  void SaveAnswer(int32_t index);

  // The context's balloon, asked afresh.
  IBalloon& Balloon();
  // The mood on the context's character (none before the driver has set it).
  void PlayState(TAgentState state, const std::string& text);
  // The current profile's rights word (none without a profile) and the silent setting.
  bool HasRight(TAgentPermission right) const;
  bool IsAgentMute() const;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_BASEBALLONDLG_H_
