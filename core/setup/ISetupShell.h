#ifndef BRIVOLAN_CORE_SETUP_ISETUPSHELL_H_
#define BRIVOLAN_CORE_SETUP_ISETUPSHELL_H_

#include <string>

#include "core/base/Guid.h"

// Shell special folders by CSIDL.
inline constexpr int kCsidlPrograms = 0x02;
inline constexpr int kCsidlDesktopDirectory = 0x10;
// The folder picker's option to return only file-system folders.
inline constexpr unsigned kBifReturnOnlyFsDirs = 1;

struct TShellLink {
  std::string Target;
  std::string Arguments;
  std::string WorkingDir;
};

// The shell and the bits of the system the installer asks about. Paths are UTF-8.
class ISetupShell {
public:
  static constexpr TGUID IID = MakeGUID("{55A348E4-536B-4846-9316-94FAA56C3E51}");
  virtual ~ISetupShell() = default;
  // The path of a special folder; empty when the shell has none.
  virtual std::string SpecialFolderPath(int csidl) = 0;
  // Saves a shortcut file; raises Exception when the shell cannot save it.
  virtual void SaveLink(const TShellLink& link, const std::string& linkFile) = 0;
  // The chosen folder's path, or empty when the user cancels; the title is code-page text.
  virtual std::string BrowseForFolder(const std::string& title, unsigned flags) = 0;
  virtual std::string ExpandEnvironment(const std::string& s) = 0;
  virtual bool IsWindowsNT() = 0;
  // The local date and time in the system's short date and long time format, in UTF-8
  // as the journal holds it.
  virtual std::string NowText() = 0;
};

#endif  // BRIVOLAN_CORE_SETUP_ISETUPSHELL_H_
