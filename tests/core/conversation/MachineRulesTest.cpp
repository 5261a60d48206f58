/*
 * Checks TMachineRules::Transition against a written-out table, using fake states from
 * TFakeStateFactory so only the rules' choice of class is seen. Each query goes through Outcome,
 * which sets the shared context's search result to a given row count, calls Transition and turns
 * the result into the new state's class name, or "!" plus the exception text. The tests cover
 * every listed row for zero, one and several hits, every unlisted pair that must fail, the evError
 * and TErrorDlg cases, the null starting state, and that Transition builds the next state without
 * running it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/conversation/MachineRules.h"
#include "core/conversation/StateContext.h"
#include "core/store/SearchResult.h"
#include "tests/core/conversation/FakeStates.h"

namespace {

using C = TStateClass;

// The events the negative tests loop over; an event left out of this list is never checked by
// those loops.
const std::vector<TStateEvent> kAllEvents = {
    evListBack,   evStart,     evApostrophe, evListNext,     evNotFound,  evFoundOne,
    evFoundMany,  evBack,      evAsk,        evSelect,       evTeach,     evOk,
    evInvalidTag, evWebSearch, evAttach,     evViewAttached, evDone,      evBackToList,
    evError,      evClose,     evEdit,       evRemove,       evNotLearned};

// The classes checked for unlisted events and for evError; ErrorDlg is skipped in the
// unlisted-event loop because it fails with a different message.
const std::vector<C> kAllClasses = {
    C::AskQuestionDlg, C::ApostropheDecectedDlg, C::ErrorDlg,
    C::TeachDoneDlg,   C::RemoveConfirmationDlg, C::AnswerNotFoundDlg,
    C::ChoiceWSEDlg,   C::LinkFileEditDlg,       C::LinkFileViewDlg,
    C::AnswerInputDlg, C::AnswerEditDlg,         C::InvalidTagDlg,
    C::AnswerDlg,      C::AnswerListDlg,         C::SelectedAnswerDlg,
    C::FindAnswerAct,  C::SaveAnswerAct,         C::RemoveAnswerAct,
    C::StartWSEAct,    C::NotLearnedDlg};

// One transition: the current class and the event, then the expected class for each search-result
// size.
struct TRow {
  C current;
  TStateEvent event;
  // The new state's class for N = 0, 1 and 2 rows in the search result.
  const char* n0;
  // The columns differ only where the next dialog depends on whether the answer came from a single
  // hit or from a list. For example, LinkFileViewDlg on evDone gives TAnswerDlg for 0 or 1 rows
  // and TSelectedAnswerDlg for 2 or more.
  const char* n1;
  const char* n2;
};

// The whole table, written out for every row count that matters.
const std::vector<TRow> kTable = {
    {C::AskQuestionDlg, evApostrophe, "TApostropheDecectedDlg", "TApostropheDecectedDlg",
     "TApostropheDecectedDlg"},
    {C::AskQuestionDlg, evAsk, "TFindAnswerAct", "TFindAnswerAct", "TFindAnswerAct"},
    {C::ApostropheDecectedDlg, evOk, "TAskQuestionDlg", "TAskQuestionDlg", "TAskQuestionDlg"},
    {C::AnswerNotFoundDlg, evTeach, "TAnswerInputDlg", "TAnswerInputDlg", "TAnswerInputDlg"},
    {C::AnswerNotFoundDlg, evWebSearch, "TChoiceWSEDlg", "TChoiceWSEDlg", "TChoiceWSEDlg"},
    {C::AnswerInputDlg, evOk, "TSaveAnswerAct", "TSaveAnswerAct", "TSaveAnswerAct"},
    {C::AnswerInputDlg, evInvalidTag, "TInvalidTagDlg", "TInvalidTagDlg", "TInvalidTagDlg"},
    {C::AnswerInputDlg, evWebSearch, "TChoiceWSEDlg", "TChoiceWSEDlg", "TChoiceWSEDlg"},
    {C::AnswerInputDlg, evAttach, "TLinkFileEditDlg", "TLinkFileEditDlg", "TLinkFileEditDlg"},
    {C::AnswerEditDlg, evOk, "TSaveAnswerAct", "TSaveAnswerAct", "TSaveAnswerAct"},
    {C::AnswerEditDlg, evInvalidTag, "TInvalidTagDlg", "TInvalidTagDlg", "TInvalidTagDlg"},
    {C::AnswerEditDlg, evWebSearch, "TChoiceWSEDlg", "TChoiceWSEDlg", "TChoiceWSEDlg"},
    {C::AnswerEditDlg, evAttach, "TLinkFileEditDlg", "TLinkFileEditDlg", "TLinkFileEditDlg"},
    {C::LinkFileEditDlg, evDone, "TAnswerInputDlg", "TAnswerEditDlg", "TAnswerEditDlg"},
    {C::LinkFileViewDlg, evDone, "TAnswerDlg", "TAnswerDlg", "TSelectedAnswerDlg"},
    {C::ChoiceWSEDlg, evBack, "TAnswerInputDlg", "TAnswerEditDlg", "TAnswerEditDlg"},
    {C::ChoiceWSEDlg, evOk, "TStartWSEAct", "TStartWSEAct", "TStartWSEAct"},
    {C::AnswerDlg, evViewAttached, "TLinkFileViewDlg", "TLinkFileViewDlg", "TLinkFileViewDlg"},
    {C::AnswerDlg, evDone, "TAskQuestionDlg", "TAskQuestionDlg", "TAskQuestionDlg"},
    {C::AnswerDlg, evEdit, "TAnswerEditDlg", "TAnswerEditDlg", "TAnswerEditDlg"},
    {C::AnswerDlg, evRemove, "TRemoveConfirmationDlg", "TRemoveConfirmationDlg",
     "TRemoveConfirmationDlg"},
    {C::RemoveConfirmationDlg, evBack, "TAnswerDlg", "TAnswerDlg", "TSelectedAnswerDlg"},
    {C::RemoveConfirmationDlg, evRemove, "TRemoveAnswerAct", "TRemoveAnswerAct",
     "TRemoveAnswerAct"},
    {C::AnswerListDlg, evListBack, "TAnswerListDlg", "TAnswerListDlg", "TAnswerListDlg"},
    {C::AnswerListDlg, evListNext, "TAnswerListDlg", "TAnswerListDlg", "TAnswerListDlg"},
    {C::AnswerListDlg, evSelect, "TSelectedAnswerDlg", "TSelectedAnswerDlg", "TSelectedAnswerDlg"},
    {C::SelectedAnswerDlg, evViewAttached, "TLinkFileViewDlg", "TLinkFileViewDlg",
     "TLinkFileViewDlg"},
    {C::SelectedAnswerDlg, evBackToList, "TAnswerListDlg", "TAnswerListDlg", "TAnswerListDlg"},
    {C::SelectedAnswerDlg, evEdit, "TAnswerEditDlg", "TAnswerEditDlg", "TAnswerEditDlg"},
    {C::SelectedAnswerDlg, evRemove, "TRemoveConfirmationDlg", "TRemoveConfirmationDlg",
     "TRemoveConfirmationDlg"},
    {C::TeachDoneDlg, evDone, "TAskQuestionDlg", "TAskQuestionDlg", "TAskQuestionDlg"},
    {C::InvalidTagDlg, evDone, "TAnswerInputDlg", "TAnswerEditDlg", "TAnswerEditDlg"},
    {C::StartWSEAct, evDone, "TAnswerInputDlg", "TAnswerEditDlg", "TAnswerEditDlg"},
    {C::SaveAnswerAct, evDone, "TTeachDoneDlg", "TTeachDoneDlg", "TTeachDoneDlg"},
    {C::SaveAnswerAct, evNotLearned, "TNotLearnedDlg", "TNotLearnedDlg", "TNotLearnedDlg"},
    {C::NotLearnedDlg, evOk, "TAskQuestionDlg", "TAskQuestionDlg", "TAskQuestionDlg"},
    {C::RemoveAnswerAct, evDone, "TAskQuestionDlg", "TAskQuestionDlg", "TFindAnswerAct"},
    {C::FindAnswerAct, evNotFound, "TAnswerNotFoundDlg", "TAnswerNotFoundDlg",
     "TAnswerNotFoundDlg"},
    {C::FindAnswerAct, evFoundOne, "TAnswerDlg", "TAnswerDlg", "TAnswerDlg"},
    {C::FindAnswerAct, evFoundMany, "TAnswerListDlg", "TAnswerListDlg", "TAnswerListDlg"},
};

// Builds a result with rows q0, q1, ... all answered "a". A negative n gives null, so a test can
// check that a missing result is treated like an empty one.
std::shared_ptr<ISearchResult> Rows(int n) {
  if (n < 0) return nullptr;
  auto r = std::make_shared<TSearchResult>();
  for (int i = 0; i < n; ++i) r->Add("q" + std::to_string(i), "a", "", "");
  return r;
}

class MachineRulesTest : public ::testing::Test {
protected:
  // The outcome: the new state's class name, or "!" + the failure's text.
  std::string Outcome(std::shared_ptr<IState> current, TStateEvent event, int rows) {
    // The count is set before every transition, since the rules read it from the context to choose
    // between the n0, n1 and n2 columns.
    context->SetSearchResult(Rows(rows));
    try {
      auto next = rules.Transition(current, event, context);
      // The new state must share the caller's context and be a new object, not the current state
      // handed back.
      EXPECT_EQ(next->GetContext(), context);
      EXPECT_NE(next, current);
      return next->GetObject()->ClassName();
    } catch (const EStateMachineException& e) {
      // Failures come back as text, so one EXPECT_EQ can compare either a class name or an error
      // message.
      return std::string("!") + e.what();
    }
  }
  // A fake of any class with no run hook; nothing here runs it.
  std::shared_ptr<IState> Make(C cls) {
    return std::make_shared<TFakeState>(cls, context, nullptr);
  }

  TFakeStateFactory factory;
  // Every state the rules build comes from this factory, so factory.Made records it.
  TMachineRules rules{factory.Factory()};
  // A context with no window and default print ports. It is shared by all Outcome calls in a test,
  // and each call overwrites its search result.
  std::shared_ptr<IStateContext> context =
      std::make_shared<TStateContext>(std::weak_ptr<IStateWindow>(), TPrintPorts{});
};

TEST_F(MachineRulesTest, EveryRowOfTheTableForNoneOneAndSeveralHits) {
  for (const auto& row : kTable) {
    SCOPED_TRACE(StateClassName(row.current) + " event " + std::to_string(row.event));
    EXPECT_EQ(Outcome(Make(row.current), row.event, 0), row.n0);
    // -1 makes Rows return null, which must pick the same class as zero rows.
    EXPECT_EQ(Outcome(Make(row.current), row.event, -1), row.n0) << "no search result counts as 0";
    EXPECT_EQ(Outcome(Make(row.current), row.event, 1), row.n1);
    EXPECT_EQ(Outcome(Make(row.current), row.event, 2), row.n2);
    // Any count above one takes the n2 column. For example, RemoveAnswerAct on evDone gives
    // TAskQuestionDlg for 0 and 1 rows and TFindAnswerAct for 2 and 12.
    EXPECT_EQ(Outcome(Make(row.current), row.event, 12), row.n2);
  }
}

TEST_F(MachineRulesTest, EveryOtherEventOfATableClassFails) {
  std::set<std::pair<C, TStateEvent>> listed;
  // Every class and event pair not in the table, except evError, must throw a message that names
  // the current class.
  for (const auto& row : kTable) listed.insert({row.current, row.event});
  for (C cls : kAllClasses) {
    if (cls == C::ErrorDlg) continue;
    for (TStateEvent event : kAllEvents) {
      if (event == evError || listed.count({cls, event})) continue;
      EXPECT_EQ(Outcome(Make(cls), event, 1),
                "!Incorrect event for transition in " + StateClassName(cls))
          << "event " << int(event);
    }
  }
}

TEST_F(MachineRulesTest, ErrorWinsOverEverythingAndTheErrorDialogHasNoRows) {
  // With no current state at all, evError still gives TErrorDlg, so an error can be shown before
  // any state exists.
  EXPECT_EQ(Outcome(nullptr, evError, 0), "TErrorDlg");
  for (C cls : kAllClasses) EXPECT_EQ(Outcome(Make(cls), evError, 3), "TErrorDlg");
  for (TStateEvent event : kAllEvents) {
    if (event == evError) continue;
    // From TErrorDlg every other event fails with the "Incorrect state" message rather than the
    // per-event one, so the error dialog has no rows of its own.
    EXPECT_EQ(Outcome(Make(C::ErrorDlg), event, 0), "!Incorrect state in State Machine: TErrorDlg");
  }
}

TEST_F(MachineRulesTest, OnlyStartStartsAConversation) {
  // With no current state only evStart begins a conversation; evError is tested separately.
  EXPECT_EQ(Outcome(nullptr, evStart, 0), "TAskQuestionDlg");
  for (TStateEvent event : kAllEvents) {
    if (event == evStart || event == evError) continue;
    EXPECT_EQ(Outcome(nullptr, event, 0), "!Incorrect start event");
  }
}

TEST_F(MachineRulesTest, TransitionNeverRunsTheNewState) {
  Outcome(Make(C::AskQuestionDlg), evAsk, 0);
  // Exactly one state is made and Ran stays empty, so running the new state is left to the caller
  // of Transition.
  EXPECT_EQ(factory.Made, std::vector<std::string>{"TFindAnswerAct"});
  EXPECT_TRUE(factory.Ran.empty());
}

}  // namespace
