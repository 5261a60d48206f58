/*
 * Turns a state class into its type name for error texts, with one case per enumerator.
 */
#include "core/conversation/StateClass.h"

std::string StateClassName(TStateClass cls) {
  switch (cls) {
    case TStateClass::AskQuestionDlg:
      return "TAskQuestionDlg";
    case TStateClass::ApostropheDecectedDlg:
      return "TApostropheDecectedDlg";
    case TStateClass::ErrorDlg:
      return "TErrorDlg";
    case TStateClass::TeachDoneDlg:
      return "TTeachDoneDlg";
    case TStateClass::NotLearnedDlg:
      return "TNotLearnedDlg";
    case TStateClass::RemoveConfirmationDlg:
      return "TRemoveConfirmationDlg";
    case TStateClass::AnswerNotFoundDlg:
      return "TAnswerNotFoundDlg";
    case TStateClass::ChoiceWSEDlg:
      return "TChoiceWSEDlg";
    case TStateClass::LinkFileEditDlg:
      return "TLinkFileEditDlg";
    case TStateClass::LinkFileViewDlg:
      return "TLinkFileViewDlg";
    case TStateClass::AnswerInputDlg:
      return "TAnswerInputDlg";
    case TStateClass::AnswerEditDlg:
      return "TAnswerEditDlg";
    case TStateClass::InvalidTagDlg:
      return "TInvalidTagDlg";
    case TStateClass::AnswerDlg:
      return "TAnswerDlg";
    case TStateClass::AnswerListDlg:
      return "TAnswerListDlg";
    case TStateClass::SelectedAnswerDlg:
      return "TSelectedAnswerDlg";
    case TStateClass::FindAnswerAct:
      return "TFindAnswerAct";
    case TStateClass::SaveAnswerAct:
      return "TSaveAnswerAct";
    case TStateClass::RemoveAnswerAct:
      return "TRemoveAnswerAct";
    case TStateClass::StartWSEAct:
      return "TStartWSEAct";
  }
  // Reached only by a value outside the named enumerators, such as an integer cast into
  // TStateClass; such a value gets the base name rather than an exception.
  return "TBaseState";
}
