#ifndef BRIVOLAN_CORE_EDITOR_DIRECTEDIT_H_
#define BRIVOLAN_CORE_EDITOR_DIRECTEDIT_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class IDataStore;
class IDirectEditPrompts;
class ISearchResult;

// The texts the editor shows in its boxes.
extern const char* const kQuestionAndAnswerRequired;  // "Question and Answer required"
extern const char* const
    kQuestionAlreadyExists;  // "This question does already exist in the database"
extern const char* const kQuestionWithoutWords;
extern const char* const kDeleteSelectedQuestion;  // "Delete selected Question?"

enum class TDirectEditMode : uint8_t { Browsing = 0, Editing = 1, Adding = 2 };

// A text as the editor's boxes show it: every line break as CR LF, the only break an edit
// control draws (answers may hold lone line feeds or carriage returns).
std::string BoxText(const std::string& text);
// What a box holding boxText gives back for the text it was filled with: that text
// itself, unchanged, while the box still shows it as BoxText made it; otherwise what the
// box holds. So an answer the user did not edit is stored with its own line breaks.
std::string TextFromBox(const std::string& boxText, const std::string& shown);

// Which parts of the editor are shown and which commands are offered.
struct TDirectEditCommands {
  bool ViewPanel = false;
  bool EditPanel = false;
  bool Find = false;
  bool Edit = false;
  bool AddNew = false;
  bool Delete = false;
  bool Apply = false;
  bool Cancel = false;
  bool Save = false;
  bool Print = false;
};

// The brain editor's logic: the list of every question of one brain, the edit panel's two
// texts, applying them to the brain, deleting, sorting and finding. The window only wires
// its controls to it. Rows are those of Results(); a row index of -1 means none selected.
//
// Every change is written to the brain at once; the list is changed only after the brain
// took the change, so a failure (raised to the caller) leaves the list as it was. The
// rights are read from the source at every use, so a change in the properties window
// applies at once to the commands and at the next switch of mode to the enabled states.
// User-interface thread only.
class TDirectEdit {
public:
  using TRightsSource = std::function<uint16_t()>;

  TDirectEdit(std::shared_ptr<IDataStore> store, TRightsSource rights, IDirectEditPrompts& prompts);
  TDirectEdit(const TDirectEdit&) = delete;
  TDirectEdit& operator=(const TDirectEdit&) = delete;

  // Reads every question of the brain, sorted by question, and starts browsing.
  void Open();

  const ISearchResult& Results() const { return *results_; }
  int Count() const;
  // The question of a row; empty for a row past the end (the list may ask for it).
  std::string RowText(int row) const;
  std::string RowAnswer(int row) const;

  TDirectEditMode Mode() const { return mode_; }
  bool Editing() const { return editing_; }
  // The panels and enabled commands for the current mode and rights.
  TDirectEditCommands Commands() const;
  // Switches between the list and the edit panel. Opening the panel clears both change
  // flags; closing it returns to browsing.
  void SetEditMode(bool editing);

  // Opens the edit panel on a row; false (nothing changes) without the right to change
  // knowledge or without a row.
  bool BeginEdit(int selected);
  // Opens the empty edit panel for a new pair; needs the rights to change and to teach.
  bool BeginAdd();
  // Drops the typed texts and returns to browsing.
  void Cancel();
  // Apply: stores the panel's texts and returns to browsing; false keeps the panel open
  // with its texts (a box told why, or nothing was changed).
  bool Apply(int selected);

  const std::string& QuestionText() const { return question_; }
  const std::string& AnswerText() const { return answer_; }
  // The boxes' texts as typed; a text that differs counts as a change of its box.
  void SetQuestionText(const std::string& text);
  void SetAnswerText(const std::string& text);
  bool QuestionChanged() const { return questionChanged_; }
  bool AnswerChanged() const { return answerChanged_; }

  // The question on one line (each line break a blank) and both texts trimmed.
  void NormalizeMemos();
  // Stores the panel's texts for the mode; true when the brain and the list took them.
  // Refused with a box: an empty question or answer, a new question that is already
  // stored, a question with no word the brain can index (nothing is stored then).
  bool ApplyChanges(int selected);

  // Asks, then removes the row's pair from the brain and the list; true when removed.
  bool Delete(int selected);
  // Sorts the list by question, ignoring case.
  void Sort();
  // The next row after (down) or before the selected one (row 0 when none) whose question
  // holds text; -1 when there is none before the end. Never wraps, never tests the
  // selected row itself.
  int FindNext(int selected, const std::string& text, bool down, bool matchCase) const;
  // The rows Save and Print report: -1 (all) when the list has the focus, else the selected
  // row; nothing without a selection or without the right to print and save.
  std::optional<int> ReportIndex(bool listFocused, int selected) const;

private:
  bool Has(int permission) const;
  bool ValidRow(int row) const { return row >= 0 && row < Count(); }
  bool CheckRequired();
  bool StoreNewQuestion(const std::string& url, const std::string& links);
  bool Rename(int selected);
  bool UpdateAnswer(int selected);
  bool AddPair();

  std::shared_ptr<IDataStore> store_;
  TRightsSource rights_;
  IDirectEditPrompts& prompts_;
  std::shared_ptr<ISearchResult> results_;
  TDirectEditMode mode_ = TDirectEditMode::Browsing;
  bool editing_ = false;
  std::string question_;
  std::string answer_;
  bool questionChanged_ = false;
  bool answerChanged_ = false;
};

#endif  // BRIVOLAN_CORE_EDITOR_DIRECTEDIT_H_
