/*
 * Keeps the brain editor's state and applies it. results_ holds the listed rows, question_ and
 * answer_ hold the panel's texts, and mode_ with editing_ says whether the panel is open and for
 * what. Every command first asks Has, which calls the rights source afresh. Apply runs through
 * ApplyChanges into AddPair, Rename or UpdateAnswer, and each of these writes to the store first
 * and touches results_ only after the store call returns. The two box-text helpers convert line
 * breaks for the edit controls.
 */
#include "core/editor/DirectEdit.h"

#include <utility>

#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/editor/IDirectEditPrompts.h"
#include "core/profile/AgentPermissions.h"
#include "core/store/IDataStore.h"
#include "core/store/SearchResult.h"

const char* const kQuestionAndAnswerRequired = "Question and Answer required";
const char* const kQuestionAlreadyExists = "This question does already exist in the database";
const char* const kQuestionWithoutWords =
    "The question holds no word the agent could find it by. Please type a question with at "
    "least one word.";
const char* const kDeleteSelectedQuestion = "Delete selected Question?";

// Example: "a\rb\r\nc\nd" becomes "a\r\nb\r\nc\r\nd", because a lone CR and a lone LF each turn
// into CR LF and an existing CR LF is copied once.
std::string BoxText(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // Skips the LF of a CR LF pair so it is not emitted as a second break.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

// Example: shown "x\ny" fills the box as "x\r\ny", so if the box still holds that, the original
// "x\ny" is returned.
std::string TextFromBox(const std::string& boxText, const std::string& shown) {
  return boxText == BoxText(shown) ? shown : boxText;
}

namespace {
// These are bit positions in the rights word, and Has tests bit n for the enum value n.
constexpr int kChange = static_cast<int>(TAgentPermission::apChangeKnowledge);
constexpr int kTeach = static_cast<int>(TAgentPermission::apTeachAgent);
constexpr int kPrintAndSave = static_cast<int>(TAgentPermission::apPrintAndSave);
}  // namespace

// results_ starts as an empty result so Count and the row getters work before Open.
TDirectEdit::TDirectEdit(std::shared_ptr<IDataStore> store, TRightsSource rights,
                         IDirectEditPrompts& prompts)
    : store_(std::move(store)),
      rights_(std::move(rights)),
      prompts_(prompts),
      results_(std::make_shared<TSearchResult>()) {}

void TDirectEdit::Open() {
  results_ = store_->Search("");
  SetEditMode(false);
}

int TDirectEdit::Count() const { return results_->Count(); }

std::string TDirectEdit::RowText(int row) const {
  return ValidRow(row) ? results_->Question(row) : std::string();
}

std::string TDirectEdit::RowAnswer(int row) const {
  return ValidRow(row) ? results_->Answer(row) : std::string();
}

bool TDirectEdit::Has(int permission) const {
  // Without a rights source, every right reads as absent.
  const uint16_t bits = rights_ ? rights_() : 0;
  return (bits >> permission) & 1u;
}

TDirectEditCommands TDirectEdit::Commands() const {
  TDirectEditCommands c;
  const bool change = Has(kChange);
  c.ViewPanel = !editing_;
  c.EditPanel = editing_;
  c.Find = !editing_;
  c.Edit = !editing_ && change;
  // Starting an addition needs both rights, so it is offered only with both.
  c.AddNew = !editing_ && change && Has(kTeach);
  c.Delete = !editing_ && change;
  c.Apply = editing_ && change;
  c.Cancel = editing_;
  c.Save = c.Print = Has(kPrintAndSave);
  return c;
}

void TDirectEdit::SetEditMode(bool editing) {
  editing_ = editing;
  if (editing) {
    questionChanged_ = answerChanged_ = false;
  } else {
    mode_ = TDirectEditMode::Browsing;
  }
}

bool TDirectEdit::BeginEdit(int selected) {
  if (editing_ || !Has(kChange) || !ValidRow(selected)) return false;
  question_ = results_->Question(selected);
  answer_ = results_->Answer(selected);
  // mode_ is set before SetEditMode(true), which leaves it alone and only clears the change flags.
  mode_ = TDirectEditMode::Editing;
  SetEditMode(true);
  return true;
}

bool TDirectEdit::BeginAdd() {
  if (editing_ || !Has(kChange) || !Has(kTeach)) return false;
  mode_ = TDirectEditMode::Adding;
  question_.clear();
  answer_.clear();
  SetEditMode(true);
  return true;
}

void TDirectEdit::Cancel() { SetEditMode(false); }

bool TDirectEdit::Apply(int selected) {
  // Rights are checked again here because they are read live and may have been withdrawn since the
  // panel opened.
  if (!editing_ || !Has(kChange)) return false;
  if (!ApplyChanges(selected)) return false;
  SetEditMode(false);
  return true;
}

void TDirectEdit::SetQuestionText(const std::string& text) {
  // Setting the same text again is not a change, so refilling a box leaves its flag as it is.
  if (text == question_) return;
  question_ = text;
  questionChanged_ = true;
}

void TDirectEdit::SetAnswerText(const std::string& text) {
  if (text == answer_) return;
  answer_ = text;
  answerChanged_ = true;
}

void TDirectEdit::NormalizeMemos() {
  SetQuestionText(Trim(RemoveLineBreaks(question_)));
  SetAnswerText(Trim(answer_));
}

bool TDirectEdit::CheckRequired() {
  if (question_.empty() || answer_.empty()) {
    prompts_.Error(kQuestionAndAnswerRequired);
    return false;
  }
  return true;
}

// A question the brain cannot index is silently not stored, so the new pair is checked
// for before anything else changes.
bool TDirectEdit::StoreNewQuestion(const std::string& url, const std::string& links) {
  // Checked before storing, so an addition never overwrites an existing pair.
  if (store_->QuestionExists(question_)) {
    prompts_.Warning(kQuestionAlreadyExists);
    return false;
  }
  store_->AddAnswer(question_, answer_, url, links);
  // Asking again after the add is how a question the store dropped is detected.
  if (!store_->QuestionExists(question_)) {
    prompts_.Error(kQuestionWithoutWords);
    return false;
  }
  return true;
}

// The new pair goes in before the old one goes out: a refusal or a failure never loses it.
bool TDirectEdit::Rename(int selected) {
  if (!CheckRequired()) return false;
  // The old key is read before the row is overwritten below.
  const std::string old = results_->Question(selected);
  if (!StoreNewQuestion(results_->URL(selected), results_->Links(selected))) return false;
  store_->RemoveQuestion(old);
  // The row keeps its URL and links and only its texts change.
  results_->SetQuestion(selected, question_);
  results_->SetAnswer(selected, answer_);
  return true;
}

// Through the row's own question, which is the stored pair's key.
bool TDirectEdit::UpdateAnswer(int selected) {
  if (!CheckRequired()) return false;
  store_->AddAnswer(results_->Question(selected), answer_, results_->URL(selected),
                    results_->Links(selected));
  results_->SetAnswer(selected, answer_);
  return true;
}

bool TDirectEdit::AddPair() {
  NormalizeMemos();
  if (!CheckRequired()) return false;
  if (!StoreNewQuestion("", "")) return false;
  // The new row is appended at the end, and the list stays unsorted until Sort.
  results_->Add(question_, answer_, "", "");
  return true;
}

bool TDirectEdit::ApplyChanges(int selected) {
  switch (mode_) {
    case TDirectEditMode::Adding:
      return AddPair();
    case TDirectEditMode::Editing:
      if (!ValidRow(selected)) return false;
      // With nothing typed, Apply fails and the panel stays open.
      if (!questionChanged_ && !answerChanged_) return false;
      // Trimming or joining the lines of the question is a change of it: deciding before
      // would store the cleaned text as a second pair beside the old one.
      NormalizeMemos();
      // A changed question wins, and since Rename stores answer_ too, an answer changed along with
      // it is kept.
      return questionChanged_ ? Rename(selected) : UpdateAnswer(selected);
    case TDirectEditMode::Browsing:
      break;
  }
  return false;
}

bool TDirectEdit::Delete(int selected) {
  if (editing_ || !Has(kChange) || !ValidRow(selected)) return false;
  // Nothing is removed when the user declines.
  if (!prompts_.Confirm(kDeleteSelectedQuestion)) return false;
  store_->RemoveQuestion(results_->Question(selected));
  results_->Delete(selected);
  return true;
}

void TDirectEdit::Sort() { results_->Sort(); }

int TDirectEdit::FindNext(int selected, const std::string& text, bool down, bool matchCase) const {
  // Without matchCase, both the needle and each question are lowercased, so the search ignores
  // case.
  const std::string needle = matchCase ? text : AnsiLowerCase(text);
  const int step = down ? 1 : -1;
  const int count = Count();
  // Example: with selected -1 going down, the search starts at row 1; going up it starts at -1, so
  // the loop never runs and -1 is returned.
  for (int i = (selected < 0 ? 0 : selected) + step; i >= 0 && i < count; i += step) {
    const std::string q = results_->Question(i);
    if ((matchCase ? q : AnsiLowerCase(q)).find(needle) != std::string::npos) return i;
  }
  return -1;
}

std::optional<int> TDirectEdit::ReportIndex(bool listFocused, int selected) const {
  if (!Has(kPrintAndSave)) return std::nullopt;
  // A focused list reports every row, signalled by -1, even with no selection.
  if (listFocused) return -1;
  if (ValidRow(selected)) return selected;
  return std::nullopt;
}
