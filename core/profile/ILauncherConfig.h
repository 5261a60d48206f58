#ifndef BRIVOLAN_CORE_PROFILE_ILAUNCHERCONFIG_H_
#define BRIVOLAN_CORE_PROFILE_ILAUNCHERCONFIG_H_

#include <memory>
#include <string>

#include "core/base/Guid.h"

class IAgentConfig;

// The agent program's own settings ("agent.ini" in the program folder, the
// start-with-Windows value) and the profile of the agent loaded now.
// User-interface thread only.
class ILauncherConfig {
public:
  static constexpr TGUID IID = MakeGUID("{B5B1E010-44A0-4B36-A6A0-930BAA58F8AF}");
  virtual ~ILauncherConfig() = default;

  virtual void SetAgentConfig(std::shared_ptr<IAgentConfig> config) = 0;
  // Writes or deletes the Run value; failures are swallowed.
  virtual void SetLoadOnStartup(bool value) = 0;
  // Keep the copy, then write "agent.ini"; a failed write raises EIniFileException.
  virtual void SetCurrentAgentId(const std::string& id) = 0;
  virtual void SetIsAgentMute(bool value) = 0;
  // The profile held; null when none was set.
  virtual std::shared_ptr<IAgentConfig> GetAgentConfig() const = 0;
  // True exactly when the Run value's data is AutoRunValue, or what earlier versions
  // wrote: the same without the quotes.
  virtual bool GetLoadOnStartup() = 0;
  // Read afresh from "agent.ini" at every call.
  virtual std::string GetCurrentAgentId() = 0;
  virtual bool GetIsAgentMute() = 0;
};

// The process-wide settings object, made at the first call after start or release.
std::shared_ptr<ILauncherConfig> GetLauncherConfig();
// Drops the process-wide reference; the object and its profile end with their last user.
void ReleaseLauncherConfig();

#endif  // BRIVOLAN_CORE_PROFILE_ILAUNCHERCONFIG_H_
