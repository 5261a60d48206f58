#ifndef BRIVOLAN_WIN_AGENT_ABOUTFORM_H_
#define BRIVOLAN_WIN_AGENT_ABOUTFORM_H_

#include <memory>

#include "core/agent/IToolWindows.h"
#include "core/agent/ToolWindowTexts.h"
#include "win/agent/ToolForm.h"

// "About Brivolan": the product's name, version, copyright and home page.
class TAboutForm : public TToolForm {
public:
  // shell opens the home page link.
  static std::shared_ptr<IToolWindow> Open(std::shared_ptr<IShell> shell);
  TAboutForm(const TAboutTexts& texts, std::shared_ptr<IShell> shell);

protected:
  void OnPaint(HDC dc, const PAINTSTRUCT& ps) override;
  bool HasPaint() const override { return true; }

private:
  TFontHandle titleFont_;
};

#endif  // BRIVOLAN_WIN_AGENT_ABOUTFORM_H_
