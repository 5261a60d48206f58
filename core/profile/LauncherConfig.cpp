#include "core/profile/LauncherConfig.h"

#include "core/base/Utils.h"
#include "core/profile/IAgentConfig.h"
#include "core/profile/MemRegistry.h"
#include "core/profile/NativeIniFile.h"

namespace {
struct TPorts {
  TIniFileFactory iniFactory = &TNativeIniFile::Create;
  std::shared_ptr<IRegistry> registry = std::make_shared<TMemRegistry>();
};

TPorts& Ports() {
  static TPorts ports;
  return ports;
}

std::shared_ptr<ILauncherConfig>& Instance() {
  static std::shared_ptr<ILauncherConfig> instance;
  return instance;
}
}  // namespace

std::string AutoRunValue() { return "\"" + AppDir + "Agent.exe\"" + " -hidden"; }

std::string UnquotedAutoRunValue() { return AppDir + "Agent.exe" + " -hidden"; }

TLauncherConfig::TLauncherConfig(TIniFileFactory iniFactory, std::shared_ptr<IRegistry> registry)
    : ini_(iniFactory(AppDir + kAgentIniName)), registry_(std::move(registry)) {}

void TLauncherConfig::SetAgentConfig(std::shared_ptr<IAgentConfig> config) {
  agentConfig_ = std::move(config);
}

std::shared_ptr<IAgentConfig> TLauncherConfig::GetAgentConfig() const { return agentConfig_; }

void TLauncherConfig::SetLoadOnStartup(bool value) {
  try {
    if (!registry_->KeyExists(kRunKey)) return;
    if (value)
      registry_->WriteString(kRunKey, kRunValueName, AutoRunValue());
    else
      registry_->DeleteValue(kRunKey, kRunValueName);
  } catch (const std::exception&) {
    // Start-with-Windows is a convenience; a refused registry leaves it as it was.
  }
}

bool TLauncherConfig::GetLoadOnStartup() {
  try {
    if (!registry_->KeyExists(kRunKey)) return false;
    std::string value = registry_->ReadString(kRunKey, kRunValueName);
    return value == AutoRunValue() || value == UnquotedAutoRunValue();
  } catch (const std::exception&) {
    return false;
  }
}

void TLauncherConfig::SetCurrentAgentId(const std::string& id) {
  currentAgentId_ = id;
  ini_->WriteString(kAgentIniSection, "CurrentAgentId", id);
}

std::string TLauncherConfig::GetCurrentAgentId() {
  std::string id = ini_->ReadString(kAgentIniSection, "CurrentAgentId", kNoAgentId);
  if (id != currentAgentId_) currentAgentId_ = id;
  return currentAgentId_;
}

void TLauncherConfig::SetIsAgentMute(bool value) {
  isAgentMute_ = value;
  ini_->WriteString(kAgentIniSection, "IsAgentMute", value ? "1" : "0");
}

bool TLauncherConfig::GetIsAgentMute() {
  isAgentMute_ = StrToIntDef(ini_->ReadString(kAgentIniSection, "IsAgentMute", "0"), 0) != 0;
  return isAgentMute_;
}

TLauncherConfigPorts SetLauncherConfigPorts(TLauncherConfigPorts ports) {
  TLauncherConfigPorts previous{Ports().iniFactory, Ports().registry};
  Ports().iniFactory = ports.IniFactory ? ports.IniFactory : &TNativeIniFile::Create;
  Ports().registry = ports.Registry ? std::move(ports.Registry) : std::make_shared<TMemRegistry>();
  Instance().reset();
  return previous;
}

std::shared_ptr<ILauncherConfig> GetLauncherConfig() {
  auto& instance = Instance();
  if (!instance) instance = std::make_shared<TLauncherConfig>(Ports().iniFactory, Ports().registry);
  return instance;
}

void ReleaseLauncherConfig() { Instance().reset(); }
