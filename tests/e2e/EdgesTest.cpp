// What a user meets at the edges of the balloons, in the running program: a question of
// 100 KB, the character in each corner of the screen, a question the brain cannot keep,
// and a long browser text without blanks. The balloons are judged as a user sees them
// (Readability.h), plainly and under a compositing manager.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/mailslot/MailslotMessage.h"
#include "e2e/AgentProcess.h"
#include "e2e/BalloonDriver.h"
#include "e2e/BrainFiles.h"
#include "e2e/Readability.h"

namespace {
constexpr DWORD kWait = 30000;
constexpr int kCharacterSize = 128;

RECT WorkArea() {
  RECT r{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

RECT WindowRect(HWND w) {
  RECT r{};
  ::GetWindowRect(w, &r);
  return r;
}

// The program with one agent whose character stands at (left, top).
struct TAgentAt {
  std::string Dir, Agent;
  TAgentAt(const std::string& name, int left, int top) {
    Dir = FreshProgramFolder(name);
    if (Dir.empty()) return;
    Agent = MakeBrain(Dir, {"Sage", left, top});
    SetCurrentAgentId(Dir, Agent);
  }
};

// The rows of the balloon's region where its tail is, on the side it points to: the
// tail's tip as a screen row, or -1 without one.
int TailTipRow(HWND balloon, bool right) {
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  int first = -1, last = -1;
  const RECT r = WindowRect(balloon);
  const int x = right ? r.right - r.left - 4 : 4;
  if (::GetWindowRgn(balloon, region) != ERROR)
    for (int y = 0; y < r.bottom - r.top; ++y)
      if (::PtInRegion(region, x, y)) {
        if (first < 0) first = y;
        last = y;
      }
  ::DeleteObject(region);
  return first < 0 ? -1 : r.top + (first + last) / 2;
}

// Writes one browser message to the teaching balloon's mailslot.
bool SendBrowserText(const std::string& address, const std::string& text) {
  const std::string name = std::string(kMailslotPrefix) + kBrowserMailslotName;
  TFileHandle slot(::CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
  if (!slot.Valid()) return false;
  const std::string message = MakeBrowserMessage(address, text);
  DWORD written = 0;
  return ::WriteFile(slot.Get(), message.data(), static_cast<DWORD>(message.size()), &written,
                     nullptr) &&
         written == message.size();
}
}  // namespace

TEST(ReadableEdges, AHundredKilobyteQuestionIsAnsweredInABalloonOnTheScreen) {
  TAgentAt s("edges_long_question", 200, 300);
  ASSERT_FALSE(s.Dir.empty());
  // Stored as the brain editor or an import stores it, and found by a word of it.
  const std::string question = "What does this stand for " + std::string(100 * 1024, 'q');
  StoreAnswer(s.Dir, s.Agent, question, "A very long word.");
  TAgentProcess agent(s.Dir, "");
  HWND answer = AskQuestion(agent, "stand for", kWait);
  ASSERT_NE(answer, nullptr) << DescribeWindows(agent);
  ASSERT_EQ(BalloonTitle(answer), kFoundTitle) << DescribeWindows(agent);
  EXPECT_NE(BalloonAnswerText(answer).find("A very long word."), std::string::npos);
  const std::vector<std::string> texts = BalloonTexts(answer);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[2].rfind("What does this stand for qqq", 0), 0u) << texts[2];
  EXPECT_EQ(texts[2].substr(texts[2].size() - 3), "...");
  const RECT r = WindowRect(answer), work = WorkArea();
  EXPECT_GE(r.top, work.top);
  EXPECT_LE(r.bottom, work.bottom);
  ExpectReadable(answer, "balloon-long-question");
  ShutDown(agent);
}

TEST(ReadableEdges, TheAskBalloonStaysOnTheScreenInEveryCorner) {
  const int sw = ::GetSystemMetrics(SM_CXSCREEN), sh = ::GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    const char* name;
    int left, top;
    bool tailRight;
  } cases[] = {
      {"top-left", 0, 0, false},
      {"top-right", sw - kCharacterSize, 0, true},
      {"bottom-left", 0, sh - kCharacterSize, false},
      {"bottom-right", sw - kCharacterSize, sh - kCharacterSize, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAgentAt s(std::string("edges_corner_") + c.name, c.left, c.top);
    ASSERT_FALSE(s.Dir.empty());
    TAgentProcess agent(s.Dir, "");
    HWND ask = OpenAskBalloon(agent, TAskFrom::DoubleClick, kWait);
    ASSERT_NE(ask, nullptr) << DescribeWindows(agent);
    HWND character = VisibleCharacter(agent);
    ASSERT_NE(character, nullptr);
    const RECT b = WindowRect(ask), ch = WindowRect(character), work = WorkArea();
    EXPECT_GE(b.top, work.top);
    EXPECT_LE(b.bottom, work.bottom);
    // Beside the character, on the side the placement chose.
    EXPECT_EQ(c.tailRight ? b.right : b.left, c.tailRight ? ch.left : ch.right);
    const int tip = TailTipRow(ask, c.tailRight);
    EXPECT_GE(tip, ch.top) << "the tail points at the character";
    EXPECT_LE(tip, ch.bottom);
    ExpectReadable(ask, std::string("balloon-corner-") + c.name);
    ShutDown(agent);
  }
}

TEST(ReadableEdges, AQuestionInLettersTheCodePageLacksIsNotLearnedAndSaysSo) {
  TAgentAt s("edges_not_learned", 300, 200);
  ASSERT_FALSE(s.Dir.empty());
  {
    TAgentProcess agent(s.Dir, "");
    HWND ask = OpenAskBalloon(agent, TAskFrom::DoubleClick, kWait);
    ASSERT_NE(ask, nullptr) << DescribeWindows(agent);
    ASSERT_TRUE(SetBalloonEditWide(ask,
                                   L"\u0427\u0442\u043e \u0442\u0430\u043a\u043e\u0435 "
                                   L"\u0432\u043e\u0434\u0430"));  // "Что такое вода"
    const std::string typed = BalloonEditText(ask);
    ASSERT_TRUE(PressBalloonButton(ask, "&Ask"));
    HWND notFound = WaitBalloon(agent, kNotFoundTitle, kWait);
    ASSERT_NE(notFound, nullptr) << DescribeWindows(agent);
    ASSERT_TRUE(PressBalloonButton(notFound, "&Teach"));
    HWND teach = WaitBalloon(agent, kTeachTitle, kWait);
    ASSERT_NE(teach, nullptr) << DescribeWindows(agent);
    ASSERT_TRUE(SetBalloonEdit(teach, "Water is a liquid."));
    ASSERT_TRUE(PressBalloonButton(teach, "&OK"));
    HWND refused = WaitBalloon(agent, "Sorry, I can't learn it!", kWait);
    ASSERT_NE(refused, nullptr) << DescribeWindows(agent);
    EXPECT_EQ(FindBalloon(agent, kTaughtTitle), nullptr);
    ExpectReadable(refused, "balloon-not-learned");
    ASSERT_TRUE(PressBalloonButton(refused, "&OK"));
    HWND again = WaitBalloon(agent, kAskTitle, kWait);
    ASSERT_NE(again, nullptr) << DescribeWindows(agent);
    EXPECT_EQ(BalloonEditText(again), typed) << "the question, to be asked in other words";
    ShutDown(agent);
  }
  EXPECT_EQ(StoredAnswer(s.Dir, s.Agent, "??? ????? ????"), std::nullopt);
}

TEST(ReadableEdges, ALongBrowserTextWithoutBlanksFillsTheAnswerBoxAtOnceAndWhole) {
  TAgentAt s("edges_browser_text", 300, 200);
  ASSERT_FALSE(s.Dir.empty());
  const std::string text(70000, 'w');
  {
    TAgentProcess agent(s.Dir, "");
    HWND notFound = AskQuestion(agent, "What came from the browser", kWait);
    ASSERT_NE(notFound, nullptr) << DescribeWindows(agent);
    ASSERT_TRUE(PressBalloonButton(notFound, "&Teach"));
    HWND teach = WaitBalloon(agent, kTeachTitle, kWait);
    ASSERT_NE(teach, nullptr) << DescribeWindows(agent);
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(SendBrowserText("http://page.example/", text));
    // The balloon answers again once the box holds the text; a window that wraps it for
    // minutes would fail here.
    ASSERT_TRUE(WaitFor([&] { return BalloonEditText(teach).size() == text.size(); }, kWait))
        << "the box did not take the text";
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    std::printf("a browser text of %zu characters without blanks took %.2f s\n", text.size(),
                seconds);
    EXPECT_EQ(BalloonEditText(teach), text);
    ExpectReadable(teach, "balloon-long-browser-text");
    ASSERT_TRUE(PressBalloonButton(teach, "&OK"));
    ASSERT_NE(WaitBalloon(agent, kTaughtTitle, kWait), nullptr) << DescribeWindows(agent);
    ShutDown(agent);
  }
  EXPECT_EQ(StoredAnswer(s.Dir, s.Agent, "What came from the browser"), text);
}
