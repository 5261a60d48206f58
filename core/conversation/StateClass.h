#ifndef BRIVOLAN_CORE_CONVERSATION_STATECLASS_H_
#define BRIVOLAN_CORE_CONVERSATION_STATECLASS_H_

#include <string>

// The classes of conversation states. Every one is a direct descendant of the balloon
// dialog base or the action base, so the class is the kind of state.
enum class TStateClass {
  AskQuestionDlg,
  ApostropheDecectedDlg,
  ErrorDlg,
  TeachDoneDlg,
  NotLearnedDlg,
  RemoveConfirmationDlg,
  AnswerNotFoundDlg,
  ChoiceWSEDlg,
  LinkFileEditDlg,
  LinkFileViewDlg,
  AnswerInputDlg,
  AnswerEditDlg,
  InvalidTagDlg,
  AnswerDlg,
  AnswerListDlg,
  SelectedAnswerDlg,
  FindAnswerAct,
  SaveAnswerAct,
  RemoveAnswerAct,
  StartWSEAct,
};

// The class name as the error texts show it ("TErrorDlg").
std::string StateClassName(TStateClass cls);

#endif  // BRIVOLAN_CORE_CONVERSATION_STATECLASS_H_
