/*
 * Sets up the agent driver tests. SetUp builds a data folder with a verb dictionary parsed from
 * the source tree. It installs store, entry filter queue and launcher config ports, then creates a
 * brain named Scientist and makes it the current agent. Make builds a TAgentWrapper from the
 * fixture's fakes, and TearDown unloads it and clears the ports. NewBrain and EditProfile write
 * profile fields straight into a brain's database, and Command looks up a popup menu command by
 * its caption path.
 */
#include "tests/core/agent/AgentFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/base/Utils.h"
#include "core/conversation/IStateWindow.h"
#include "core/db/DataBase.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/VerbList.h"
#include "core/profile/AgentConfig.h"
#include "core/profile/IIniFile.h"
#include "core/profile/LauncherConfig.h"
#include "core/profile/NativeIniFile.h"
#include "core/store/IDataStoreFactory.h"

namespace {
// Reads a whole file as bytes; binary mode leaves line endings untranslated.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

void AgentTest::SetUp() {
  std::filesystem::create_directory(folders.DataDir);
  // Without the variable, the verbs file is looked up under the working directory.
  const char* src = std::getenv("BRIVOLAN_SOURCE_DIR");
  dic::WriteDictionary(files, folders.DataDir + "agent.dic",
                       ParseVerbList(ReadText(std::string(src ? src : ".") + "/data/verbs.txt")));
  // The store factory works on the real file system inside the data folder, and TSilentMessages
  // drops any message the stores would show.
  ports_.Install(&SetDataStoreFactory,
                 std::make_shared<TDataStoreFactory>(TStorePorts{
                     files, folders.DataDir, nullptr, std::make_shared<TSilentMessages>()}));
  ports_.Install(&SetEntryFilterQueue, NewStandardQueue(StoreDictionarySource()));
  ports_.Install(&SetLauncherConfigPorts,
                 TLauncherConfigPorts{TNativeIniFile::Factory(files), nullptr, folders.AppDir});
  // settings and factory are read back through the process-wide getters, so the fixture inspects
  // the same objects the wrapper will be given in Make.
  settings = GetLauncherConfig();
  factory = GetDataStoreFactory();
  ClearPostedMessages();
  // The fake world serves these animation names for this path instead of reading a character file;
  // tests replace the list to simulate other characters.
  world->Files[folders.DataDir + "Scientist.acs"] = {"Initial", "Fail", "Success", "Idle",
                                                     "Think",   "Ask",  "Wave"};
  // NewBrain must run after the factory is installed, since it creates the brain through it.
  agent = NewBrain("Scientist");
  settings->SetCurrentAgentId(agent);
}

void AgentTest::TearDown() {
  // Unload breaks the references the tool windows and the conversation hold on the wrapper.
  if (wrapper && !wrapper->Unloaded()) {
    // Unload can throw, as when the brain file is gone and the profile cannot be saved; the
    // exception is dropped so the rest of the cleanup still runs.
    try {
      wrapper->Unload();
    } catch (const std::exception&) {
    }
  }
  wrapper.reset();
  windows->Opened.clear();
  ClearPostedMessages();
  factory->Reset();
  // Restores the ports that were in place before SetUp.
  ports_.Clear();
}

std::string AgentTest::NewBrain(const std::string& name, int options) {
  // The brain's id is the file name of a freshly created store.
  std::string id = factory->CreateStore()->GetFileName();
  EditProfile(id, [&](IAgentConfig& c) {
    c.SetName(name);
    // options is narrowed to 16 bits; the default 65535 sets all of them.
    c.SetOptions(static_cast<uint16_t>(options));
  });
  return id;
}

void AgentTest::EditProfile(const std::string& id, const std::function<void(IAgentConfig&)>& edit) {
  // The factory is reset, and then the profile is loaded, edited and saved through a separate
  // TDataBase opened on the brain's file.
  factory->Reset();
  TDataBase db(files);
  db.Open(folders.DataDir + id);
  auto config = std::make_shared<TAgentConfig>();
  config->Load(db);
  edit(*config);
  config->Save(db);
}

std::shared_ptr<TAgentWrapper> AgentTest::Make() {
  TAgentWrapperPorts ports;
  ports.Control = std::make_unique<TFakeCharacterControl>(world);
  auto t = std::make_unique<TFakeTimer>();
  // The raw pointer lets tests tick the timer; it stays valid only while the wrapper owns it.
  timer = t.get();
  ports.IdleTimer = std::move(t);
  ports.Desktop = desktop;
  ports.Dialogs = dialogs;
  ports.ToolWindows = windows;
  ports.Files = files;
  ports.Folders = folders;
  ports.Settings = settings;
  ports.Stores = factory;
  // The speech object is handed out on each call, so tests may swap speech before the wrapper asks
  // for it.
  ports.Speech = [this] { return speech; };
  // Every balloon the conversation creates is kept in balloons, so tests can count them and check
  // their popups.
  ports.Conversation.Balloons = [this] {
    auto b = std::make_shared<TRecordingBalloon>();
    balloons.push_back(b);
    return std::shared_ptr<IBalloon>(b);
  };
  ports.ReleaseSpeech = [this] { ++speechReleases; };
  // Returns the scripted draws in order and 0 once they run out. A draw that is not below n fails
  // the test.
  ports.Random = [this](int n) {
    int r = randoms.empty() ? 0 : randoms.front();
    if (!randoms.empty()) randoms.pop_front();
    EXPECT_LT(r, n);
    return r;
  };
  wrapper = TAgentWrapper::Create(std::move(ports), tray);
  return wrapper;
}

// Splits path at each '/' and walks down the submenus. For "Brain/Import" it finds Brain among the
// top items, then Import in Brain's Items, and returns Import's Command. A missing part fails the
// test and returns 0.
int AgentTest::Command(const std::string& path) {
  std::vector<TMenuEntry>* items =
      const_cast<std::vector<TMenuEntry>*>(&wrapper->PopupMenu().Items);
  size_t start = 0;
  for (;;) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    TMenuEntry* e = FindMenuEntry(*items, part);
    if (!e) {
      ADD_FAILURE() << "no menu entry " << path;
      return 0;
    }
    // The last part of the path names the entry whose command is wanted.
    if (slash == std::string::npos) return e->Command;
    items = &e->Items;
    start = slash + 1;
  }
}
