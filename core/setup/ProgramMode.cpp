/*
 * Picks setup or uninstall mode from the program's own file name, compared in lower case, and its
 * first parameter.
 */
#include "core/setup/ProgramMode.h"

#include "core/base/CodePage.h"
#include "core/base/Utils.h"

TProgramMode ChooseProgramMode(std::string_view ownFileName, std::string_view firstParameter) {
  if (AnsiLowerCase(ExtractFileName(ownFileName)) == "uninstall.exe" ||
      firstParameter == "-uninstall")
    return TProgramMode::Uninstall;
  return TProgramMode::Setup;
}
