#ifndef BRIVOLAN_WIN_HELP_HTMLHELPVIEWER_H_
#define BRIVOLAN_WIN_HELP_HTMLHELPVIEWER_H_

#include <functional>
#include <string>

#include "win/base/Win.h"

inline constexpr char kHtmlHelpMissingText[] =
    "Unable to view HTML help (*.chm). Update windows help system.";
inline constexpr char kHtmlHelpMissingCaption[] = "Warning!";

// The system's HTML Help library, loaded by its full path in the system folder so that a
// file of the same name beside the program or in the current folder never loads.
// A missing library (or one without "HtmlHelpW") is reported through warn once, and help
// requests then show nothing. On success ShowHelp's contents request goes to HTML Help.
class THtmlHelpViewer {
public:
  using TWarn = std::function<void(const std::string& text, const std::string& caption)>;
  // Null warn: the warning message box.
  static bool Initialize(TWarn warn = nullptr);
  // The window HTML Help windows are owned by (the application's).
  static void SetOwner(HWND owner);
  // Closes every HTML Help window of the program.
  static void Finalize();
  // The loaded library, or null.
  static HMODULE Library();
  // HTML Help's table of contents of the file; false without the library.
  static bool ShowTableOfContents(const std::string& helpFile);
};

// The system folder + "\hhctrl.ocx".
std::string SystemHtmlHelpPath();

#endif  // BRIVOLAN_WIN_HELP_HTMLHELPVIEWER_H_
