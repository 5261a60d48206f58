#ifndef BRIVOLAN_WIN_CONVERSATION_CONVERSATIONPORTS_H_
#define BRIVOLAN_WIN_CONVERSATION_CONVERSATIONPORTS_H_

#include "core/base/PortScope.h"

// Installs the Win32 implementations of the conversation's ports while scope lasts: the
// state machine's message-only window, the balloon window, the shell, the attached-files
// dialog and the mailslot server. The agent's root installs them at start-up.
void InstallWin32ConversationPorts(TPortScope& scope);

#endif  // BRIVOLAN_WIN_CONVERSATION_CONVERSATIONPORTS_H_
