/*
 * Defines the conversation's single state factory: a switch maps each state class to its concrete
 * dialog or action type and builds it from the context and the shared ports. The production
 * constructor of TMachineRules wraps this function in its factory, so the rules table never names
 * a concrete type.
 */
#include "core/base/Exception.h"
#include "core/conversation/Actions.h"
#include "core/conversation/AnswerDialogs.h"
#include "core/conversation/AttachedFileDialogs.h"
#include "core/conversation/MachineRules.h"
#include "core/conversation/SearchDialogs.h"
#include "core/conversation/SimpleDialogs.h"
#include "core/conversation/TeachingDialogs.h"

namespace {
// Helper that makes every case read alike; the ports pointer is moved in and adds no reference of
// its own.
template <class T>
std::shared_ptr<IState> Make(const std::shared_ptr<IStateContext>& context,
                             std::shared_ptr<const TConversationPorts> ports) {
  return std::make_shared<T>(context, std::move(ports));
}
}  // namespace

std::shared_ptr<IState> CreateConversationState(TStateClass cls,
                                                const std::shared_ptr<IStateContext>& context,
                                                std::shared_ptr<const TConversationPorts> ports) {
  using C = TStateClass;
  // One returning case per enumerator; a class that has no case here reaches the throw below.
  switch (cls) {
    case C::AskQuestionDlg:
      return Make<TAskQuestionDlg>(context, std::move(ports));
    case C::ApostropheDecectedDlg:
      return Make<TApostropheDecectedDlg>(context, std::move(ports));
    case C::ErrorDlg:
      return Make<TErrorDlg>(context, std::move(ports));
    case C::TeachDoneDlg:
      return Make<TTeachDoneDlg>(context, std::move(ports));
    case C::NotLearnedDlg:
      return Make<TNotLearnedDlg>(context, std::move(ports));
    case C::RemoveConfirmationDlg:
      return Make<TRemoveConfirmationDlg>(context, std::move(ports));
    case C::AnswerNotFoundDlg:
      return Make<TAnswerNotFoundDlg>(context, std::move(ports));
    case C::ChoiceWSEDlg:
      return Make<TChoiceWSEDlg>(context, std::move(ports));
    case C::LinkFileEditDlg:
      return Make<TLinkFileEditDlg>(context, std::move(ports));
    case C::LinkFileViewDlg:
      return Make<TLinkFileViewDlg>(context, std::move(ports));
    case C::AnswerInputDlg:
      return Make<TAnswerInputDlg>(context, std::move(ports));
    case C::AnswerEditDlg:
      return Make<TAnswerEditDlg>(context, std::move(ports));
    case C::InvalidTagDlg:
      return Make<TInvalidTagDlg>(context, std::move(ports));
    case C::AnswerDlg:
      return Make<TAnswerDlg>(context, std::move(ports));
    case C::AnswerListDlg:
      return Make<TAnswerListDlg>(context, std::move(ports));
    case C::SelectedAnswerDlg:
      return Make<TSelectedAnswerDlg>(context, std::move(ports));
    case C::FindAnswerAct:
      return Make<TFindAnswerAct>(context, std::move(ports));
    case C::SaveAnswerAct:
      return Make<TSaveAnswerAct>(context, std::move(ports));
    case C::RemoveAnswerAct:
      return Make<TRemoveAnswerAct>(context, std::move(ports));
    case C::StartWSEAct:
      return Make<TStartWSEAct>(context, std::move(ports));
  }
  // Only a value outside the named enumerators gets here; the exception goes to whoever called the
  // factory.
  throw Exception("Unknown state class");
}

// The ports are moved once into a shared const object captured by the lambda, so every state made
// through these rules shares that one instance and none of them can change it.
TMachineRules::TMachineRules(TConversationPorts ports)
    : factory_([shared = std::make_shared<const TConversationPorts>(std::move(ports))](
                   TStateClass cls, const std::shared_ptr<IStateContext>& context) {
        return CreateConversationState(cls, context, shared);
      }) {}
