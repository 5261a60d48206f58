#ifndef BRIVOLAN_WIN_SETUP_FORMUNINSTALL_H_
#define BRIVOLAN_WIN_SETUP_FORMUNINSTALL_H_

#include <functional>

#include "core/setup/UninstallFlow.h"
#include "win/ui/Buttons.h"
#include "win/ui/Form.h"

// The uninstall window: an empty page above a row of two buttons, over TUninstallFlow.
class TFormUninstall : public TForm {
public:
  enum : int { kUninstall = 201, kCancel };
  static constexpr int kClientWidth = 500;
  static constexpr int kClientHeight = 322;
  static constexpr int kButtonsPanelHeight = 40;

  // onEnd runs when the window is done (the program then ends).
  TFormUninstall(TUninstallFlow& flow, std::function<void()> onEnd);
  ~TFormUninstall() override;

  // Creates the window, centred, and shows it.
  void Open();
  // The program ends (the default terminates the application's loop).
  std::function<void()> OnEnd;

private:
  void OnClose() override;
  void OnDestroy() override;
  void OnPaint(HDC dc, const PAINTSTRUCT& ps) override;
  bool HasPaint() const override { return true; }
  void Uninstall();

  TUninstallFlow& flow_;
  bool ending_ = false;
  bool busy_ = false;
  TButton uninstall_, cancel_;
};

#endif  // BRIVOLAN_WIN_SETUP_FORMUNINSTALL_H_
