#ifndef BRIVOLAN_WIN_CONVERSATION_CONVERSATIONPORTS_H_
#define BRIVOLAN_WIN_CONVERSATION_CONVERSATIONPORTS_H_

// Installs the Win32 implementations of the conversation's ports: the state machine's
// message-only window, the balloon window, the shell, the attached-files dialog and the
// mailslot server.
// The agent program calls it once at start-up, after InitWin32Services.
void InstallWin32ConversationPorts();

#endif  // BRIVOLAN_WIN_CONVERSATION_CONVERSATIONPORTS_H_
