/*
 * Keeps the agent program's settings in one lazily made, process-wide object. Ports() holds the
 * ini factory and registry with defaults filled in. GetLauncherConfig builds a TLauncherConfig
 * from them on first use, and SetLauncherConfigPorts or ReleaseLauncherConfig drop it so that the
 * next call builds a new one. The ini values are read from the file at every get, the Run value
 * goes through the registry, and the agent profile is only held.
 */
#include "core/profile/LauncherConfig.h"

#include <utility>

#include "core/base/Utils.h"
#include "core/files/IFileSystem.h"
#include "core/profile/IAgentConfig.h"
#include "core/profile/MemRegistry.h"
#include "core/profile/NativeIniFile.h"

namespace {
TLauncherConfigPorts WithDefaults(TLauncherConfigPorts ports) {
  // Null ports get the native defaults, so later code calls IniFactory and Registry without
  // checks.
  if (!ports.IniFactory) ports.IniFactory = TNativeIniFile::Factory(NewDefaultFileSystem());
  if (!ports.Registry) ports.Registry = std::make_shared<TMemRegistry>();
  return ports;
}

TLauncherConfigPorts& Ports() {
  static TLauncherConfigPorts ports = WithDefaults({});
  return ports;
}

std::shared_ptr<ILauncherConfig>& Instance() {
  static std::shared_ptr<ILauncherConfig> instance;
  return instance;
}
}  // namespace

std::string AutoRunValue(const std::string& appDir) {
  return "\"" + appDir + "Agent.exe\"" + " -hidden";
}

std::string UnquotedAutoRunValue(const std::string& appDir) {
  return appDir + "Agent.exe" + " -hidden";
}

// ini_ is declared before appDir_, so it is built while the appDir parameter is still unmoved;
// reordering the members would hand the factory a moved-from path.
TLauncherConfig::TLauncherConfig(const TIniFileFactory& iniFactory,
                                 std::shared_ptr<IRegistry> registry, std::string appDir)
    : ini_(iniFactory(appDir + kAgentIniName)),
      registry_(std::move(registry)),
      appDir_(std::move(appDir)) {}

void TLauncherConfig::SetAgentConfig(std::shared_ptr<IAgentConfig> config) {
  agentConfig_ = std::move(config);
}

std::shared_ptr<IAgentConfig> TLauncherConfig::GetAgentConfig() const { return agentConfig_; }

void TLauncherConfig::SetLoadOnStartup(bool value) {
  try {
    // Without the Run key nothing is written, and DeleteValue's result is ignored.
    if (!registry_->KeyExists(kRunKey)) return;
    if (value)
      registry_->WriteString(kRunKey, kRunValueName, AutoRunValue(appDir_));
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
    // Both the quoted form and the older unquoted one count as on.
    return value == AutoRunValue(appDir_) || value == UnquotedAutoRunValue(appDir_);
  } catch (const std::exception&) {
    return false;
  }
}

void TLauncherConfig::SetCurrentAgentId(const std::string& id) {
  // The copy changes before the write, so it holds id even when WriteString raises.
  currentAgentId_ = id;
  ini_->WriteString(kAgentIniSection, "CurrentAgentId", id);
}

std::string TLauncherConfig::GetCurrentAgentId() {
  std::string id = ini_->ReadString(kAgentIniSection, "CurrentAgentId", kNoAgentId);
  // The file wins over the held copy, so a change made by another program is returned.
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
  // The new ports get their defaults first. The object is reset so that the next GetLauncherConfig
  // builds with these ports, while holders of the old object keep it.
  TLauncherConfigPorts previous = std::exchange(Ports(), WithDefaults(std::move(ports)));
  Instance().reset();
  return previous;
}

std::shared_ptr<ILauncherConfig> GetLauncherConfig() {
  auto& instance = Instance();
  if (!instance)
    instance =
        std::make_shared<TLauncherConfig>(Ports().IniFactory, Ports().Registry, Ports().AppDir);
  return instance;
}

void ReleaseLauncherConfig() { Instance().reset(); }
