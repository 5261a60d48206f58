#ifndef BRIVOLAN_CORE_CONVERSATION_IMAILSLOTSERVER_H_
#define BRIVOLAN_CORE_CONVERSATION_IMAILSLOTSERVER_H_

#include <functional>
#include <memory>
#include <string>

// The mailslot server a teaching balloon owns while it is current: each message the
// browser bridge writes reaches OnMessage on the user-interface thread. Destroying the
// server ends every delivery, also of texts still on their way.
class IMailslotServer {
public:
  virtual ~IMailslotServer() = default;
  virtual void SetOnMessage(std::function<void(const std::string& text)> handler) = 0;
  // Creates the mailslot; raises when that fails (the name taken, say).
  virtual void Open() = 0;
};

// Makes a new server on "\\.\mailslot\" + name.
using TMailslotServerFactory = std::function<std::unique_ptr<IMailslotServer>(const std::string&)>;

#endif  // BRIVOLAN_CORE_CONVERSATION_IMAILSLOTSERVER_H_
