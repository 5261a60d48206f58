#ifndef BRIVOLAN_WIN_UI_MESSAGEBOXES_H_
#define BRIVOLAN_WIN_UI_MESSAGEBOXES_H_

#include <string>
#include <vector>

#include "win/base/Win.h"

// The program's three kinds of message box, each captioned by its kind: error (OK) for
// refusals and failures, information (OK) for success, confirmation (Yes, No) before a
// deletion, choice (Yes, No, Cancel) between two ways on.
enum class TMessageKind { Error, Information, Confirmation, Choice };

// "Error", "Information", "Confirm" (also for a choice).
const char* MessageKindCaption(TMessageKind kind);

// Shows the box, owned by owner (the active window when null); paths in the text show with
// every letter (PathInText). Captions, when given,
// rename the buttons left to right (OK; or Yes, No). Returns IDOK, IDYES, IDNO or IDCANCEL.
// A choice box is forced to the foreground when it comes up.
int ShowMessageBox(TMessageKind kind, const std::string& text, HWND owner = nullptr,
                   const std::vector<std::string>& buttonCaptions = {});

void ErrorBox(const std::string& text, HWND owner = nullptr);
void InformationBox(const std::string& text, HWND owner = nullptr);
// True for Yes.
bool ConfirmationBox(const std::string& text, HWND owner = nullptr,
                     const std::vector<std::string>& buttonCaptions = {});

#endif  // BRIVOLAN_WIN_UI_MESSAGEBOXES_H_
