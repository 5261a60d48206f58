/*
 * Builds the two balloons of the search branch. The no-answer balloon offers teaching and web
 * search, or only the home page link and Cancel to a user without the teach right. The engine
 * choice balloon lists one check box per configured engine plus an All box. Each click handler
 * fires an event for the machine; OK first writes the ticked engines into the shared context.
 */
#include "core/conversation/SearchDialogs.h"

#include <string>
#include <vector>

#include "core/base/VerInfo.h"
#include "core/conversation/IShell.h"
#include "core/profile/IAgentConfig.h"
#include "core/profile/ILauncherConfig.h"

namespace {
// Asked anew from the version information at each use, so the link shown and the address opened
// come from separate calls.
std::string Homepage() { return CreateVerInfo()->ProductHomepage(); }
}  // namespace

void TAnswerNotFoundDlg::Execute() {
  const std::string title = "Oops... don't know the Answer.";
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  std::vector<std::string> captions;
  std::vector<TNotifyEvent> handlers;
  if (HasRight(TAgentPermission::apTeachAgent)) {
    Balloon().AddText(
        "Have the Answer? Press Teach button to teach me! Or surf Internet for the Answer by "
        "clicking Web Search button.",
        0);
    Balloon().AddSpace(kBalloonGap);
    captions = {"&Teach", "&Web Search"};
    handlers = {Handler(&TAnswerNotFoundDlg::TeachClick),
                Handler(&TAnswerNotFoundDlg::WebSearchClick)};
  } else {
    Balloon().AddText(
        "You do not have the permission to teach me. For more information visit Brivolan "
        "web site:",
        0);
    Balloon().AddSpace(kBalloonGap);
    Balloon().AddLink(Homepage(), Handler(&TAnswerNotFoundDlg::HomepageClick));
    Balloon().AddSpace(kBalloonGap);
  }
  // Cancel is appended in both branches, so it is always the last button.
  captions.push_back("&Cancel");
  handlers.push_back(Handler(&TAnswerNotFoundDlg::CancelClick));
  Balloon().AddButtons(captions, handlers);
  PlayState(TAgentState::asFail, title);
  Balloon().Popup();
}

void TAnswerNotFoundDlg::HomepageClick(IBalloonObject*) {
  const std::string address = Homepage();
  if (IsWebAddress(address)) Ports().OpenDocument(address);
}

void TChoiceWSEDlg::Execute() {
  const std::string title = "Where would you like to search?";
  auto config = Ports().GetSettings().GetAgentConfig();
  // With no agent configuration the list is empty and only the All box appears; OK then stores an
  // empty choice.
  const std::vector<std::string> names =
      config ? config->WebSearchEngineNames() : std::vector<std::string>{};
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  // Cleared first so that running Execute again does not keep boxes from an earlier balloon.
  engineBoxes_.clear();
  for (const auto& name : names) {
    auto box = Balloon().AddCheckBox(name, false);
    box->SetOnClick(Handler(&TChoiceWSEDlg::AllClick));
    engineBoxes_.push_back(box);
  }
  Balloon().AddDivider();
  allBox_ = Balloon().AddCheckBox("All search engines", false);
  allBox_->SetOnClick(Handler(&TChoiceWSEDlg::AllClick));
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddButtons({"&OK", "&Cancel"},
                       {Handler(&TChoiceWSEDlg::OkClick), Handler(&TChoiceWSEDlg::BackClick)});
  PlayState(TAgentState::asAsk, title);
  Balloon().Popup();
}

void TChoiceWSEDlg::AllClick(IBalloonObject* sender) {
  if (!allBox_ || sender != static_cast<IBalloonObject*>(allBox_.get())) return;
  for (auto& box : engineBoxes_) box->SetChecked(allBox_->GetChecked());
}

void TChoiceWSEDlg::OkClick(IBalloonObject*) {
  TEngineChoice choice;
  // One entry per box in configuration order: with three engines and only the first and third
  // ticked, the stored choice is {true, false, true}.
  for (auto& box : engineBoxes_) choice.push_back(box->GetChecked());
  Context->SetEngineChoice(choice);
  FireEvent(evOk);
}
