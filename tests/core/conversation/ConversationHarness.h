#ifndef BRIVOLAN_TESTS_CORE_CONVERSATION_CONVERSATIONHARNESS_H_
#define BRIVOLAN_TESTS_CORE_CONVERSATION_CONVERSATIONHARNESS_H_

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "core/base/PortScope.h"
#include "core/character/IAnimatedCharacter.h"
#include "core/conversation/ConversationPorts.h"
#include "core/conversation/IMailslotServer.h"
#include "core/conversation/IShell.h"
#include "core/conversation/StateMachine.h"
#include "core/files/PosixFileSystem.h"
#include "core/print/IFileDialogs.h"
#include "core/profile/AgentConfig.h"
#include "core/store/IDataStore.h"
#include "tests/common/RecordingBalloon.h"

// The character: records each mood with the text it was given.
class TRecordingCharacter : public IAnimatedCharacter {
public:
  void Speak(const std::string& text) override { Log.push_back("Speak: " + text); }
  void PlayState(TAgentState state, const std::string& text) override;
  void Play(const std::string& animation, const std::string& text) override {
    Log.push_back("Play " + animation + ": " + text);
  }
  void ChangeCharacter(const std::string&) override {}
  std::shared_ptr<IAnimationSet> GetAnimations() override { return nullptr; }
  std::vector<std::string> Log;
};

// The shell: records every call; answers with Result.
class TFakeShell : public IShell {
public:
  intptr_t Execute(const std::string& verb, const std::string& file, const std::string& parameters,
                   const std::string& directory, int showCmd) override;
  std::vector<std::string> Opened;  // "open http://... 1"
  intptr_t Result = 42;
};

// Mailslot servers as the teaching balloons make them; Deliver plays the message loop's
// hand-over of a browser message to whichever server is open.
class TFakeMailslots {
public:
  TMailslotServerFactory Factory();
  // The text to the open server's handler (cut: as the mailslot may have cut it short);
  // false when none is open.
  bool Deliver(const std::string& text, bool cut = false);
  int LiveServers() const;
  bool FailOpen = false;
  std::vector<std::string> Names;

  struct TServer;
  std::vector<std::weak_ptr<TServer>> servers;
};

// A brain in memory with the store's contract as far as the conversation relies on it:
// a question is found when it holds every word of the search (ASCII case ignored),
// rows sorted by question; a new question without a word (ASCII letters and digits) is
// not stored and raises nothing. Fail makes every call raise it.
class TMemoryBrain : public IDataStore {
public:
  struct TRow {
    std::string Answer, URL, Links;
  };
  std::shared_ptr<ISearchResult> Search(const std::string& question) override;
  std::shared_ptr<IAgentConfig> GetConfig() override { return nullptr; }
  std::shared_ptr<IDataBase> CloneDataBase() override { return nullptr; }
  std::shared_ptr<IDataBase> FreshCopy(const IAgentConfig&) override { return nullptr; }
  int QuestionCount() override { return static_cast<int>(Rows.size()); }
  std::string GetFileName() override { return "memory"; }
  bool QuestionExists(const std::string& question) override;
  void Export(const std::string&) override {}
  void Import(const std::string&, bool) override {}
  void AddAnswer(const std::string& question, const std::string& answer, const std::string& url,
                 const std::string& links) override;
  void RemoveQuestion(const std::string& question) override;
  void SaveConfig(IAgentConfig&) override {}

  // "question=answer" for every row, sorted; with address and links when set.
  std::vector<std::string> Contents() const;
  std::map<std::string, TRow> Rows;
  std::string Fail;
};

// One row of a conversation table: what the user does ("start" or an action of Do),
// then the state and buttons expected ("" leaves the buttons unchecked).
struct TStep {
  std::string Action;
  std::string State;
  std::string Buttons;
};

// The whole setting of a conversation: profile and settings, balloons, character,
// shell, mailslots, file dialog, brain, and a machine with the real rules.
class ConversationTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Double click on the character: starts (or brings back) the conversation.
  void Start();
  // One user action, then the message loop runs until it is idle:
  //   "type:TEXT"   the first text box of the balloon gets TEXT ("\n" stays as it is)
  //   "click:CAP"   the button captioned CAP      "link:CAP"  the link CAP
  //   "tick:CAP"    the check box CAP             "menu:CAP"  the menu item CAP
  //   "select:I"    item I of the file list       "pick:A|B"  the file dialog will choose A, B
  //   "mail:TEXT"   the browser sends TEXT        "close"     the close image
  //   "mailcut:TEXT" the browser's text arrives cut short by the mailslot
  void Do(const std::string& action);
  // The current state's class, "none" between conversations.
  std::string State() const;
  // The current balloon, or null.
  std::shared_ptr<TRecordingBalloon> Balloon() const;
  // "&OK,&Edit" for the current balloon's buttons (disabled ones in brackets).
  std::string Buttons() const;
  // The current balloon's calls after its construction (close handler and anchor).
  std::vector<std::string> Built() const;
  // The last mood played with its text.
  std::string LastMood() const;
  // Runs the steps in order, checking each.
  void Run(const std::vector<TStep>& steps);
  void SetRights(uint16_t options);
  void SetMute(bool mute);
  void Teach(const std::string& question, const std::string& answer, const std::string& url = "",
             const std::string& links = "");
  // A new machine whose reports are saved through dialogs (none natively: saving fails).
  void SaveThrough(std::shared_ptr<IFileDialogs> dialogs);

  TempDir dir_;
  const std::string appDir_ = dir_.path().string() + "/";  // agent.ini and the reports
  std::shared_ptr<IFileSystem> files_ = std::make_shared<TPosixFileSystem>();
  // The ports this fixture installs; the previous ones come back at TearDown.
  TPortScope ports_;
  std::shared_ptr<TAgentConfig> config_;
  std::shared_ptr<TRecordingCharacter> character_ = std::make_shared<TRecordingCharacter>();
  std::shared_ptr<TFakeShell> shell_ = std::make_shared<TFakeShell>();
  TFakeMailslots mailslots_;
  std::deque<std::vector<std::string>> picks_;
  std::shared_ptr<TMemoryBrain> brain_ = std::make_shared<TMemoryBrain>();
  // Where the conversation finds its brain; brain_ when empty.
  TConversationStoreSource store_;
  TConversationPorts conversation_;  // what each new machine's rules get
  std::unique_ptr<TStateMachine> machine_;
  std::vector<std::weak_ptr<TRecordingBalloon>> balloons_;
  const TCharacterRect rect_{100, 100, 128, 128};
};

#endif  // BRIVOLAN_TESTS_CORE_CONVERSATION_CONVERSATIONHARNESS_H_
