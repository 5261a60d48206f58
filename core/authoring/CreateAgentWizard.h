#ifndef BRIVOLAN_CORE_AUTHORING_CREATEAGENTWIZARD_H_
#define BRIVOLAN_CORE_AUTHORING_CREATEAGENTWIZARD_H_

#include <memory>
#include <string>
#include <vector>

#include "core/authoring/AuthoringPorts.h"
#include "core/authoring/EngineList.h"
#include "core/authoring/FieldTexts.h"

class IDataStoreFactory;
class ISpeechModeCollection;
class ISpeechWrapper;

enum class TWizardPage { Owner, Agent, Web };
// The first control of each page.
enum class TWizardFocus { OwnerName, AgentName, Engines };

struct TWizardTexts : TFieldTexts {
  std::string BrainFile;  // a path (UTF-8)
};

// What the new-agent wizard does, without the window: three pages, their checks, and
// Create, which makes a new brain with the profile typed in and, when asked, merges a
// brain exchange file into it. Nothing reaches the disk before Create; a Create that
// fails part-way deletes the brain it made, so no half-made agent is left behind. A
// brain-file field that names no file by Create (blanks, a file gone since page 2) is
// reported after the agent is made, which still ends the wizard.
class TCreateAgentWizard {
public:
  // speech: the process-wide engine (the new agent takes its pitch and speed).
  TCreateAgentWizard(std::shared_ptr<IDataStoreFactory> factory,
                     std::shared_ptr<ISpeechWrapper> speech, TAuthoringPorts ports);
  ~TCreateAgentWizard();
  TCreateAgentWizard(const TCreateAgentWizard&) = delete;
  TCreateAgentWizard& operator=(const TCreateAgentWizard&) = delete;

  TWizardTexts Texts;
  TWizardPage Page() const { return page_; }
  TWizardFocus Focus() const;
  bool BackEnabled() const { return page_ != TWizardPage::Owner; }
  // "&Next >", or "Create" on the last page.
  std::string NextCaption() const;
  const std::vector<std::string>& Characters() const { return characters_; }
  int CharacterIndex() const { return characterIndex_; }
  void SelectCharacter(int index);
  const std::vector<std::string>& SpeechModes() const { return modeNames_; }
  int SpeechModeIndex() const { return modeIndex_; }
  void SelectSpeechMode(int index);
  const TEngineList& Engines() const { return engines_; }
  void SelectEngine(int index) { engines_.Select(index); }

  enum class TNextResult { Stayed, Moved, Created };
  // Next on the first two pages, Create on the last.
  TNextResult Next();
  void Back();
  // The file name (without folder) of the brain made; empty until Create succeeded.
  const std::string& GetNewAgentId() const { return newAgentId_; }

  void BrowseAppearance();
  void BrowseBrainFile();
  void AddEngine() { engines_.Add(*ports_.Dialogs); }
  void EditEngine() { engines_.Edit(*ports_.Dialogs); }
  void DeleteEngine() { engines_.Delete(*ports_.Dialogs); }

private:
  bool CheckAgentName();
  bool CheckBrainFile(const char* missingText);
  // False when the brain-file field names no file: the brain is made without an import.
  bool Create();

  std::shared_ptr<IDataStoreFactory> factory_;
  std::shared_ptr<ISpeechWrapper> speech_;
  TAuthoringPorts ports_;
  TWizardPage page_ = TWizardPage::Owner;
  std::vector<std::string> characters_;
  int characterIndex_ = -1;
  std::shared_ptr<ISpeechModeCollection> modes_;
  std::vector<std::string> modeNames_;
  int modeIndex_ = -1;
  TEngineList engines_;
  std::string newAgentId_;
};

#endif  // BRIVOLAN_CORE_AUTHORING_CREATEAGENTWIZARD_H_
