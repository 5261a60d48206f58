#ifndef BRIVOLAN_WIN_SETUP_WIN32SETUPWINDOWHOST_H_
#define BRIVOLAN_WIN_SETUP_WIN32SETUPWINDOWHOST_H_

#include "core/setup/ISetupWindowHost.h"
#include "win/base/Win.h"

// The boxes of the toolkit, owned by the setup window; the per-user programs folder of
// the shell; ShellExecute.
class TWin32SetupWindowHost : public ISetupWindowHost {
public:
  void SetOwner(HWND owner) { owner_ = owner; }
  void ErrorBox(const std::string& text) override;
  bool ConfirmBox(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void InformationBox(const std::string& text, const std::string& caption) override;
  std::string UserProgramsFolder() override;
  void StartProgram(const std::string& fileName) override;

private:
  HWND owner_ = nullptr;
};

#endif  // BRIVOLAN_WIN_SETUP_WIN32SETUPWINDOWHOST_H_
