/*
 * Picks the conversation's next state from three things: the current state's class, the event, and
 * the row count of the context's search result. It then builds that state through the injected
 * factory. evError is handled from any state, and evStart only when there is no state. Every other
 * pair goes through Lookup's switch, and a pair with no match raises EStateMachineException. The
 * row count is what lets the same event lead to different dialogs, depending on how many hits the
 * last search had.
 */
#include "core/conversation/MachineRules.h"

#include <utility>

#include "core/conversation/BaseState.h"
#include "core/store/ISearchResult.h"

using C = TStateClass;

namespace {

// A missing context or search result counts as zero rows, which selects the input and
// single-answer branches.
int RowCount(const std::shared_ptr<IStateContext>& context) {
  auto result = context ? context->GetSearchResult() : nullptr;
  return result ? result->Count() : 0;
}

}  // namespace

TMachineRules::TMachineRules(TStateFactory factory) : factory_(std::move(factory)) {}

// The error balloon has no entries of its own, so from it only evError, which is checked first,
// yields a state.
bool TMachineRules::InTable(TStateClass cls) { return cls != C::ErrorDlg; }

bool TMachineRules::Lookup(TStateClass current, TStateEvent event, int n, TStateClass& next) {
  // After a search with hits teaching means editing; with several the user came
  // through the list.
  const C teachOrEdit = n > 0 ? C::AnswerEditDlg : C::AnswerInputDlg;
  // For example, n = 0 gives AnswerInputDlg and AnswerDlg, n = 1 gives AnswerEditDlg and
  // AnswerDlg, and n = 3 gives AnswerEditDlg and SelectedAnswerDlg.
  const C answerOrSelected = n > 1 ? C::SelectedAnswerDlg : C::AnswerDlg;
  // Stores the chosen class and reports a match in one expression, so each case can return on its
  // first matching event.
  auto give = [&next](C cls) {
    next = cls;
    return true;
  };
  switch (current) {
    case C::AskQuestionDlg:
      if (event == evApostrophe) return give(C::ApostropheDecectedDlg);
      if (event == evAsk) return give(C::FindAnswerAct);
      break;
    case C::ApostropheDecectedDlg:
      if (event == evOk) return give(C::AskQuestionDlg);
      break;
    case C::AnswerNotFoundDlg:
      if (event == evTeach) return give(C::AnswerInputDlg);
      if (event == evWebSearch) return give(C::ChoiceWSEDlg);
      break;
    case C::AnswerInputDlg:
    case C::AnswerEditDlg:
      if (event == evOk) return give(C::SaveAnswerAct);
      if (event == evInvalidTag) return give(C::InvalidTagDlg);
      if (event == evWebSearch) return give(C::ChoiceWSEDlg);
      if (event == evAttach) return give(C::LinkFileEditDlg);
      break;
    case C::LinkFileEditDlg:
      if (event == evDone) return give(teachOrEdit);
      break;
    case C::LinkFileViewDlg:
      if (event == evDone) return give(answerOrSelected);
      break;
    case C::ChoiceWSEDlg:
      if (event == evBack) return give(teachOrEdit);
      if (event == evOk) return give(C::StartWSEAct);
      break;
    case C::AnswerDlg:
      if (event == evViewAttached) return give(C::LinkFileViewDlg);
      if (event == evDone) return give(C::AskQuestionDlg);
      if (event == evEdit) return give(C::AnswerEditDlg);
      if (event == evRemove) return give(C::RemoveConfirmationDlg);
      break;
    case C::RemoveConfirmationDlg:
      if (event == evBack) return give(answerOrSelected);
      if (event == evRemove) return give(C::RemoveAnswerAct);
      break;
    case C::AnswerListDlg:
      // Paging backward or forward builds a new AnswerListDlg; the transition itself carries no
      // page number.
      if (event == evListBack || event == evListNext) return give(C::AnswerListDlg);
      if (event == evSelect) return give(C::SelectedAnswerDlg);
      break;
    case C::SelectedAnswerDlg:
      if (event == evViewAttached) return give(C::LinkFileViewDlg);
      if (event == evBackToList) return give(C::AnswerListDlg);
      if (event == evEdit) return give(C::AnswerEditDlg);
      if (event == evRemove) return give(C::RemoveConfirmationDlg);
      break;
    case C::TeachDoneDlg:
      if (event == evDone) return give(C::AskQuestionDlg);
      break;
    case C::NotLearnedDlg:
      if (event == evOk) return give(C::AskQuestionDlg);
      break;
    case C::InvalidTagDlg:
    // An invalid-tag notice and a started web search both return to whichever answer editor fits
    // the hit count.
    case C::StartWSEAct:
      if (event == evDone) return give(teachOrEdit);
      break;
    case C::SaveAnswerAct:
      if (event == evDone) return give(C::TeachDoneDlg);
      if (event == evNotLearned) return give(C::NotLearnedDlg);
      break;
    case C::RemoveAnswerAct:
      // The old search's count: with several hits search again for the same question.
      if (event == evDone) return give(n > 1 ? C::FindAnswerAct : C::AskQuestionDlg);
      break;
    case C::FindAnswerAct:
      if (event == evNotFound) return give(C::AnswerNotFoundDlg);
      if (event == evFoundOne) return give(C::AnswerDlg);
      if (event == evFoundMany) return give(C::AnswerListDlg);
      break;
    // Kept only so the switch covers every class; InTable has already rejected this class before
    // Lookup is reached.
    case C::ErrorDlg:
      break;
  }
  return false;
}

std::shared_ptr<IState> TMachineRules::Transition(const std::shared_ptr<IState>& state,
                                                  TStateEvent event,
                                                  const std::shared_ptr<IStateContext>& context) {
  // evError is checked before anything else, so a missing state or an error balloon still gets a
  // fresh error balloon.
  if (event == evError) return factory_(C::ErrorDlg, context);
  if (!state) {
    if (event == evStart) return factory_(C::AskQuestionDlg, context);
    throw EStateMachineException("Incorrect start event");
  }
  TBaseState* object = state->GetObject();
  const C current = object->ClassType();
  if (!InTable(current))
    throw EStateMachineException("Incorrect state in State Machine: " + object->ClassName());
  C next;
  // The count is read when the event is handled, so it reflects whatever search result the context
  // holds at that moment.
  if (!Lookup(current, event, RowCount(context), next))
    throw EStateMachineException("Incorrect event for transition in " + object->ClassName());
  // The factory only builds the state; running it is left to the caller.
  return factory_(next, context);
}
