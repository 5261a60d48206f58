#ifndef BRIVOLAN_CORE_CONVERSATION_CONVERSATIONPORTS_H_
#define BRIVOLAN_CORE_CONVERSATION_CONVERSATIONPORTS_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/conversation/IMailslotServer.h"

class IBalloon;
class IDataStore;
class ILauncherConfig;
class IShell;
class ISpeechWrapper;

// Makes the new, hidden, empty balloon of each balloon dialog.
using TBalloonFactory = std::function<std::shared_ptr<IBalloon>()>;
// The brain the conversation works on, asked afresh for every use.
using TConversationStoreSource = std::function<std::shared_ptr<IDataStore>()>;
// The system's file-open dialog as the attached-files editor opens it: several files at
// once, folder and files must exist, sharing violations not reported, nothing added to
// the recent documents. Fills the full paths in the dialog's order; false when the user
// cancels.
using TFilePicker = std::function<bool(std::vector<std::string>& paths)>;
using TSpeechSource = std::function<std::shared_ptr<ISpeechWrapper>()>;

// Everything the conversation's states reach outside the conversation. The character
// driver fills it from its own ports and the composition root's; every state of its
// machine gets it at construction. A missing member makes its use fail clearly (or, for
// the shell and the file picker, do nothing), never reach for a process-wide object.
struct TConversationPorts {
  // The settings whose current profile gives the rights and engines, read afresh at
  // every use, and the silent setting.
  std::shared_ptr<ILauncherConfig> Settings;
  TConversationStoreSource Store;
  // The process's speech engine, asked at every use (it may be released in between).
  TSpeechSource Speech;
  std::shared_ptr<IShell> Shell;
  TBalloonFactory Balloons;
  TFilePicker PickFiles;
  TMailslotServerFactory Mailslots;

  // Raises "No agent settings are available" without settings.
  ILauncherConfig& GetSettings() const;
  // Raises "No brain is open" when the source gives none.
  std::shared_ptr<IDataStore> CurrentStore() const;
  // Raises "No speech engine is available" when the source gives none.
  std::shared_ptr<ISpeechWrapper> SpeechWrapper() const;
  // ShellExecute's "open" of address, shown normally; 0 (failed) without a shell.
  intptr_t OpenDocument(const std::string& address) const;
  // Raises "No balloon window is available" when no balloon is made.
  std::shared_ptr<IBalloon> NewBalloon() const;
  // The picker's choice; false, and nothing chosen, without a picker.
  bool PickFilesToAttach(std::vector<std::string>& paths) const;
  // A new server on "\\.\mailslot\" + name; raises "No mailslot service is available"
  // when none is made.
  std::unique_ptr<IMailslotServer> NewMailslotServer(const std::string& name) const;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_CONVERSATIONPORTS_H_
