#ifndef BRIVOLAN_CORE_SETUP_PROGRAMMODE_H_
#define BRIVOLAN_CORE_SETUP_PROGRAMMODE_H_

#include <string>
#include <string_view>

// The uninstall program's two faces.
enum class TProgramMode { Setup, Uninstall };

// The uninstall window when the program's own file is named "uninstall.exe" (any case)
// or its first parameter is exactly "-uninstall"; otherwise the setup window.
TProgramMode ChooseProgramMode(std::string_view ownFileName, std::string_view firstParameter);

#endif  // BRIVOLAN_CORE_SETUP_PROGRAMMODE_H_
