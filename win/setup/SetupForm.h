#ifndef BRIVOLAN_WIN_SETUP_SETUPFORM_H_
#define BRIVOLAN_WIN_SETUP_SETUPFORM_H_

#include <functional>
#include <string>

#include "core/setup/ISetupConfirm.h"
#include "core/setup/ISetupProgress.h"
#include "core/setup/SetupFlow.h"
#include "win/base/Handle.h"
#include "win/ui/Bars.h"
#include "win/ui/Buttons.h"
#include "win/ui/Edit.h"
#include "win/ui/Form.h"
#include "win/ui/Label.h"

// The setup window: the licence page, the target folder, the progress of the
// installation and the done page, over TSetupFlow. Its controls are children of the
// window itself; the two pages are shown and hidden as a whole.
class TSetupForm : public TForm {
public:
  // Control ids, for tests and drivers that find the controls.
  enum : int {
    kAgreeLabel = 101,
    kAgreeMemo,
    kAgreeCheck,
    kFolderLabel,
    kFolderEdit,
    kChangeFolder,
    kProgress,
    kInstall,
    kCancel,
    kDoneLabel,
    kRunCheck,
    kFinish,
  };
  static constexpr int kClientWidth = 497;
  static constexpr int kClientHeight = 305;

  // onEnd runs when the window is done (the program then ends).
  TSetupForm(TSetupFlow& flow, std::string licence, std::function<void()> onEnd);
  ~TSetupForm() override;

  // Creates the window, centred, and shows it; caption as the flow gives it.
  void Open(const std::string& caption);
  // The program ends (the default terminates the application's loop).
  std::function<void()> OnEnd;

private:
  void CreateControls();
  void OnClose() override;
  void OnDestroy() override;

  void ShowPage();
  void Accept();
  void ChangeFolder();
  void Install();
  void Finish();

  // The installer's progress on the form's bar.
  class TBarProgress : public ISetupProgress {
  public:
    explicit TBarProgress(TSetupForm& form) : form_(form) {}
    void SetRange(int min, int max) override;
    void SetPosition(int position) override;
    void Show() override;

  private:
    TSetupForm& form_;
  };

  TSetupFlow& flow_;
  std::string licence_;
  bool ending_ = false;
  bool busy_ = false;
  TLabel agreeLabel_, folderLabel_, doneLabel_;
  TEdit agreeMemo_, folderEdit_;
  TCheckBox agreeCheck_, runCheck_;
  TButton changeFolder_, install_, cancel_, finish_;
  TProgressBar progress_;
  TFontHandle heading_;
  TBarProgress barProgress_{*this};
};

#endif  // BRIVOLAN_WIN_SETUP_SETUPFORM_H_
