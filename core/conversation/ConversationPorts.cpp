/*
 * Turns the optional members of TConversationPorts into checked accessors. Sources and factories
 * are called afresh on each use. A missing member, or a null result, raises an Exception with a
 * fixed message. The exceptions are the shell and the file picker, which return a failure value
 * instead.
 */
#include "core/conversation/ConversationPorts.h"

#include "core/balloon/IBalloon.h"
#include "core/base/Exception.h"
#include "core/conversation/IShell.h"
#include "core/profile/ILauncherConfig.h"
#include "core/speech/SpeechWrapper.h"
#include "core/store/IDataStore.h"

ILauncherConfig& TConversationPorts::GetSettings() const {
  if (!Settings) throw Exception("No agent settings are available");
  return *Settings;
}

std::shared_ptr<IDataStore> TConversationPorts::CurrentStore() const {
  // The empty std::function is tested before the call, since calling an empty one would throw
  // std::bad_function_call.
  std::shared_ptr<IDataStore> store = Store ? Store() : nullptr;
  if (!store) throw Exception("No brain is open");
  return store;
}

std::shared_ptr<ISpeechWrapper> TConversationPorts::SpeechWrapper() const {
  std::shared_ptr<ISpeechWrapper> speech = Speech ? Speech() : nullptr;
  if (!speech) throw Exception("No speech engine is available");
  return speech;
}

intptr_t TConversationPorts::OpenDocument(const std::string& address) const {
  // 0 lies in the system's failure range (32 or less), so a missing shell reads to the caller as a
  // failed open.
  return Shell ? Shell->Execute("open", address, "", "", kShowNormal) : 0;
}

std::shared_ptr<IBalloon> TConversationPorts::NewBalloon() const {
  std::shared_ptr<IBalloon> balloon = Balloons ? Balloons() : nullptr;
  if (!balloon) throw Exception("No balloon window is available");
  return balloon;
}

bool TConversationPorts::PickFilesToAttach(std::vector<std::string>& paths) const {
  // The list is cleared first, so with no picker installed the caller gets an empty list alongside
  // false.
  paths.clear();
  return PickFiles ? PickFiles(paths) : false;
}

std::unique_ptr<IMailslotServer> TConversationPorts::NewMailslotServer(
    const std::string& name) const {
  std::unique_ptr<IMailslotServer> server = Mailslots ? Mailslots(name) : nullptr;
  if (!server) throw Exception("No mailslot service is available");
  return server;
}
