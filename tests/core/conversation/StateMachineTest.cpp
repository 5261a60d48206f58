/*
 * Exercises TStateMachine over TMachineRules and fake states, driven through the posted-message
 * queue the way a window would drive it. Start and FireEvent only post events;
 * ProcessPostedMessages delivers them, and the tests count delivered messages to show what happens
 * inside a call and what waits for the loop. WithBalloon makes chosen states put a
 * TRecordingBalloon into the context, and balloons holds each one weakly, so a test can see when
 * the machine lets it go. The tests also cover failures, Start during a conversation, hide and
 * show, event masking, and events dropped after Stop or destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/conversation/StateMachine.h"
#include "tests/common/RecordingBalloon.h"
#include "tests/core/conversation/FakeStates.h"

namespace {

using C = TStateClass;

class StateMachineTest : public ::testing::Test {
protected:
  // The posted-message queue is shared between tests, so it is emptied on both sides, and
  // leftovers from one test cannot drive another.
  void SetUp() override { ClearPostedMessages(); }
  void TearDown() override { ClearPostedMessages(); }

  // Gives "none" when the machine has no current state, as after a close or while a failure is
  // being handled.
  std::string Current() const {
    auto state = machine->GetState();
    return state ? state->GetObject()->ClassName() : "none";
  }
  // Gives the state that runs a fresh recording balloon, as balloon dialogs do.
  void WithBalloon(C cls) {
    // When a state of this class runs, it installs a new balloon in its context. The balloons list
    // keeps only weak pointers, so ownership stays with the context.
    factory.OnRun[cls] = [this](TFakeState& s) {
      auto balloon = std::make_shared<TRecordingBalloon>();
      balloons.push_back(balloon);
      s.GetContext()->SetBalloon(balloon);
    };
  }
  // Fires the event, then drains the queue so the transition has happened before the test looks.
  void Fire(TStateEvent event) {
    machine->GetContext()->FireEvent(event);
    ProcessPostedMessages();
  }

  TFakeStateFactory factory;
  // Held by shared_ptr so a test can reset it and check events delivered after destruction.
  std::shared_ptr<TStateMachine> machine = std::make_shared<TStateMachine>(
      std::make_shared<TMachineRules>(factory.Factory()), TPrintPorts{});
  std::vector<std::weak_ptr<TRecordingBalloon>> balloons;
  // The character's anchor rectangle that Start and Show receive.
  const TCharacterRect rect{100, 200, 128, 128};
};

TEST_F(StateMachineTest, StartPostsItsEventAndTheRulesGiveTheAskBalloon) {
  machine->Start(rect, evStart);
  ASSERT_NE(machine->GetContext(), nullptr);
  EXPECT_EQ(machine->GetContext()->GetBalloonRect(), rect);
  // Start only posts its event; exactly one delivered message then builds and runs the first
  // state.
  EXPECT_EQ(Current(), "none") << "handled from the message loop, not inside Start";
  EXPECT_EQ(ProcessPostedMessages(), 1);
  EXPECT_EQ(Current(), "TAskQuestionDlg");
  EXPECT_EQ(factory.Ran, std::vector<std::string>{"TAskQuestionDlg"});
}

TEST_F(StateMachineTest, CloseReleasesStateThenContextWithItsBalloon) {
  WithBalloon(C::AskQuestionDlg);
  machine->Start(rect, evStart);
  ProcessPostedMessages();
  std::weak_ptr<IStateContext> context = machine->GetContext();
  ASSERT_FALSE(balloons.at(0).expired());
  Fire(evClose);
  EXPECT_EQ(Current(), "none");
  EXPECT_EQ(machine->GetContext(), nullptr);
  // The context expiring shows nothing but the machine held it, and the balloon goes with it.
  EXPECT_TRUE(context.expired());
  EXPECT_TRUE(balloons.at(0).expired()) << "the balloon window closes with the context";
}

TEST_F(StateMachineTest, ANewStateReplacesTheBalloonBeforeThePreviousStateGoes) {
  WithBalloon(C::AskQuestionDlg);
  machine->Start(rect, evStart);
  ProcessPostedMessages();
  Fire(evAsk);  // an action: its construction clears the balloon
  EXPECT_EQ(Current(), "TFindAnswerAct");
  EXPECT_EQ(machine->GetContext()->GetBalloon(), nullptr);
  // The first balloon expires once the action replaces it, so nothing else keeps it alive.
  EXPECT_TRUE(balloons.at(0).expired());
}

// One way for a conversation to fail, and the error text the error balloon must end up showing.
struct TFailureCase {
  const char* name;
  std::vector<TStateEvent> events;  // after the start
  const char* failingRun;           // class whose run throws "boom", or null
  const char* errorText;
};

TEST_F(StateMachineTest, FailuresEndInTheErrorBalloonWithTheirMessage) {
  const std::vector<TFailureCase> cases = {
      {"an event the state lacks",
       {evDone},
       nullptr,
       "Incorrect event for transition in TAskQuestionDlg"},
      {"a failing run", {evAsk}, "TFindAnswerAct", "boom"},
      {"any event while the error balloon is current",
       {evDone, evAsk},
       nullptr,
       "Incorrect state in State Machine: TErrorDlg"},
      {"evError replaces the error balloon",
       {evDone, evError},
       nullptr,
       "Incorrect event for transition in TAskQuestionDlg"},
  };
  // Each case gets its own factory and machine, so hooks and recorded runs from one case cannot
  // reach the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeStateFactory f;
    if (c.failingRun)
      f.OnRun[C::FindAnswerAct] = [](TFakeState&) { throw std::runtime_error("boom"); };
    TStateMachine m(std::make_shared<TMachineRules>(f.Factory()), TPrintPorts{});
    m.Start(rect, evStart);
    ProcessPostedMessages();
    for (auto event : c.events) {
      m.GetContext()->FireEvent(event);
      ProcessPostedMessages();
    }
    ASSERT_NE(m.GetState(), nullptr);
    EXPECT_EQ(m.GetState()->GetObject()->ClassName(), "TErrorDlg");
    // In the evError case the text is still that of the first failure, even though the event from
    // TErrorDlg builds a new TErrorDlg.
    EXPECT_EQ(m.GetContext()->GetErrorText(), c.errorText);
    // Whatever the failure, the last state run is the error dialog.
    EXPECT_EQ(f.Ran.back(), "TErrorDlg");
  }
}

TEST_F(StateMachineTest, TheFailurePathDropsTheStateAndKeepsItsBalloonUntilTheErrorBalloon) {
  WithBalloon(C::AskQuestionDlg);
  WithBalloon(C::ErrorDlg);
  machine->Start(rect, evStart);
  ProcessPostedMessages();
  machine->GetContext()->FireEvent(evDone);
  // Delivering one message handles only the failing event. The state is dropped but its balloon
  // stays, and the second message brings the error balloon, which replaces it.
  EXPECT_EQ(ProcessPostedMessages(1), 1);
  EXPECT_EQ(Current(), "none");
  EXPECT_FALSE(balloons.at(0).expired()) << "stays until the error balloon's state exists";
  EXPECT_EQ(ProcessPostedMessages(), 1);
  EXPECT_EQ(Current(), "TErrorDlg");
  EXPECT_TRUE(balloons.at(0).expired());
  EXPECT_EQ(machine->GetContext()->GetBalloon(), balloons.at(1).lock());
}

TEST_F(StateMachineTest, AnErrorBalloonThatCannotBeShownEndsTheConversationInsteadOfLooping) {
  // The error dialog itself fails. The machine then ends the conversation with no state and no
  // context, and posts nothing more, instead of raising another error.
  factory.OnRun[C::ErrorDlg] = [](TFakeState&) { throw std::runtime_error("no balloon"); };
  machine->Start(rect, evStart);
  ProcessPostedMessages();
  Fire(evDone);
  EXPECT_EQ(Current(), "none");
  EXPECT_EQ(machine->GetContext(), nullptr);
  EXPECT_EQ(ProcessPostedMessages(), 0);
}

TEST_F(StateMachineTest, StartWhileRunningOnlyShowsTheBalloonAndDoesNothingDuringAnAction) {
  WithBalloon(C::AskQuestionDlg);
  machine->Start(rect, evStart);
  ProcessPostedMessages();
  auto balloon = balloons.at(0).lock();
  balloon->SetVisible(false);
  balloon->ClearCalls();
  auto context = machine->GetContext();
  // Start during a conversation keeps the context and rect and only makes the hidden balloon
  // visible again; no event is posted.
  machine->Start({0, 0, 1, 1}, evStart);
  EXPECT_EQ(machine->GetContext(), context);
  EXPECT_EQ(balloon->CallTexts(), std::vector<std::string>{"SetVisible(true)"});
  EXPECT_TRUE(balloon->GetVisible());
  EXPECT_EQ(ProcessPostedMessages(), 0) << "nothing new starts";

  balloon.reset();
  // Once the action is current there is no balloon, so a later Start posts nothing and changes
  // nothing.
  Fire(evAsk);  // the action has no balloon
  machine->Start(rect, evStart);
  EXPECT_EQ(ProcessPostedMessages(), 0);
  EXPECT_EQ(Current(), "TFindAnswerAct");
}

TEST_F(StateMachineTest, StartAfterAFailureWhoseErrorIsNotYetHandledReplacesTheContext) {
  machine->Start(rect, evStart);
  ProcessPostedMessages();
  auto old = machine->GetContext();
  old->FireEvent(evDone);
  // Only the failing event is delivered, so the error event is still queued. Start then builds a
  // new context with the new rect.
  ProcessPostedMessages(1);
  ASSERT_EQ(Current(), "none");
  const TCharacterRect other{5, 6, 7, 8};
  machine->Start(other, evStart);
  EXPECT_NE(machine->GetContext(), old);
  EXPECT_EQ(machine->GetContext()->GetBalloonRect(), other);
}

TEST_F(StateMachineTest, HideAndShowMoveTheBalloonWithTheCharacter) {
  // Hide and Show while idle must do nothing and not fail.
  machine->Hide();  // idle: nothing
  machine->Show(rect);
  WithBalloon(C::AskQuestionDlg);
  machine->Start(rect, evStart);
  ProcessPostedMessages();
  auto balloon = balloons.at(0).lock();
  balloon->ClearCalls();
  machine->Hide();
  EXPECT_FALSE(balloon->GetVisible());
  const TCharacterRect moved{300, 40, 128, 128};
  machine->Show(moved);
  EXPECT_EQ(machine->GetContext()->GetBalloonRect(), moved);
  // Show hides the balloon before moving its anchor, then shows it, in this order.
  EXPECT_EQ(balloon->CallTexts(),
            (std::vector<std::string>{"SetVisible(false)", "SetAnchorRect(300, 40, 128, 128)",
                                      "SetVisible(true)"}));
  EXPECT_TRUE(balloon->GetVisible());
}

TEST_F(StateMachineTest, OnlyTheLowSevenBitsOfAnEventTravel) {
  machine->Start(rect, evStart);
  ProcessPostedMessages();
  // The high bit is set on the event; only the low seven bits are delivered, so 0x80|evAsk acts as
  // evAsk.
  Fire(static_cast<TStateEvent>(0x80 | evAsk));
  EXPECT_EQ(Current(), "TFindAnswerAct");
}

TEST_F(StateMachineTest, EventsPostedBeforeStopOrDestructionAreDropped) {
  machine->Start(rect, evStart);
  ProcessPostedMessages();
  auto context = machine->GetContext();
  context->FireEvent(evAsk);
  machine->Stop();
  // The event posted before Stop is still delivered as one message but is ignored, so Made holds
  // only the first state.
  EXPECT_EQ(ProcessPostedMessages(), 1);
  EXPECT_EQ(Current(), "none");
  EXPECT_EQ(factory.Made, std::vector<std::string>{"TAskQuestionDlg"});

  machine->Start(rect, evStart);
  machine.reset();
  // After destruction, the event posted by Start reaches no window and the factory makes nothing.
  EXPECT_EQ(ProcessPostedMessages(), 1) << "delivered to no window";
  EXPECT_EQ(factory.Made.size(), 1u);
}

}  // namespace
