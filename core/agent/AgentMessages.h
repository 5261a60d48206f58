#ifndef BRIVOLAN_CORE_AGENT_AGENTMESSAGES_H_
#define BRIVOLAN_CORE_AGENT_AGENTMESSAGES_H_

// Posted (never sent) to an open properties window, WParam 0, LParam 0: it shows its
// Animations page. The state machine's window uses the same number for its own message.
inline constexpr unsigned WM_SHOWANIMATIONPAGE = 0x500;

#endif  // BRIVOLAN_CORE_AGENT_AGENTMESSAGES_H_
