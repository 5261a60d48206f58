/*
 * Implements the conversation fixture's fakes and its step driver. The fakes record what the
 * conversation does: the character logs moods, the shell logs each call, the mailslot factory
 * hands out servers it only watches through weak pointers, and TMemoryBrain keeps rows in a map
 * with a word-match search. SetUp installs the launcher config ports, grants every option, and
 * fills TConversationPorts with lambdas that capture the fixture, so store_, picks_ and balloons_
 * can still change after SetUp. SaveThrough then builds the machine from those ports. Do performs
 * one action on the current balloon and drains the posted messages, and Run checks the state and
 * buttons after each step.
 */
#include "tests/core/conversation/ConversationHarness.h"

#include <algorithm>
#include <sstream>

#include "core/base/Utils.h"
#include "core/conversation/BaseState.h"
#include "core/conversation/IStateWindow.h"
#include "core/profile/ILauncherConfig.h"
#include "core/profile/LauncherConfig.h"
#include "core/profile/NativeIniFile.h"
#include "core/speech/SpeechWrapper.h"
#include "core/store/SearchResult.h"

// --- fakes ---

void TRecordingCharacter::PlayState(TAgentState state, const std::string& text) {
  // The state's name is taken from AgentStateNames by its ordinal, giving entries such as "Fail:
  // Oops... Failed...", which LastMood returns.
  Log.push_back(AgentStateNames[Ord(state)] + ": " + text);
}

intptr_t TFakeShell::Execute(const std::string& verb, const std::string& file,
                             const std::string& parameters, const std::string& directory,
                             int showCmd) {
  Opened.push_back(verb + " " + file + (parameters.empty() ? "" : " " + parameters) +
                   (directory.empty() ? "" : " in " + directory) + " " + std::to_string(showCmd));
  return Result;
}

// The shared server whose handler and open flag Deliver inspects; failOpen is copied from FailOpen
// when the server is made.
struct TFakeMailslots::TServer : IMailslotServer {
  THandler handler;
  bool open = false;
  bool failOpen = false;
  void SetOnMessage(THandler h) override { handler = std::move(h); }
  void Open() override {
    // The throw comes before open is set, so a server that failed to open never receives a
    // Deliver.
    if (failOpen) throw Exception("ErrorCode: 183(0xB7) ErrorMessage: already exists");
    open = true;
  }
};

TMailslotServerFactory TFakeMailslots::Factory() {
  // Each requested name is appended to Names in order of creation.
  return [this](const std::string& name) -> std::unique_ptr<IMailslotServer> {
    Names.push_back(name);
    // The dialog owns the server; a shared owner would keep it alive, so the fake hands
    // out a forwarding object and watches it through a weak link.
    auto server = std::make_shared<TServer>();
    server->failOpen = FailOpen;
    // Only a weak pointer is kept, so the server lives exactly as long as the TOwned the caller
    // holds; when the dialog drops it, the entry expires.
    servers.push_back(server);
    struct TOwned : IMailslotServer {
      std::shared_ptr<TServer> s;
      void SetOnMessage(THandler h) override { s->SetOnMessage(std::move(h)); }
      void Open() override { s->Open(); }
    };
    auto owned = std::make_unique<TOwned>();
    owned->s = server;
    return owned;
  };
}

// Only the first live, open server that has a handler gets the text; the result is false when no
// server qualifies.
bool TFakeMailslots::Deliver(const std::string& text, bool cut) {
  for (auto& weak : servers) {
    auto s = weak.lock();
    if (s && s->open && s->handler) {
      s->handler(text, cut);
      return true;
    }
  }
  return false;
}

int TFakeMailslots::LiveServers() const {
  int n = 0;
  // Expired entries are counted out but never removed, so servers keeps growing across balloons.
  for (auto& weak : servers) n += !weak.expired();
  return n;
}

namespace {
// Only A-Z are lowered; every other byte, including non-ASCII bytes, is left as it is.
std::string LowerAscii(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
// Any byte that is not an ASCII letter or digit separates words, and the appended space flushes
// the last one; for example "What's 2x?" gives "what", "s", "2x".
std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  std::string w;
  for (char c : LowerAscii(s) + " ") {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      w += c;
    } else if (!w.empty()) {
      words.push_back(w);
      w.clear();
    }
  }
  return words;
}
}  // namespace

// A row matches when every wanted word is among its own words, so an empty question matches every
// row; Fail throws before anything is searched.
std::shared_ptr<ISearchResult> TMemoryBrain::Search(const std::string& question) {
  if (!Fail.empty()) throw Exception(Fail);
  auto result = std::make_shared<TSearchResult>();
  const auto wanted = Words(question);
  for (const auto& [q, row] : Rows) {
    const auto have = Words(q);
    bool all = std::all_of(wanted.begin(), wanted.end(), [&](const std::string& w) {
      return std::find(have.begin(), have.end(), w) != have.end();
    });
    // Rows are visited in map order, that is, sorted by the exact question text.
    if (all) result->Add(q, row.Answer, row.URL, row.Links);
  }
  result->Sort();
  return result;
}

// An exact key match, with no word splitting or case folding.
bool TMemoryBrain::QuestionExists(const std::string& question) { return Rows.count(question) > 0; }

void TMemoryBrain::AddAnswer(const std::string& question, const std::string& answer,
                             const std::string& url, const std::string& links) {
  if (!Fail.empty()) throw Exception(Fail);
  // A new question with no words, such as "?!", is silently dropped, but an existing key is always
  // overwritten.
  if (!Rows.count(question) && Words(question).empty()) return;  // nothing to index it by
  Rows[question] = {answer, url, links};
}

void TMemoryBrain::RemoveQuestion(const std::string& question) {
  // Erasing a question that is not present does nothing.
  if (!Fail.empty()) throw Exception(Fail);
  Rows.erase(question);
}

std::vector<std::string> TMemoryBrain::Contents() const {
  std::vector<std::string> out;
  for (const auto& [q, row] : Rows) {
    std::string line = q + "=" + row.Answer;
    // The address is appended as " @url" and the links as " +links", each only when set.
    if (!row.URL.empty()) line += " @" + row.URL;
    if (!row.Links.empty()) line += " +" + row.Links;
    out.push_back(line);
  }
  return out;
}

// --- the fixture ---

void ConversationTest::SetUp() {
  // Clears messages left over from an earlier test so they don't run against this machine.
  ClearPostedMessages();
  ports_.Install(&SetLauncherConfigPorts,
                 TLauncherConfigPorts{TNativeIniFile::Factory(files_), nullptr, appDir_});
  config_ = std::make_shared<TAgentConfig>();
  // Every option bit is set, granting each right; tests clear bits later through SetRights on this
  // same config_.
  config_->SetOptions(0xFFFF);
  config_->SetWebSearchEngineNames({"Google", "AltaVista"});
  config_->SetWebSearchEngineURLs(
      {"http://www.google.com/search?q=%s", "http://www.altavista.com/web/results?q=%s"});
  GetLauncherConfig()->SetAgentConfig(config_);
  TConversationPorts conversation;
  conversation.Settings = GetLauncherConfig();
  // store_ is checked on each call, so a test may set it after SetUp; while it is empty, brain_ is
  // used.
  conversation.Store = [this]() -> std::shared_ptr<IDataStore> {
    return store_ ? store_() : brain_;
  };
  conversation.Speech = [] { return GetSpeechWrapper(); };
  conversation.Shell = shell_;
  // Each balloon is also kept weakly in balloons_, so tests can inspect balloons without keeping
  // them alive.
  conversation.Balloons = [this] {
    auto balloon = std::make_shared<TRecordingBalloon>();
    balloons_.push_back(balloon);
    return std::shared_ptr<IBalloon>(balloon);
  };
  // Each file-dialog request takes one queued "pick:" list; an empty queue returns false, as a
  // cancelled dialog would.
  conversation.PickFiles = [this](std::vector<std::string>& paths) {
    if (picks_.empty()) return false;
    paths = picks_.front();
    picks_.pop_front();
    return true;
  };
  conversation.Mailslots = mailslots_.Factory();
  conversation_ = conversation;
  // The default machine has no file dialogs, so saving fails unless a test calls SaveThrough with
  // its own.
  SaveThrough(nullptr);
}

void ConversationTest::SaveThrough(std::shared_ptr<IFileDialogs> dialogs) {
  // The old machine is destroyed before the new one is constructed.
  machine_.reset();
  machine_ =
      std::make_unique<TStateMachine>(std::make_shared<TMachineRules>(conversation_),
                                      TPrintPorts{nullptr, std::move(dialogs), files_, appDir_});
}

void ConversationTest::TearDown() {
  // The machine and its balloons go first, while the installed ports still exist; the ports are
  // restored last.
  machine_.reset();
  ClearPostedMessages();
  ports_.Clear();
}

void ConversationTest::Start() {
  // The idle check is taken before Start, so the character is attached only when a new
  // conversation begins; a start over a shown balloon keeps its context.
  const bool idle = machine_->GetContext() == nullptr || !machine_->GetState();
  machine_->Start(rect_, evStart);
  if (idle) machine_->GetContext()->SetCharacter(character_);
  ProcessPostedMessages();
}

void ConversationTest::Do(const std::string& action) {
  if (action == "start") return Start();
  auto balloon = Balloon();
  ASSERT_NE(balloon, nullptr) << action << ": no balloon";
  const auto colon = action.find(':');
  const std::string verb = action.substr(0, colon);
  // An action without a colon, such as "close", gets an empty argument.
  const std::string arg = colon == std::string::npos ? "" : action.substr(colon + 1);
  if (verb == "type") {
    auto edits = balloon->ControlsOf<TRecordedEdit>();
    ASSERT_FALSE(edits.empty()) << action;
    // Only the first edit of the balloon receives typed text.
    edits[0]->Type(arg);
  } else if (verb == "click") {
    // On failure the message lists the balloon's current buttons.
    EXPECT_TRUE(balloon->ClickButton(arg)) << action << " in " << Buttons();
  } else if (verb == "link") {
    EXPECT_TRUE(balloon->ClickLink(arg)) << action;
  } else if (verb == "tick") {
    bool found = false;
    for (auto& box : balloon->ControlsOf<TRecordedCheckBox>())
      if (box->GetText() == arg) {
        box->Click();
        found = true;
        break;
      }
    EXPECT_TRUE(found) << action;
  } else if (verb == "menu") {
    EXPECT_TRUE(balloon->ClickMenuItem(arg)) << action;
  } else if (verb == "select") {
    auto lists = balloon->ControlsOf<TRecordedFileList>();
    ASSERT_FALSE(lists.empty()) << action;
    lists[0]->SetSelected(std::stoi(arg), true);
  } else if (verb == "pick") {
    std::vector<std::string> paths;
    std::stringstream ss(arg);
    // "pick:A|B" queues {"A", "B"} for the next dialog; nothing happens on the balloon, so the
    // message loop is not run.
    for (std::string p; std::getline(ss, p, '|');) paths.push_back(p);
    picks_.push_back(paths);
    return;
  } else if (verb == "mail") {
    EXPECT_TRUE(mailslots_.Deliver(arg)) << action;
  } else if (verb == "mailcut") {
    EXPECT_TRUE(mailslots_.Deliver(arg, true)) << action;
  } else if (verb == "close") {
    balloon->ClickCloseImage();
  } else {
    // An unknown verb fails the test but still drains the posted messages.
    ADD_FAILURE() << "unknown action " << action;
  }
  ProcessPostedMessages();
}

std::string ConversationTest::State() const {
  auto state = machine_->GetState();
  // The class name of the current state object, or "none" when there is no state.
  return state ? state->GetObject()->ClassName() : "none";
}

std::shared_ptr<TRecordingBalloon> ConversationTest::Balloon() const {
  auto context = machine_->GetContext();
  // The cast yields null when the context's balloon is not a recording balloon.
  return context ? std::dynamic_pointer_cast<TRecordingBalloon>(context->GetBalloon()) : nullptr;
}

std::string ConversationTest::Buttons() const {
  auto balloon = Balloon();
  if (!balloon) return "";
  std::string out;
  for (auto& b : balloon->Buttons()) {
    if (!out.empty()) out += ",";
    // Disabled buttons appear in brackets, for example "[< &Back],[&Next >],&Cancel".
    out += b->GetEnabled() ? b->GetText() : "[" + b->GetText() + "]";
  }
  return out;
}

std::vector<std::string> ConversationTest::Built() const {
  auto calls = Balloon()->CallTexts();
  // Every balloon first gets its close handler and an anchor at rect_ (100, 100, 128, 128); these
  // two calls are checked and removed so tests compare only the content.
  EXPECT_GE(calls.size(), 2u);
  if (calls.size() >= 2) {
    EXPECT_EQ(calls[0], "SetOnClose(handler)");
    EXPECT_EQ(calls[1], "SetAnchorRect(100, 100, 128, 128)");
    calls.erase(calls.begin(), calls.begin() + 2);
  }
  return calls;
}

std::string ConversationTest::LastMood() const {
  return character_->Log.empty() ? "" : character_->Log.back();
}

void ConversationTest::Run(const std::vector<TStep>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const auto& step = steps[i];
    // Step numbers in the trace count from 1.
    SCOPED_TRACE("step " + std::to_string(i + 1) + " " + step.Action);
    Do(step.Action);
    EXPECT_EQ(State(), step.State);
    // An empty Buttons field skips the button check.
    if (!step.Buttons.empty()) {
      EXPECT_EQ(Buttons(), step.Buttons);
    }
  }
}

void ConversationTest::SetRights(uint16_t options) { config_->SetOptions(options); }

void ConversationTest::SetMute(bool mute) { GetLauncherConfig()->SetIsAgentMute(mute); }

void ConversationTest::Teach(const std::string& question, const std::string& answer,
                             const std::string& url, const std::string& links) {
  // Rows go straight into brain_, bypassing the conversation; when store_ is set, the conversation
  // does not see them.
  brain_->AddAnswer(question, answer, url, links);
}
