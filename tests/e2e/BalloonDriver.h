#ifndef BRIVOLAN_TESTS_E2E_BALLOONDRIVER_H_
#define BRIVOLAN_TESTS_E2E_BALLOONDRIVER_H_

#include <string>
#include <vector>

#include "e2e/AgentProcess.h"

// The character and its balloons driven as another process can: mouse and key messages
// posted to the character, the balloon's controls found by class and caption, their texts
// read with WM_GETTEXT. Every wait polls and gives up after ms.

// Titles of the balloons a question and its teaching pass through.
inline constexpr char kAskTitle[] = "Have a Question?";
inline constexpr char kFoundTitle[] = "I've found the Answer!";
inline constexpr char kNotFoundTitle[] = "Oops... don't know the Answer.";
inline constexpr char kTeachTitle[] = "I'm ready to learn";
inline constexpr char kTaughtTitle[] = "Thanks! I got it!";

// The process's character window when it is visible, else null.
HWND VisibleCharacter(const TAgentProcess& agent);
// The character window's top-left corner on the screen.
POINT CharacterPosition(HWND character);
// Drags the character by (dx, dy) as the left button would: press, moves past the drag
// threshold, release. True once the window stands at its new place.
bool DragCharacter(HWND character, int dx, int dy, DWORD ms);

// The process's visible balloon whose title (its first text) is title, or any visible
// balloon when title is empty.
HWND FindBalloon(const TAgentProcess& agent, const std::string& title = "");
HWND WaitBalloon(const TAgentProcess& agent, const std::string& title, DWORD ms);
// Every visible balloon of the process.
std::vector<HWND> Balloons(const TAgentProcess& agent);
// The balloon's labels top to bottom (its title first).
std::vector<std::string> BalloonTexts(HWND balloon);
std::string BalloonTitle(HWND balloon);
// The text of the balloon's answer view (the answer's HTML shown as rich text); empty
// when it has none.
std::string BalloonAnswerText(HWND balloon);
// The balloon's answer view (its rich-edit control), or null.
HWND BalloonAnswerView(HWND balloon);
// Puts text into the balloon's index-th text box (memo or edit, top to bottom).
bool SetBalloonEdit(HWND balloon, const std::string& text, int index = 0);
std::string BalloonEditText(HWND balloon, int index = 0);
// Types text the way a keyboard of another alphabet does into the balloon's ANSI text
// box: as Unicode, which the box keeps in the code page (letters it lacks become "?").
bool SetBalloonEditWide(HWND balloon, const std::wstring& text, int index = 0);
// Presses the balloon's button with this caption ("&Ask", "&OK", ...); false without one.
bool PressBalloonButton(HWND balloon, const std::string& caption);

// Clicks the balloon's link (a text that acts on a click, as a found question of a list)
// with this caption; false without one.
bool ClickBalloonLink(HWND balloon, const std::string& caption);

// Opens the character's right-click menu and returns its window, or null.
HWND OpenCharacterMenu(const TAgentProcess& agent, DWORD ms);
// Closes the process's open menu, as Escape does; true once it is gone.
bool CloseMenu(const TAgentProcess& agent, DWORD ms);

// How the ask balloon is opened: the character's double click, or the default item
// "Ask Question" of its right-click menu.
enum class TAskFrom { DoubleClick, Menu };
// Opens the ask balloon and returns it, or null when it did not come.
HWND OpenAskBalloon(const TAgentProcess& agent, TAskFrom from, DWORD ms);
// Asks question through a new ask balloon and returns the balloon that answers it (found,
// not found, ...), or null.
HWND AskQuestion(const TAgentProcess& agent, const std::string& question, DWORD ms,
                 TAskFrom from = TAskFrom::DoubleClick);
// Teaches answer for question through the balloons: ask, "&Teach" in the not-found balloon,
// the answer typed into the teaching balloon, "&OK". Returns the thanks balloon, or null.
HWND TeachAnswer(const TAgentProcess& agent, const std::string& question, const std::string& answer,
                 DWORD ms);

#endif  // BRIVOLAN_TESTS_E2E_BALLOONDRIVER_H_
