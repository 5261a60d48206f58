#ifndef BRIVOLAN_TESTS_E2E_ASKDRIVER_H_
#define BRIVOLAN_TESTS_E2E_ASKDRIVER_H_

#include <string>

#include "e2e/AgentProcess.h"

// The agent's visible balloon holding a control with this text, polling; null when none came.
HWND WaitBalloon(const TAgentProcess& agent, const std::string& text, DWORD ms = 15000);

// Asks the agent as a user does: a double click on the character opens the question
// balloon, the question is typed and Ask pressed. Returns the balloon that shows the
// answer, or null when none came.
HWND Ask(const TAgentProcess& agent, const std::string& question);

// The balloon's controls, one line each (class and text), for a failure message.
std::string Describe(HWND balloon);

#endif  // BRIVOLAN_TESTS_E2E_ASKDRIVER_H_
