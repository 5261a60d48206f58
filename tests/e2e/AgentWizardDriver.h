#ifndef BRIVOLAN_TESTS_E2E_AGENTWIZARDDRIVER_H_
#define BRIVOLAN_TESTS_E2E_AGENTWIZARDDRIVER_H_

#include <string>

#include "e2e/AgentProcess.h"

inline constexpr char kWizardClass[] = "TCreateAgentForm";
inline constexpr char kWizardCaption[] = "Create new agent";

// Fills the agent's open wizard with an agent named name (owner "Ann Owner"), presses
// Create and confirms the box; fails the test when any step does not come.
void CreateAgentInWizard(const TAgentProcess& agent, const std::string& name);

// Text into a control of another process, as a driver types it.
void SetText(HWND w, const std::string& text);

#endif  // BRIVOLAN_TESTS_E2E_AGENTWIZARDDRIVER_H_
