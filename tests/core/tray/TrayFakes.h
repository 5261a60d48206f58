/*
 * Lets tests drive a TTrayControl with no shell or real agent. TTrayWorld builds the TTrayPorts,
 * and each callback reads or writes the world's public fields and appends to one shared log, so a
 * test can check the exact order of events. CreateAgent makes a TFakeAgent for the settings'
 * current id, and each agent holds a shared pointer to the tray. TFakeIcon keeps the world's
 * iconMenu up to date. Call Make before MenuShowsLoaded. The destructor shuts the tray down so
 * agents and tray release each other.
 */
#ifndef BRIVOLAN_TESTS_CORE_TRAY_TRAYFAKES_H_
#define BRIVOLAN_TESTS_CORE_TRAY_TRAYFAKES_H_

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/agent/IAgentWrapper.h"
#include "core/base/Exception.h"
#include "core/profile/ILauncherConfig.h"
#include "core/tray/TrayControl.h"

// Settings that keep what they are given; a refusing setter keeps the old value.
class TFakeSettings : public ILauncherConfig {
public:
  // Null means no logging. TTrayWorld's constructor points it at the world's log, so "current
  // <id>" lines fall in order with the port calls.
  std::vector<std::string>* log = nullptr;
  std::string currentAgentId;
  bool loadOnStartup = false, mute = false;
  // refuseToggles makes both bool setters silently keep the old value. refuseAgentId makes
  // SetCurrentAgentId throw instead.
  bool refuseToggles = false, refuseAgentId = false;

  void SetAgentConfig(std::shared_ptr<IAgentConfig>) override {}
  void SetLoadOnStartup(bool v) override {
    if (!refuseToggles) loadOnStartup = v;
  }
  void SetCurrentAgentId(const std::string& id) override {
    // The throw comes before the assignment, so on refusal the id is unchanged and no "current"
    // line is logged.
    if (refuseAgentId) throw Exception("Unable to write to agent.ini");
    currentAgentId = id;
    if (log) log->push_back("current " + id);
  }
  void SetIsAgentMute(bool v) override {
    if (!refuseToggles) mute = v;
  }
  // Always null, and SetAgentConfig discards what it gets, so no agent config is ever kept.
  std::shared_ptr<IAgentConfig> GetAgentConfig() const override { return nullptr; }
  bool GetLoadOnStartup() override { return loadOnStartup; }
  std::string GetCurrentAgentId() override { return currentAgentId; }
  bool GetIsAgentMute() override { return mute; }
};

class TFakeIcon : public IAgentTrayIcon {
public:
  // Holds references to the world's log and iconMenu, so the icon must not outlive the TTrayWorld
  // that made it.
  TFakeIcon(std::vector<std::string>& log, TAgentMenu*& menu) : log_(log), menu_(menu) {
    log_.push_back("icon shown");
  }
  ~TFakeIcon() override {
    // Clears the world's menu pointer, so a test sees no menu once the icon is gone.
    menu_ = nullptr;
    log_.push_back("icon removed");
  }
  // menu_ refers to TTrayWorld::iconMenu, so this writes the world's field.
  void SetPopupMenu(TAgentMenu* menu) override { menu_ = menu; }

private:
  std::vector<std::string>& log_;
  TAgentMenu*& menu_;
};

// A character driver that logs its lifecycle; each step can throw or run a callback (as a
// nested loop would run the tray's commands).
class TFakeAgent : public IAgentWrapper {
public:
  TFakeAgent(std::string id, std::vector<std::string>& log, std::shared_ptr<ITrayControl> tray)
      : id_(std::move(id)), log_(log), tray_(std::move(tray)) {}
  // Both run after the step is logged and before any failing throw, so a test can re-enter the
  // tray partway through a step.
  std::function<void()> onShow, onUnload;
  bool failShow = false, failUnload = false;

  void Show() override {
    log_.push_back("show " + id_);
    if (onShow) onShow();
    if (failShow) throw Exception("Error while loading character");
  }
  void Unload() override {
    log_.push_back("unload " + id_);
    // The agent drops its tray reference on every Unload, even one that then throws, so the
    // tray-agent cycle is broken either way.
    tray_.reset();
    if (onUnload) onUnload();
    if (failUnload) throw Exception("Unable to save the profile");
  }
  void RunAgentCommand(TAgentCommand command) override {
    static const std::map<TAgentCommand, std::string> kNames = {
        {TAgentCommand::Properties, "properties"},   {TAgentCommand::Profile, "profile"},
        {TAgentCommand::Distribute, "distributive"}, {TAgentCommand::EditBrain, "edit"},
        {TAgentCommand::ImportBrain, "import"},      {TAgentCommand::ExportBrain, "export"}};
    // at() throws std::out_of_range for a command missing from kNames.
    log_.push_back(kNames.at(command) + " " + id_);
  }

private:
  std::string id_;
  std::vector<std::string>& log_;
  std::shared_ptr<ITrayControl> tray_;
};

// The program around a tray control: a data folder of names, boxes that answer as told,
// a wizard that returns what it is told, and a log of everything in order.
struct TTrayWorld {
  std::vector<std::string> log;
  std::shared_ptr<TFakeSettings> settings = std::make_shared<TFakeSettings>();
  std::vector<TFolderEntry> folder;  // the data folder, in listing order
  std::map<std::string, std::function<void(TFakeAgent&)>> agentSetup;  // by agent id
  // Weak pointers, so LiveAgents counts only agents something else (the tray) still keeps alive.
  std::vector<std::weak_ptr<TFakeAgent>> agents;                       // every one made
  std::function<std::optional<std::string>()> wizard = [] { return std::nullopt; };
  std::function<bool()> confirm = [] { return true; };
  std::function<void()> onInform;
  std::function<void()> onCreateAgent;
  bool deleteSucceeds = true;
  bool terminated = false;
  TAgentMenu* iconMenu = nullptr;
  std::shared_ptr<TTrayControl> tray;

  TTrayWorld() { settings->log = &log; }
  // Breaks the tray-agent reference cycle the way the program's end does.
  ~TTrayWorld() {
    // The guard avoids a second Shutdown when the test already shut the tray down.
    if (tray && !tray->IsShutDown()) tray->Shutdown();
  }

  void AddBrain(const std::string& name) { folder.push_back({name, false}); }
  void RemoveBrain(const std::string& name) {
    // Removes every entry with that name, not just the first.
    std::erase_if(folder, [&](const TFolderEntry& e) { return e.Name == name; });
  }

  TTrayPorts Ports() {
    TTrayPorts p;
    p.DataDir = "C:\\Agent\\data\\";
    // The arguments only reach the log. The result is a copy of the whole folder, sub-folders
    // included.
    p.ListFolder = [this](const std::string& dir, const std::string& pattern) {
      log.push_back("list " + dir + pattern);
      return folder;
    };
    // Only non-folder entries count. For example, AddBrain("Bob") makes "C:\Agent\data\Bob" exist.
    p.FileExists = [this](const std::string& path) {
      for (const auto& e : folder)
        if (!e.IsFolder && "C:\\Agent\\data\\" + e.Name == path) return true;
      return false;
    };
    p.Settings = [this] { return settings; };
    p.ReleaseSettings = [this] { log.push_back("release settings"); };
    // onCreateAgent runs first, so it can change the current id. The agent's id is read from
    // settings after that.
    p.CreateAgent = [this](std::shared_ptr<ITrayControl> t) {
      if (onCreateAgent) onCreateAgent();
      std::string id = settings->currentAgentId;
      auto agent = std::make_shared<TFakeAgent>(id, log, std::move(t));
      if (agentSetup.count(id)) agentSetup[id](*agent);
      agents.push_back(agent);
      log.push_back("create " + id);
      return agent;
    };
    p.RunWizard = [this] {
      log.push_back("wizard");
      return wizard();
    };
    p.ShowWizard = [this] { log.push_back("wizard to the front"); };
    // The delete is logged even when it fails. On success it removes only the first entry named as
    // the current id.
    p.DeleteCurrentStore = [this] {
      log.push_back("delete " + settings->currentAgentId);
      if (!deleteSucceeds) return false;
      for (auto it = folder.begin(); it != folder.end(); ++it)
        if (it->Name == settings->currentAgentId) {
          folder.erase(it);
          break;
        }
      return true;
    };
    p.Confirm = [this](const std::string& text) {
      log.push_back("confirm " + text);
      return confirm();
    };
    p.Inform = [this](const std::string& text) {
      log.push_back("inform " + text);
      if (onInform) onInform();
    };
    p.ShowError = [this](const std::string& text) { log.push_back("error " + text); };
    // Folders are skipped. Each item is captioned "Agent <name>" and flagged when it is the
    // current agent.
    p.ListAgents = [this] {
      std::vector<TAgentMenuItem> list;
      for (const auto& e : folder)
        if (!e.IsFolder)
          list.push_back({"Agent " + e.Name, e.Name, e.Name == settings->currentAgentId});
      return list;
    };
    p.CreateIcon = [this](std::weak_ptr<ITrayControl>) -> std::unique_ptr<IAgentTrayIcon> {
      return std::make_unique<TFakeIcon>(log, iconMenu);
    };
    p.Terminate = [this] {
      terminated = true;
      log.push_back("terminate");
    };
    p.Terminated = [this] { return terminated; };
    return p;
  }

  // Replaces any earlier tray. The log is cleared so tests see only what happens after
  // construction, such as dropping "icon shown".
  TTrayControl& Make() {
    tray = CreateTrayControl(Ports());
    log.clear();
    return *tray;
  }

  int LiveAgents() const {
    int n = 0;
    for (const auto& a : agents) n += !a.expired();
    return n;
  }
  // Needs Make to have run and the menu to contain cmHide. A visible Hide command is taken to mean
  // an agent is loaded.
  bool MenuShowsLoaded() const { return tray->Menu()->FindCommand(cmHide)->Visible; }
};

#endif  // BRIVOLAN_TESTS_CORE_TRAY_TRAYFAKES_H_
