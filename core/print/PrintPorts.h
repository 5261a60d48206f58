#ifndef BRIVOLAN_CORE_PRINT_PRINTPORTS_H_
#define BRIVOLAN_CORE_PRINT_PRINTPORTS_H_

#include <memory>
#include <string>

#include "core/files/IFileSystem.h"
#include "core/print/IFileDialogs.h"
#include "core/print/IPrinter.h"

// What reports are printed and saved through; the program's root fills it once.
struct TPrintPorts {
  std::shared_ptr<IPrinter> Printer;      // the default printer; null: NewNoPrinter
  std::shared_ptr<IFileDialogs> Dialogs;  // the save dialog; null: NewNoFileDialogs
  std::shared_ptr<IFileSystem> Files;     // the report file's; null: NewDefaultFileSystem
  std::string AppDir;                     // the save dialog proposes AppDir + "report.txt"
};

#endif  // BRIVOLAN_CORE_PRINT_PRINTPORTS_H_
