#ifndef BRIVOLAN_CORE_AUTHORING_AUTHORINGPORTS_H_
#define BRIVOLAN_CORE_AUTHORING_AUTHORINGPORTS_H_

#include <memory>
#include <string>
#include <vector>

#include "core/base/Folders.h"
#include "core/files/IFileTree.h"

// The open-file dialog as the authoring windows ask for it.
struct TOpenFileRequest {
  std::string Title;
  // "Description|pattern" pairs joined by "|".
  std::string Filter;
  // Without the dot ("brn"); empty for none.
  std::string DefaultExt;
  std::string InitialDir;
  // The initial file name; the chosen full path after a confirmed dialog.
  std::string FileName;
  bool MustExist = false;
  // Prompts before accepting a name that does not exist.
  bool CreatePrompt = false;
  bool NoReadOnly = false;
};

// What the properties window and the wizard ask of the user. The Win32 layer shows the
// class library's boxes and the search-engine editor; tests script the answers.
class IAuthoringDialogs {
public:
  virtual ~IAuthoringDialogs() = default;
  virtual void Error(const std::string& text) = 0;
  virtual void Information(const std::string& text) = 0;
  // Yes and No; true for Yes.
  virtual bool Confirm(const std::string& text) = 0;
  // False when the user cancelled.
  virtual bool OpenFile(TOpenFileRequest& request) = 0;
  // The modal search-engine editor with that caption, holding name and url; on OK
  // (true) the two hold what the user typed.
  virtual bool EditSearchEngine(const std::string& caption, std::string& name,
                                std::string& url) = 0;
};

struct TAuthoringPorts {
  std::shared_ptr<IAuthoringDialogs> Dialogs;
  std::shared_ptr<IFileTree> Files;
  TFolders Folders;  // the characters are in DataDir; file choices start in AppDir
};

#endif  // BRIVOLAN_CORE_AUTHORING_AUTHORINGPORTS_H_
