#ifndef BRIVOLAN_WIN_SETUP_WIN32SETUPWINDOWHOST_H_
#define BRIVOLAN_WIN_SETUP_WIN32SETUPWINDOWHOST_H_

#include <string>

#include "core/setup/ISetupWindowHost.h"
#include "win/base/Win.h"

// The boxes of the toolkit, owned by the setup window; the per-user programs folder of
// the shell; ShellExecute.
class TWin32SetupWindowHost : public ISetupWindowHost {
public:
  void SetOwner(HWND owner) { owner_ = owner; }
  // The program's title, the caption of ShowMessage's box.
  void SetTitle(std::string title) { title_ = std::move(title); }
  void ErrorBox(const std::string& text) override;
  bool ConfirmBox(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void InformationBox(const std::string& text, const std::string& caption) override;
  std::string UserProgramsFolder() override;
  void StartProgram(const std::string& fileName) override;

private:
  HWND owner_ = nullptr;
  std::string title_;
};

#endif  // BRIVOLAN_WIN_SETUP_WIN32SETUPWINDOWHOST_H_
