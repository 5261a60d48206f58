#ifndef BRIVOLAN_CORE_CONVERSATION_FILEPICKER_H_
#define BRIVOLAN_CORE_CONVERSATION_FILEPICKER_H_

#include <functional>
#include <string>
#include <vector>

// The system's file-open dialog as the attached-files editor opens it: several files at
// once, folder and files must exist, sharing violations not reported, nothing added to
// the recent documents. Fills the full paths in the dialog's order; false when the user
// cancels. Without an installed dialog (natively) nothing is ever chosen.
using TFilePicker = std::function<bool(std::vector<std::string>& paths)>;
bool PickFilesToAttach(std::vector<std::string>& paths);
TFilePicker SetFilePicker(TFilePicker picker);

#endif  // BRIVOLAN_CORE_CONVERSATION_FILEPICKER_H_
