#ifndef BRIVOLAN_CORE_PROFILE_LAUNCHERCONFIG_H_
#define BRIVOLAN_CORE_PROFILE_LAUNCHERCONFIG_H_

#include <memory>
#include <string>

#include "core/profile/IIniFile.h"
#include "core/profile/ILauncherConfig.h"
#include "core/profile/IRegistry.h"

inline constexpr char kAgentIniName[] = "agent.ini";
inline constexpr char kAgentIniSection[] = "Main";
inline constexpr char kNoAgentId[] = "{00000000-0000-0000-0000-000000000000}";
inline constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kRunValueName[] = "Brivolan";

// "\"" + appDir + "Agent.exe\" -hidden": the Run value's data, the path in quotes so
// that a folder with blanks cannot name another program.
std::string AutoRunValue(const std::string& appDir);
// The same without the quotes, as earlier versions wrote it.
std::string UnquotedAutoRunValue(const std::string& appDir);

class TLauncherConfig : public ILauncherConfig {
public:
  // The ini object on appDir + "agent.ini" is made by iniFactory and owned here; the Run
  // value names appDir's "Agent.exe".
  TLauncherConfig(const TIniFileFactory& iniFactory, std::shared_ptr<IRegistry> registry,
                  std::string appDir);
  TLauncherConfig(const TLauncherConfig&) = delete;
  TLauncherConfig& operator=(const TLauncherConfig&) = delete;

  void SetAgentConfig(std::shared_ptr<IAgentConfig> config) override;
  void SetLoadOnStartup(bool value) override;
  void SetCurrentAgentId(const std::string& id) override;
  void SetIsAgentMute(bool value) override;
  std::shared_ptr<IAgentConfig> GetAgentConfig() const override;
  bool GetLoadOnStartup() override;
  std::string GetCurrentAgentId() override;
  bool GetIsAgentMute() override;

private:
  std::shared_ptr<IAgentConfig> agentConfig_;
  std::unique_ptr<IIniFile> ini_;
  std::string currentAgentId_;
  bool isAgentMute_ = false;
  std::shared_ptr<IRegistry> registry_;
  std::string appDir_;
};

// The ports GetLauncherConfig builds its object with. Natively: plain ini files and an
// in-memory registry; the Windows programs' roots install the system's at start-up.
struct TLauncherConfigPorts {
  TIniFileFactory IniFactory = nullptr;  // null: plain ini files of NewDefaultFileSystem
  std::shared_ptr<IRegistry> Registry;   // null: an in-memory registry
  std::string AppDir;                    // the program folder, where "agent.ini" is
};
// Installs ports and returns the previous ones; the settings object made with the
// previous ports is released, so the next GetLauncherConfig uses these.
TLauncherConfigPorts SetLauncherConfigPorts(TLauncherConfigPorts ports);

#endif  // BRIVOLAN_CORE_PROFILE_LAUNCHERCONFIG_H_
