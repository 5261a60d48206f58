#ifndef BRIVOLAN_CORE_CONVERSATION_IMAILSLOTSERVER_H_
#define BRIVOLAN_CORE_CONVERSATION_IMAILSLOTSERVER_H_

#include <functional>
#include <memory>
#include <string>

// The mailslot server a teaching balloon owns while it is current: each message the
// browser bridge writes reaches the handler on the user-interface thread, with cut true
// when the mailslot may have dropped the message's end. Destroying the server ends every
// delivery, also of texts still on their way.
class IMailslotServer {
public:
  using THandler = std::function<void(const std::string& text, bool cut)>;
  virtual ~IMailslotServer() = default;
  virtual void SetOnMessage(THandler handler) = 0;
  // Creates the mailslot; raises when that fails (the name taken, say).
  virtual void Open() = 0;
};

// Makes a new server on "\\.\mailslot\" + name.
using TMailslotServerFactory = std::function<std::unique_ptr<IMailslotServer>(const std::string&)>;

#endif  // BRIVOLAN_CORE_CONVERSATION_IMAILSLOTSERVER_H_
