#ifndef BRIVOLAN_CORE_SETUP_ISETUPWINDOWHOST_H_
#define BRIVOLAN_CORE_SETUP_ISETUPWINDOWHOST_H_

#include <string>

#include "core/base/Guid.h"

// What the setup and uninstall windows ask of the desktop beyond the installer's ports:
// their boxes, the per-user programs folder and starting the installed program.
class ISetupWindowHost {
public:
  static constexpr TGUID IID = MakeGUID("{9C0D3E57-2B61-4F7A-8E44-6A1D2F9B0C35}");
  virtual ~ISetupWindowHost() = default;
  virtual void ErrorBox(const std::string& text) = 0;
  // Yes and No; true for Yes.
  virtual bool ConfirmBox(const std::string& text) = 0;
  // A plain message with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // An information box without owner, captioned as given.
  virtual void InformationBox(const std::string& text, const std::string& caption) = 0;
  // The shell's folder for programs installed for the current user only; empty when the
  // system has none.
  virtual std::string UserProgramsFolder() = 0;
  // Opens the file through the shell's default verb, without parameters, shown normally;
  // raises Exception with the system's message when it cannot be started.
  virtual void StartProgram(const std::string& fileName) = 0;
};

#endif  // BRIVOLAN_CORE_SETUP_ISETUPWINDOWHOST_H_
