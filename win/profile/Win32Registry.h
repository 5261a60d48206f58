#ifndef BRIVOLAN_WIN_PROFILE_WIN32REGISTRY_H_
#define BRIVOLAN_WIN_PROFILE_WIN32REGISTRY_H_

#include "core/base/PortScope.h"
#include "core/profile/IRegistry.h"

// HKEY_CURRENT_USER through the Reg*W functions (UTF-8 in and out); keys are never created.
class TWin32Registry : public IRegistry {
public:
  bool KeyExists(const std::string& key) const override;
  std::string ReadString(const std::string& key, const std::string& name) const override;
  void WriteString(const std::string& key, const std::string& name,
                   const std::string& data) override;
  bool DeleteValue(const std::string& key, const std::string& name) override;
};

// Makes GetLauncherConfig use the system's profile functions and registry, and "agent.ini"
// in appDir, while scope lasts.
void InstallWin32SettingsPorts(TPortScope& scope, const std::string& appDir);

#endif  // BRIVOLAN_WIN_PROFILE_WIN32REGISTRY_H_
