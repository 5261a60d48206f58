#include "win/conversation/ConversationPorts.h"

#include <memory>

#include "core/conversation/BalloonFactory.h"
#include "core/conversation/FilePicker.h"
#include "core/conversation/IMailslotServer.h"
#include "core/conversation/IShell.h"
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
  scope.Install(&SetBalloonFactory, [] { return CreateBalloon(); });
  scope.Install(&SetShell, std::make_shared<TWin32Shell>());
  scope.Install(&SetFilePicker, &Win32PickFilesToAttach);
  scope.Install(&SetMailslotServerFactory,
                [](const std::string& name) -> std::unique_ptr<IMailslotServer> {
                  return std::make_unique<TWin32MailslotServer>(name);
                });
}
