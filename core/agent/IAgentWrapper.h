#ifndef BRIVOLAN_CORE_AGENT_IAGENTWRAPPER_H_
#define BRIVOLAN_CORE_AGENT_IAGENTWRAPPER_H_

#include "core/agent/IAgentCommands.h"
#include "core/base/Guid.h"

// What the tray control may do with the loaded agent: show and unload it, and its own
// commands.
class IAgentWrapper : public IAgentCommands {
public:
  static constexpr TGUID IID = MakeGUID("{37FEF3ED-3C19-4F7E-A270-9B8599368FB9}");

  virtual void Show() = 0;
  virtual void Unload() = 0;
};

#endif  // BRIVOLAN_CORE_AGENT_IAGENTWRAPPER_H_
