/*
 * Fixed captions, labels, buttons and prompts of the setup and uninstall windows, as plain
 * constants with no placeholders. An & in a label marks the keyboard accelerator letter of a
 * Windows control.
 */
#ifndef BRIVOLAN_CORE_SETUP_SETUPWINDOWTEXTS_H_
#define BRIVOLAN_CORE_SETUP_SETUPWINDOWTEXTS_H_

// The setup and uninstall windows' fixed texts.
namespace setup_window_text {
inline constexpr char kSetupCaption[] = "Brivolan Installer ";
inline constexpr char kAgreeLabel[] = "Software License Agreement";
inline constexpr char kAgree[] = "I accept the terms in the license agreement";
inline constexpr char kTargetFolder[] = "&Target folder:";
inline constexpr char kChangeFolder[] = "&Change Folder";
inline constexpr char kInstall[] = "Install";
inline constexpr char kCancel[] = "Cancel";
inline constexpr char kInstalled[] = "Brivolan installed sucessfuly.";
inline constexpr char kRunAfter[] = "&Run Brivolan after exiting setup";
inline constexpr char kFinish[] = "Finish";
// The \n splits this text into two lines; the other multi-part texts here are single lines joined
// by the compiler.
inline constexpr char kIENeeded[] =
    "Brivolan required Internet Explorer version 4.\nPlease install it and try again after.";
inline constexpr char kAgentRunningSetup[] =
    "Setup find Brivolan running application. Terminate installation process?";
inline constexpr char kTerminateSetup[] = "Terminate installation process?";
inline constexpr char kSelectFolder[] = "Select folder for Brivolan installation";
inline constexpr char kFolderNotFull[] =
    "Please enter the full path of the folder to install Brivolan into, such as "
    "C:\\Programs\\Brivolan.";

// The uninstall window's texts start here; TUninstallFlow uses kAgentRunningUninstall,
// kUninstalled and kTerminateUninstall.
inline constexpr char kUninstallCaption[] = "Brivolan Uninstaller";
inline constexpr char kUninstall[] = "Uninstall";
inline constexpr char kAgentRunningUninstall[] =
    "Uninstaller find started Brivolan application. Plase close it and tray again.";
inline constexpr char kUninstalled[] = "Brivolan uninstallation complete.";
inline constexpr char kTerminateUninstall[] = "Terminate uninstallation process?";
}  // namespace setup_window_text

#endif  // BRIVOLAN_CORE_SETUP_SETUPWINDOWTEXTS_H_
