#ifndef BRIVOLAN_WIN_SETUP_FORMUNINSTALL_H_
#define BRIVOLAN_WIN_SETUP_FORMUNINSTALL_H_

#include <functional>

#include "core/setup/UninstallFlow.h"
#include "win/ui/Buttons.h"
#include "win/ui/Window.h"

// The uninstall window: an empty page above a row of two buttons, over TUninstallFlow.
class TFormUninstall : public TWindow {
public:
  enum : int { kUninstall = 201, kCancel };
  static constexpr int kClientWidth = 500;
  static constexpr int kClientHeight = 322;
  static constexpr int kButtonsPanelHeight = 40;

  explicit TFormUninstall(TUninstallFlow& flow);
  ~TFormUninstall() override;

  void CreateForm();
  // The program ends (the default terminates the application's loop).
  std::function<void()> OnEnd;

private:
  void OnCreate() override;
  void OnClose() override;
  void OnDestroy() override;
  void OnPaint(HDC dc, const PAINTSTRUCT& ps) override;
  bool HasPaint() const override { return true; }
  bool OnPreviewKey(const MSG& msg) override;
  void Uninstall();

  TUninstallFlow& flow_;
  bool ending_ = false;
  bool busy_ = false;
  TButton uninstall_, cancel_;
};

#endif  // BRIVOLAN_WIN_SETUP_FORMUNINSTALL_H_
