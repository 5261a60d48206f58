#ifndef BRIVOLAN_APPS_UNINSTALL_UNINSTALLPROGRAM_H_
#define BRIVOLAN_APPS_UNINSTALL_UNINSTALLPROGRAM_H_

// Chooses the window by the program's own name and first parameter and runs it; the
// program's exit code. Call after the process-wide services are installed.
int RunUninstallProgram();

#endif  // BRIVOLAN_APPS_UNINSTALL_UNINSTALLPROGRAM_H_
