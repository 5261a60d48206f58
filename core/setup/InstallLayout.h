#ifndef BRIVOLAN_CORE_SETUP_INSTALLLAYOUT_H_
#define BRIVOLAN_CORE_SETUP_INSTALLLAYOUT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "core/setup/SetupPorts.h"

inline constexpr char kUninstallKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Brivolan";
inline constexpr char kInstallRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kIEMenuExtKey[] = "Software\\Microsoft\\Internet Explorer\\MenuExt\\";

// One shortcut the installer makes: LinkName in the special folder Folder (a CSIDL),
// below SubFolder (empty for none), pointing at Target in the installation folder.
struct TLayoutShortcut {
  int Folder = 0;
  std::string SubFolder;
  std::string LinkName;
  std::string Target;
  std::string Arguments;
};

// What an installation puts outside its own folder. The installer makes exactly these;
// the uninstaller removes these and nothing else outside the folder.
struct TInstallLayout {
  std::vector<TLayoutShortcut> Shortcuts;
  // The start-with-Windows value under HKEY_CURRENT_USER's Run key.
  std::string RunValueName;
  // The browser context-menu entry, a key below kIEMenuExtKey of HKEY_CURRENT_USER.
  std::string MenuText;
  // The bridge's class registration, below either root.
  std::string ServerClassKey;
  // The programs in the installation folder that the Run value and the uninstall
  // entry's UninstallString start.
  std::string RunTarget = "Agent.exe";
  std::string UninstallTarget = "Uninstall.exe";
};

// The setup window's installation of Brivolan.
const TInstallLayout& StandardInstallLayout();

// Decides which journal lines name the installation's own things. The journal is a
// file anyone may have edited, so every path and key in it is checked against the
// installation folder and the layout. Paths must be full; the answer is the expanded
// path to act on (so what was checked is what gets removed), empty when not ours.
class TInstallFootprint {
public:
  TInstallFootprint(const TSetupPorts& ports, const std::string& appDir, TInstallLayout layout);

  std::string OwnFile(const std::string& fileName);
  std::string OwnFolder(const std::string& folder);
  bool OwnKey(uint32_t root, const std::string& key) const;
  bool OwnValue(uint32_t root, const std::string& key, const std::string& name) const;
  // A key the installer makes when missing only to hold its own: a parent of an own key
  // or of the Run value. Such a key goes only when it is empty.
  bool OwnContainerKey(uint32_t root, const std::string& key) const;
  // The Run value or the uninstall entry names a program outside this installation (a
  // later installation elsewhere took it over); written with or without quotes around
  // the path, a value naming this installation's program is its own.
  bool TakenOver(uint32_t root, const std::string& key, const std::string& name);
  // commandLine starts the program file (a full path): the path alone or in double
  // quotes, then the end or a blank; paths are compared expanded and without case.
  bool StartsProgram(const std::string& commandLine, const std::string& file);

private:
  struct TShortcutPlace {
    std::string Base;  // the special folder, expanded, with its "\"
    std::string Dir;   // where the link goes, expanded, with its "\"
    std::string File;
  };
  const std::vector<TShortcutPlace>& Places();
  std::string Expand(const std::string& path);

  TSetupPorts ports_;
  std::string appDir_;
  TInstallLayout layout_;
  std::vector<TShortcutPlace> places_;
  bool placesKnown_ = false;
};

#endif  // BRIVOLAN_CORE_SETUP_INSTALLLAYOUT_H_
