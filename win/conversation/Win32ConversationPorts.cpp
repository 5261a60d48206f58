/*
 * Connects the conversation's ports to Win32 code. A scoped factory gives each state machine its
 * own message-only window. A bundle holds a shell, a balloon maker, the file dialog and a mailslot
 * maker.
 */
#include "win/conversation/Win32ConversationPorts.h"

#include <memory>

#include "core/conversation/IStateWindow.h"
#include "win/balloon/Balloon.h"
#include "win/conversation/Win32FilePicker.h"
#include "win/conversation/Win32MailslotServer.h"
#include "win/conversation/Win32Shell.h"
#include "win/conversation/Win32StateWindow.h"

void InstallWin32ConversationPorts(TPortScope& scope) {
  scope.Install(&SetStateWindowFactory, [](TStateWindowProc proc) -> std::shared_ptr<IStateWindow> {
    return std::make_shared<TWin32StateWindow>(std::move(proc));
  });
}

TConversationPorts MakeWin32ConversationPorts(HWND owner) {
  TConversationPorts ports;
  ports.Shell = std::make_shared<TWin32Shell>();
  // Each call makes a new balloon owned by the captured window.
  ports.Balloons = [owner] { return CreateBalloon(owner); };
  ports.PickFiles = &Win32PickFilesToAttach;
  // Each call opens a separate server under the given name.
  ports.Mailslots = [](const std::string& name) -> std::unique_ptr<IMailslotServer> {
    return std::make_unique<TWin32MailslotServer>(name);
  };
  return ports;
}
