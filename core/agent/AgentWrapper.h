#ifndef BRIVOLAN_CORE_AGENT_AGENTWRAPPER_H_
#define BRIVOLAN_CORE_AGENT_AGENTWRAPPER_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/agent/AgentCommands.h"
#include "core/agent/AgentMenuItem.h"
#include "core/agent/AgentPorts.h"
#include "core/agent/IAgentWrapper.h"
#include "core/agent/IToolWindows.h"
#include "core/agent/MenuModel.h"
#include "core/base/Folders.h"
#include "core/character/IAnimatedCharacter.h"
#include "core/character/ICharacterControl.h"
#include "core/conversation/ConversationPorts.h"
#include "core/print/PrintPorts.h"
#include "core/profile/AnimationSet.h"

class IDataStoreFactory;
class IFileSystem;
class ILauncherConfig;
class ISpeechWrapper;
class IStateMachine;
class ITrayControl;

inline constexpr char kCurrentCharacterId[] = "CurrentCharacter";
inline constexpr char kCharacterLoadErrorText[] = "Error while loading character";
inline constexpr char kMissingAnimationsText[] =
    "Selected agent appearance doesn't contain preffered animation states.\r\n"
    "Press OK and assign animation matching.";

// Everything the driver reaches the system through. The composition root fills it; tests
// put fakes in. Settings, Stores and Speech are required; the conversation gets them
// with Conversation's other ports. Other empty members take the defaults named.
struct TAgentWrapperPorts {
  std::unique_ptr<ICharacterControl> Control;
  std::unique_ptr<IAgentTimer> IdleTimer;
  std::shared_ptr<IAgentDesktop> Desktop;
  std::shared_ptr<IAgentDialogs> Dialogs;
  std::shared_ptr<IToolWindowFactory> ToolWindows;
  std::shared_ptr<ILauncherConfig> Settings;
  std::shared_ptr<IDataStoreFactory> Stores;
  std::function<std::shared_ptr<ISpeechWrapper>()> Speech;
  TConversationPorts Conversation;      // the shell, balloons, file picker and mailslots
  std::function<void()> ReleaseSpeech;  // default ReleaseSpeechWrapper
  std::function<std::shared_ptr<IStateMachine>()> NewStateMachine;  // TStateMachine, TMachineRules
  TBrainListing ListBrains;                                         // default ListBrainFiles
  TBrainNameReader ReadBrainName;                                   // default over Files
  std::function<int(int)> Random;  // 0 .. n-1; default seeded from the clock
  // The program's file system (exchange files checked, brains listed), its folders and
  // the print ports of the conversation's reports.
  std::shared_ptr<IFileSystem> Files;
  TFolders Folders;
  TPrintPorts Print;
};

// Puts the loaded agent's character on the screen and carries out its commands. One per
// loaded agent; the tray control makes it, calls Show, and calls Unload before it drops it.
class TAgentWrapper : public IAnimatedCharacter,
                      public IAgentWrapper,
                      private ICharacterEvents,
                      public std::enable_shared_from_this<TAgentWrapper> {
public:
  // Loads the current brain's profile and character (a load failure is shown, not raised;
  // the profile's failures pass to the caller) and builds the menu.
  static std::shared_ptr<TAgentWrapper> Create(TAgentWrapperPorts ports,
                                               std::shared_ptr<ITrayControl> tray);
  ~TAgentWrapper() override;
  TAgentWrapper(const TAgentWrapper&) = delete;
  TAgentWrapper& operator=(const TAgentWrapper&) = delete;

  // IAnimatedCharacter
  void Speak(const std::string& text) override;
  void PlayState(TAgentState state, const std::string& text) override;
  void Play(const std::string& animation, const std::string& text) override;
  void ChangeCharacter(const std::string& fileName) override;
  std::shared_ptr<IAnimationSet> GetAnimations() override { return animations_; }

  // IAgentWrapper
  void Show() override;
  void Unload() override;
  void RunAgentCommand(TAgentCommand command) override;

  void AskQuestion();
  bool IsBusy();
  TCharacterRect GetCharacterRect() const;
  void ShowNotPermitted();
  // Runs a command of the character's menu; those that unload the agent are posted.
  void RunCommand(int command);

  // The character's menu as built at construction; its check items follow its own clicks.
  const TMenuModel& PopupMenu() const { return menu_; }
  // The tool windows opened for this agent, the closed ones included until the next open.
  const std::vector<std::shared_ptr<IToolWindow>>& ToolWindows() const { return windows_; }
  std::shared_ptr<ICharacter> Character() const { return character_; }
  std::shared_ptr<IStateMachine> StateMachine() const { return machine_; }
  bool Unloaded() const { return unloaded_; }

private:
  explicit TAgentWrapper(TAgentWrapperPorts ports, std::shared_ptr<ITrayControl> tray);
  void Init();
  void LoadCharacter(const std::string& fileName);
  void ShowAnimationPage();
  void ExportBrainFile();
  void ImportBrainFile();
  void RearmIdleTimer();
  void IdleTick();
  TMenuModel BuildPopupMenu();
  std::shared_ptr<IToolWindow> OpenToolWindow(TToolWindowKind kind);
  void Track(std::shared_ptr<IToolWindow> window);
  std::shared_ptr<IToolWindow> LastOpenWindow() const;
  bool Permitted(TAgentCommand command);
  std::shared_ptr<IAgentConfig> Profile() const;
  bool IsMute() const;
  std::shared_ptr<ISpeechWrapper> Speech() const;

  void OnClick(const TCharacterMouse& mouse) override;
  void OnDblClick(const TCharacterMouse& mouse) override;
  void OnDragStart(const TCharacterMouse& mouse) override;
  void OnDragComplete(const TCharacterMouse& mouse) override;

  TAgentWrapperPorts ports_;
  std::shared_ptr<TAnimationSet> animations_ = std::make_shared<TAnimationSet>();
  std::shared_ptr<ITrayControl> tray_;
  std::shared_ptr<ICharacter> character_;
  std::shared_ptr<IStateMachine> machine_;
  std::vector<std::shared_ptr<IToolWindow>> windows_;
  TMenuModel menu_;
  std::vector<TAgentMenuItem> agents_;
  bool loading_ = false;
  bool unloaded_ = false;
  int modal_ = 0;  // modal dialogs of this wrapper open now
};

#endif  // BRIVOLAN_CORE_AGENT_AGENTWRAPPER_H_
