/*
 * Gives the balloon dialogs their shared plumbing. The constructor swaps a fresh balloon into the
 * context and wires its close button to end the conversation. Helpers reach the context's balloon,
 * its character, its search result and the profile's rights. Printing and saving an answer run the
 * report code, and any std::exception is turned into the context's error text plus evError, so the
 * machine moves on to the error balloon.
 */
#include "core/conversation/BaseBallonDlg.h"

#include <exception>

#include "core/base/Exception.h"
#include "core/character/IAnimatedCharacter.h"
#include "core/print/ReportsUnit.h"
#include "core/profile/IAgentConfig.h"
#include "core/profile/ILauncherConfig.h"
#include "core/store/ISearchResult.h"

TBaseBallonDlg::TBaseBallonDlg(std::shared_ptr<IStateContext> context,
                               std::shared_ptr<const TConversationPorts> ports)
    : TBaseState(std::move(context), std::move(ports)) {
  // The base constructor has already cleared the context's balloon. NewBalloon raises when no
  // balloon is made, so construction fails before any handler is wired.
  Context->SetBalloon(Ports().NewBalloon());
  // The close handler only needs the conversation: it keeps working if this state has
  // already been dropped by the failure path.
  std::weak_ptr<IStateContext> weak = Context;
  // The lambda captures only a weak context, so a balloon that outlives its conversation does not
  // keep that conversation alive.
  Context->GetBalloon()->SetOnClose([weak](IBalloonObject*) {
    if (auto context = weak.lock()) context->FireEvent(evClose);
  });
  Context->GetBalloon()->SetAnchorRect(Context->GetBalloonRect());
}

void TBaseBallonDlg::CancelClick(IBalloonObject*) { FireEvent(evClose); }

void TBaseBallonDlg::Print(IBalloonObject*) {
  throw Exception("Print option not implemented for this balloon.");
}

void TBaseBallonDlg::Save(IBalloonObject*) {
  throw Exception("Save option not implemented for this balloon.");
}

namespace {
// Held for the whole call: the save dialog's nested message loop may end the
// conversation, and with it the context's search result.
std::shared_ptr<ISearchResult> Rows(IStateContext& context) {
  auto result = context.GetSearchResult();
  if (!result) throw Exception("There is no search result to report");
  return result;
}
}  // namespace

void TBaseBallonDlg::PrintAnswer(int32_t index) {
  try {
    auto rows = Rows(*Context);
    PrintReport(*rows, index, Context->GetPrintPorts());
  } catch (const std::exception& e) {
    // The failure is only recorded here and posted as evError, which returns at once, so the error
    // state is built later from the message loop.
    Context->SetErrorText(e.what());
    FireEvent(evError);
  }
}

void TBaseBallonDlg::SaveAnswer(int32_t index) {
  try {
    auto rows = Rows(*Context);
    SaveReport(*rows, index, Context->GetPrintPorts());
  } catch (const std::exception& e) {
    Context->SetErrorText(e.what());
    FireEvent(evError);
  }
}

IBalloon& TBaseBallonDlg::Balloon() {
  auto balloon = Context->GetBalloon();
  // Raises instead of dereferencing null when the context holds no balloon, for example after a
  // later state has cleared it.
  if (!balloon) throw Exception("The balloon of this state is gone");
  return *balloon;
}

void TBaseBallonDlg::PlayState(TAgentState state, const std::string& text) {
  if (auto character = Context->GetCharacter()) character->PlayState(state, text);
}

bool TBaseBallonDlg::HasRight(TAgentPermission right) const {
  auto config = Ports().GetSettings().GetAgentConfig();
  // Without an agent config there are no rights at all; otherwise the config's Options word is
  // read as a permission set.
  return config && TAgentPermissions(config->Options()).Has(right);
}

bool TBaseBallonDlg::IsAgentMute() const { return Ports().GetSettings().GetIsAgentMute(); }
