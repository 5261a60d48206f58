#ifndef BRIVOLAN_WIN_CONVERSATION_WIN32CONVERSATIONPORTS_H_
#define BRIVOLAN_WIN_CONVERSATION_WIN32CONVERSATIONPORTS_H_

#include "core/base/PortScope.h"
#include "core/conversation/ConversationPorts.h"
#include "win/base/Win.h"

// Installs the state machine's message-only window while scope lasts (the machine makes
// its window itself); the agent's root installs it at start-up.
void InstallWin32ConversationPorts(TPortScope& scope);

// The Win32 side of the conversation's ports: the balloon window (owned by owner, the
// program's hidden window), the shell, the attached-files dialog and the mailslot
// server. The root adds the settings, brain and speech through the character driver.
TConversationPorts MakeWin32ConversationPorts(HWND owner);

#endif  // BRIVOLAN_WIN_CONVERSATION_WIN32CONVERSATIONPORTS_H_
