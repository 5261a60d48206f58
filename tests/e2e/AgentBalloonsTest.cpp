// Conversations through the balloons, switching agents and the shut-down while a balloon
// is open, on brains the driver made (and reads back once the agent has ended).
#include <gtest/gtest.h>

#include <algorithm>

#include "core/tray/AgentMenu.h"
#include "e2e/AgentProcess.h"
#include "e2e/BalloonDriver.h"
#include "e2e/BrainFiles.h"
#include "win/base/WinUtils.h"
#include "win/tray/AgentTrayIcon.h"

namespace {
constexpr DWORD kWait = 30000;

// A program folder whose current agent is a brain of the driver's, so no wizard opens.
struct TScenario {
  std::string Dir;
  std::string Agent;
  explicit TScenario(const std::string& name, const TBrainProfile& profile = {"Sage", 300, 200}) {
    Dir = FreshProgramFolder(name);
    if (Dir.empty()) return;
    Agent = MakeBrain(Dir, profile);
    SetCurrentAgentId(Dir, Agent);
  }
};

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// The character once it shows at this position: a new agent's character window is new.
HWND WaitCharacterAt(const TAgentProcess& agent, POINT at) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        found = VisibleCharacter(agent);
        return found && SamePoint(CharacterPosition(found), at);
      },
      kWait);
  return found && SamePoint(CharacterPosition(found), at) ? found : nullptr;
}

// "Choose Agent" as the shell's menu sends it: the entry of the brain's place in the list.
void ChooseAgent(const TAgentProcess& agent, const std::string& dir, const std::string& id) {
  std::vector<std::string> brains = Brains(dir);
  auto at = std::find(brains.begin(), brains.end(), id);
  ASSERT_NE(at, brains.end());
  HWND icon = agent.FindWindowOf(kTrayIconWindowClass);
  ASSERT_NE(icon, nullptr);
  ::PostMessageA(icon, WM_COMMAND, cmFirstAgent + static_cast<unsigned>(at - brains.begin()), 0);
}
}  // namespace

TEST(AgentBalloons, AskingAQuestionFindsTheTaughtAnswer) {
  TScenario s("ask");
  ASSERT_FALSE(s.Dir.empty());
  StoreAnswer(s.Dir, s.Agent, "What is the capital of France", "Paris is the capital of France.");
  TAgentProcess agent(s.Dir, "");
  HWND answer = AskQuestion(agent, "What is the capital of France", kWait);
  ASSERT_NE(answer, nullptr) << "no balloon after Ask; " << DescribeWindows(agent);
  EXPECT_EQ(BalloonTitle(answer), kFoundTitle);
  EXPECT_NE(BalloonAnswerText(answer).find("Paris is the capital of France."), std::string::npos)
      << BalloonAnswerText(answer);
  Screenshot("e2e_ask_found");
  ShutDown(agent);
}

TEST(AgentBalloons, AskingFromTheCharactersMenuOpensTheAskBalloon) {
  TScenario s("ask_menu");
  ASSERT_FALSE(s.Dir.empty());
  TAgentProcess agent(s.Dir, "");
  HWND ask = OpenAskBalloon(agent, TAskFrom::Menu, kWait);
  ASSERT_NE(ask, nullptr) << DescribeWindows(agent);
  EXPECT_EQ(BalloonTexts(ask),
            (std::vector<std::string>{kAskTitle, "Type your Question below and press Ask button"}));
  Screenshot("e2e_ask_balloon");
  // An unknown question ends in the not-found balloon, which offers to teach.
  ASSERT_TRUE(SetBalloonEdit(ask, "Why is the sky green"));
  ASSERT_TRUE(PressBalloonButton(ask, "&Ask"));
  HWND notFound = WaitBalloon(agent, kNotFoundTitle, kWait);
  ASSERT_NE(notFound, nullptr) << DescribeWindows(agent);
  Screenshot("e2e_not_found");
  ShutDown(agent);
}

TEST(AgentBalloons, TeachingThroughTheBalloonStoresTheAnswerInTheBrain) {
  TScenario s("teach");
  ASSERT_FALSE(s.Dir.empty());
  const std::string question = "Who painted the Mona Lisa";
  const std::string answer = "Leonardo da Vinci painted it.";
  {
    TAgentProcess agent(s.Dir, "");
    HWND thanks = TeachAnswer(agent, question, answer, kWait);
    ASSERT_NE(thanks, nullptr) << DescribeWindows(agent);
    Screenshot("e2e_taught");
    // Its OK leads to a new question.
    ASSERT_TRUE(PressBalloonButton(thanks, "&OK"));
    EXPECT_NE(WaitBalloon(agent, kAskTitle, kWait), nullptr);
    ShutDown(agent);
  }
  EXPECT_EQ(StoredAnswer(s.Dir, s.Agent, question), answer);
}

TEST(AgentBalloons, ChooseAgentSwitchesAndTheOldBrainKeepsItsDraggedPosition) {
  TScenario s("choose", {"Ada", 200, 150});
  ASSERT_FALSE(s.Dir.empty());
  const std::string bob = MakeBrain(s.Dir, {"Bob", 640, 320});
  {
    TAgentProcess agent(s.Dir, "");
    HWND ada = WaitCharacterAt(agent, {200, 150});
    ASSERT_NE(ada, nullptr) << "Ada not at her place; " << DescribeWindows(agent);
    ASSERT_TRUE(DragCharacter(ada, 150, 90, kWait));
    EXPECT_TRUE(SamePoint(CharacterPosition(ada), {350, 240}));

    ChooseAgent(agent, s.Dir, bob);
    ASSERT_NE(WaitCharacterAt(agent, {640, 320}), nullptr) << "Bob did not come";
    EXPECT_EQ(CurrentAgentId(s.Dir), bob);
    Screenshot("e2e_chose_bob");
    // Back to the first agent: she stands where she was dragged to.
    ChooseAgent(agent, s.Dir, s.Agent);
    EXPECT_NE(WaitCharacterAt(agent, {350, 240}), nullptr) << "Ada not where she was dragged";
    EXPECT_EQ(CurrentAgentId(s.Dir), s.Agent);
    Screenshot("e2e_chose_ada_again");
    ShutDown(agent);
  }
  TBrainProfile saved = ReadProfile(s.Dir, s.Agent);
  EXPECT_EQ(saved.Name, "Ada");
  EXPECT_EQ(saved.Left, 350);
  EXPECT_EQ(saved.Top, 240);
  TBrainProfile other = ReadProfile(s.Dir, bob);
  EXPECT_EQ(other.Left, 640);
  EXPECT_EQ(other.Top, 320);
}

TEST(AgentBalloons, ShutdownMessageWhileABalloonIsOpenEndsTheProgramAndSavesTheProfile) {
  TScenario s("shutdown_balloon", {"Sage", 300, 200});
  ASSERT_FALSE(s.Dir.empty());
  {
    TAgentProcess agent(s.Dir, "");
    HWND character = WaitCharacterAt(agent, {300, 200});
    ASSERT_NE(character, nullptr);
    ASSERT_TRUE(DragCharacter(character, -100, 60, kWait));
    HWND ask = OpenAskBalloon(agent, TAskFrom::DoubleClick, kWait);
    ASSERT_NE(ask, nullptr) << DescribeWindows(agent);
    ASSERT_TRUE(SetBalloonEdit(ask, "half a question"));
    Screenshot("e2e_shutdown_balloon");
    ShutDown(agent);
  }
  TBrainProfile saved = ReadProfile(s.Dir, s.Agent);
  EXPECT_EQ(saved.Left, 200);
  EXPECT_EQ(saved.Top, 260);
}
