#ifndef BRIVOLAN_CORE_PRINT_IFILEDIALOGS_H_
#define BRIVOLAN_CORE_PRINT_IFILEDIALOGS_H_

#include <memory>
#include <string>

// The save dialog's options, as the class library names them.
enum TSaveDialogOption : unsigned {
  ofOverwritePrompt = 1u << 0,   // confirm replacing an existing file
  ofCreatePrompt = 1u << 1,      // confirm creating a file that does not exist yet
  ofNoReadOnlyReturn = 1u << 2,  // refuse read-only files
  ofPathMustExist = 1u << 3      // refuse a folder that does not exist
};

struct TSaveDialogRequest {
  std::string Title;
  // "Description|pattern" pairs joined by "|".
  std::string Filter;
  // With its dot, ".txt".
  std::string DefaultExt;
  // The initial file name; the chosen one after a successful Execute (a UTF-8 path).
  std::string FileName;
  unsigned Options = 0;
};

// Asks the user for a file name, owned by the application's window.
class IFileDialogs {
public:
  virtual ~IFileDialogs() = default;
  // False when the user cancelled.
  virtual bool ExecuteSave(TSaveDialogRequest& request) = 0;
};

// No dialog (natively, and wherever none was given): every ExecuteSave raises.
std::shared_ptr<IFileDialogs> NewNoFileDialogs();

#endif  // BRIVOLAN_CORE_PRINT_IFILEDIALOGS_H_
