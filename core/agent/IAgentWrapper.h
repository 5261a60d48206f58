#ifndef BRIVOLAN_CORE_AGENT_IAGENTWRAPPER_H_
#define BRIVOLAN_CORE_AGENT_IAGENTWRAPPER_H_

#include "core/base/Guid.h"

// What the tray control may do with the loaded agent.
class IAgentWrapper {
public:
  static constexpr TGUID IID = MakeGUID("{37FEF3ED-3C19-4F7E-A270-9B8599368FB9}");
  virtual ~IAgentWrapper() = default;

  virtual void Show() = 0;
  virtual void Unload() = 0;
  virtual void ShowProperties() = 0;
  virtual void ShowProfile() = 0;
  virtual void CreateDistributive() = 0;
  virtual void EditBrain() = 0;
  virtual void ImportBrain() = 0;
  virtual void ExportBrain() = 0;
};

#endif  // BRIVOLAN_CORE_AGENT_IAGENTWRAPPER_H_
