#include "core/tray/TrayControl.h"

#include <cctype>

#include "core/agent/IAgentWrapper.h"
#include "core/base/Exception.h"
#include "core/files/WindowsPaths.h"
#include "core/profile/ILauncherConfig.h"

namespace {
constexpr char kRemoveQuestion[] = "Would you like to remove the selected agent permanently?";
constexpr char kAgentRemoved[] = "Agent removed";
constexpr char kAgentNotRemoved[] = "Couldn't remove currently selected agent";

std::string ExceptionText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "Unknown error";
}

template <class T>
const T& Need(const T& port, const char* what) {
  if (!port) throw Exception(std::string("The agent program has no ") + what);
  return port;
}
}  // namespace

TTrayControl::TTrayControl(TTrayPorts ports) : ports_(std::move(ports)) {}

TTrayControl::~TTrayControl() = default;

std::shared_ptr<TTrayControl> CreateTrayControl(TTrayPorts ports) {
  auto tray = std::make_shared<TTrayControl>(std::move(ports));
  tray->Build();
  return tray;
}

void TTrayControl::Build() {
  if (ports_.CreateIcon) icon_ = ports_.CreateIcon(weak_from_this());
  TAgentMenu::TActions actions;
  actions.ListAgents = ports_.ListAgents;
  actions.ShowHelp = ports_.ShowHelp;
  actions.GetLoadOnStartup = [this] { return ports_.Settings()->GetLoadOnStartup(); };
  actions.GetIsAgentMute = [this] { return ports_.Settings()->GetIsAgentMute(); };
  if (ports_.ShowError)
    actions.ReportError = [show = ports_.ShowError](std::exception_ptr e) {
      show(ExceptionText(e));
    };
  menu_ = std::make_unique<TAgentMenu>(weak_from_this(), std::move(actions));
  if (icon_) icon_->SetPopupMenu(menu_.get());
}

std::string TTrayControl::BrainFailureText(const std::string& failure,
                                           const std::string& id) const {
  std::string text = failure + "\r\n\r\nBrain file: " + id;
  if (!ports_.ListAgents) return text;
  try {
    for (const TAgentMenuItem& a : ports_.ListAgents())
      if (a.AgentId == id && a.Enabled) return text + "\r\nAgent: " + a.Caption;
  } catch (const std::exception&) {
    // Without the agent's name the file name still tells which brain it is.
  }
  return text;
}

bool TTrayControl::Down() const { return shutDown_ || (ports_.Terminated && ports_.Terminated()); }

bool TTrayControl::BrainExists(const std::string& id) const {
  // The id comes from agent.ini: only a plain name inside the data folder is a brain.
  return !id.empty() && windows_path::IsPlainName(id) && ports_.FileExists(ports_.DataDir + id);
}

void TTrayControl::LoadAgent() {
  if (Down() || agent_) return;
  auto self = shared_from_this();
  auto settings = Need(ports_.Settings, "settings")();
  if (!BrainExists(settings->GetCurrentAgentId())) {
    // The first brain file; a folder named "x.db" is not an agent.
    std::string first;
    for (const TFolderEntry& entry : ports_.ListFolder(ports_.DataDir, "*.db")) {
      if (!entry.IsFolder) {
        first = entry.Name;
        break;
      }
    }
    settings->SetCurrentAgentId(first);
    // "Choose Agent" ticks the agent that is loaded now.
    if (menu_) menu_->RebuildAgentList();
  }
  if (ports_.Settings()->GetCurrentAgentId().empty()) {
    NewAgent();
    return;
  }
  std::shared_ptr<IAgentWrapper> agent;
  try {
    agent = Need(ports_.CreateAgent, "character driver")(self);
  } catch (const std::exception& e) {
    // The failure's own text says what broke, not in which of the agents' brains.
    throw Exception(BrainFailureText(e.what(), ports_.Settings()->GetCurrentAgentId()));
  }
  agent_ = agent;
  try {
    agent->Show();
  } catch (...) {
    // Half shown: take it down again so no character stays behind an unloaded menu.
    if (agent_ == agent) {
      agent_.reset();
      try {
        agent->Unload();
      } catch (...) {
      }
    }
    throw;
  }
  // Show may run nested loops: a shut-down or another command may have come meanwhile.
  if (Down() || agent_ != agent) return;
  menu_->SetAgentLoaded(true);
}

void TTrayControl::UnloadAgent() {
  if (menu_) menu_->SetAgentLoaded(false);
  if (!agent_) return;
  std::shared_ptr<IAgentWrapper> agent = std::move(agent_);
  agent_.reset();
  std::exception_ptr failure;
  try {
    agent->Unload();
  } catch (...) {
    failure = std::current_exception();
  }
  // Released even after a failed unload, so the next load makes the only character.
  agent.reset();
  if (ports_.ReleaseSettings) ports_.ReleaseSettings();
  if (failure) std::rethrow_exception(failure);
}

void TTrayControl::Shutdown() {
  auto self = shared_from_this();
  if (shutDown_) {
    // Asked again (while the failure box of the first shut-down is open): just end.
    if (ports_.Terminate) ports_.Terminate();
    return;
  }
  shutDown_ = true;
  std::exception_ptr failure;
  if (agent_) {
    std::shared_ptr<IAgentWrapper> agent = std::move(agent_);
    agent_.reset();
    try {
      agent->Unload();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  icon_.reset();
  menu_.reset();
  // The box comes before the terminate request: a posted WM_QUIT would close it unseen.
  if (failure && ports_.ShowError) ports_.ShowError(ExceptionText(failure));
  if (ports_.Terminate) ports_.Terminate();
}

void TTrayControl::SelectAgent(const std::string& id) {
  if (Down()) return;
  auto self = shared_from_this();
  if (id == ports_.Settings()->GetCurrentAgentId()) return;
  UnloadAgent();
  ports_.Settings()->SetCurrentAgentId(id);
  menu_->RebuildAgentList();
  LoadAgent();
}

bool TTrayControl::ToggleLoadOnStartup() {
  auto settings = ports_.Settings();
  settings->SetLoadOnStartup(!settings->GetLoadOnStartup());
  return settings->GetLoadOnStartup();
}

bool TTrayControl::ToggleSilent() {
  auto settings = ports_.Settings();
  settings->SetIsAgentMute(!settings->GetIsAgentMute());
  return settings->GetIsAgentMute();
}

void TTrayControl::ToggleAgent() {
  if (agent_)
    UnloadAgent();
  else
    LoadAgent();
}

void TTrayControl::RunAgentCommand(TAgentCommand command) {
  // A local reference: the command may open a modal window during which the agent unloads.
  std::shared_ptr<IAgentWrapper> agent = agent_;
  if (agent && !Down()) agent->RunAgentCommand(command);
}

std::shared_ptr<IToolWindow> TTrayControl::ShowAbout() {
  if (Down()) return nullptr;
  return Need(ports_.ShowAbout, "about window")();
}

void TTrayControl::NewAgent() {
  if (Down()) return;
  if (wizardOpen_) {
    if (ports_.ShowWizard) ports_.ShowWizard();
    return;
  }
  auto self = shared_from_this();
  std::string previous = agent_ ? ports_.Settings()->GetCurrentAgentId() : std::string();
  UnloadAgent();
  std::optional<std::string> created;
  wizardOpen_ = true;
  try {
    created = Need(ports_.RunWizard, "new-agent wizard")();
  } catch (...) {
    wizardOpen_ = false;
    throw;
  }
  wizardOpen_ = false;
  if (Down()) return;
  if (created) {
    // Something may have been loaded from the menu while the wizard was open.
    UnloadAgent();
    // The new agent is current before the list is made, so the list ticks it.
    ports_.Settings()->SetCurrentAgentId(*created);
    menu_->RebuildAgentList();
    LoadAgent();
  } else if (!previous.empty()) {
    LoadAgent();
  }
}

void TTrayControl::RemoveAgent() {
  if (Down()) return;
  auto self = shared_from_this();
  if (!ports_.Confirm(kRemoveQuestion) || Down()) return;
  UnloadAgent();
  bool removed = ports_.DeleteCurrentStore();
  ports_.Inform(removed ? kAgentRemoved : kAgentNotRemoved);
  if (Down()) return;
  menu_->RebuildAgentList();
  LoadAgent();
}

bool IsHiddenStart(const std::string& firstParameter) {
  static const char kHidden[] = "-hidden";
  if (firstParameter.size() != sizeof kHidden - 1) return false;
  for (size_t i = 0; i < firstParameter.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(firstParameter[i])) != kHidden[i]) return false;
  return true;
}
