#ifndef BRIVOLAN_WIN_PRINT_WIN32FILEDIALOGS_H_
#define BRIVOLAN_WIN_PRINT_WIN32FILEDIALOGS_H_

#include "core/print/IFileDialogs.h"

// The common save dialog (GetSaveFileName), owned by the active window.
class TWin32FileDialogs : public IFileDialogs {
public:
  bool ExecuteSave(TSaveDialogRequest& request) override;
};

#endif  // BRIVOLAN_WIN_PRINT_WIN32FILEDIALOGS_H_
