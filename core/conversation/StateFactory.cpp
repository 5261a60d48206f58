#include "core/base/Exception.h"
#include "core/conversation/Actions.h"
#include "core/conversation/AnswerDialogs.h"
#include "core/conversation/AttachedFileDialogs.h"
#include "core/conversation/MachineRules.h"
#include "core/conversation/SearchDialogs.h"
#include "core/conversation/SimpleDialogs.h"
#include "core/conversation/TeachingDialogs.h"

namespace {
template <class T>
std::shared_ptr<IState> Make(const std::shared_ptr<IStateContext>& context) {
  return std::make_shared<T>(context);
}
}  // namespace

std::shared_ptr<IState> CreateConversationState(TStateClass cls,
                                                const std::shared_ptr<IStateContext>& context) {
  using C = TStateClass;
  switch (cls) {
    case C::AskQuestionDlg:
      return Make<TAskQuestionDlg>(context);
    case C::ApostropheDecectedDlg:
      return Make<TApostropheDecectedDlg>(context);
    case C::ErrorDlg:
      return Make<TErrorDlg>(context);
    case C::TeachDoneDlg:
      return Make<TTeachDoneDlg>(context);
    case C::RemoveConfirmationDlg:
      return Make<TRemoveConfirmationDlg>(context);
    case C::AnswerNotFoundDlg:
      return Make<TAnswerNotFoundDlg>(context);
    case C::ChoiceWSEDlg:
      return Make<TChoiceWSEDlg>(context);
    case C::LinkFileEditDlg:
      return Make<TLinkFileEditDlg>(context);
    case C::LinkFileViewDlg:
      return Make<TLinkFileViewDlg>(context);
    case C::AnswerInputDlg:
      return Make<TAnswerInputDlg>(context);
    case C::AnswerEditDlg:
      return Make<TAnswerEditDlg>(context);
    case C::InvalidTagDlg:
      return Make<TInvalidTagDlg>(context);
    case C::AnswerDlg:
      return Make<TAnswerDlg>(context);
    case C::AnswerListDlg:
      return Make<TAnswerListDlg>(context);
    case C::SelectedAnswerDlg:
      return Make<TSelectedAnswerDlg>(context);
    case C::FindAnswerAct:
      return Make<TFindAnswerAct>(context);
    case C::SaveAnswerAct:
      return Make<TSaveAnswerAct>(context);
    case C::RemoveAnswerAct:
      return Make<TRemoveAnswerAct>(context);
    case C::StartWSEAct:
      return Make<TStartWSEAct>(context);
  }
  throw Exception("Unknown state class");
}

TMachineRules::TMachineRules() : factory_(CreateConversationState) {}
