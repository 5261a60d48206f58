#ifndef BRIVOLAN_WIN_CONVERSATION_WIN32MAILSLOTSERVER_H_
#define BRIVOLAN_WIN_CONVERSATION_WIN32MAILSLOTSERVER_H_

#include <string>

#include "core/conversation/IMailslotServer.h"
#include "win/mailslot/MailslotServer.h"

// The teaching balloons' mailslot: the Win32 mailslot server, which hands each message
// to the user-interface thread.
class TWin32MailslotServer : public IMailslotServer {
public:
  explicit TWin32MailslotServer(const std::string& name) : server_(name) {}
  void SetOnMessage(THandler handler) override { server_.OnText = std::move(handler); }
  void Open() override { server_.Open(); }

private:
  TMailslotServer server_;
};

#endif  // BRIVOLAN_WIN_CONVERSATION_WIN32MAILSLOTSERVER_H_
