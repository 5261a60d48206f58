#ifndef BRIVOLAN_WIN_DISTRIBUTE_DISTRIBUTEFORM_H_
#define BRIVOLAN_WIN_DISTRIBUTE_DISTRIBUTEFORM_H_

#include <array>
#include <memory>
#include <string>

#include "core/agent/IToolWindows.h"
#include "core/distribute/Distribution.h"
#include "core/files/IFileTree.h"
#include "core/print/IFileDialogs.h"
#include "win/ui/Buttons.h"
#include "win/ui/Form.h"

// The distribution window over TDistribution: one check box per right in a group box,
// OK and Cancel. Modeless, owned by the application's window; its opener keeps it (as an
// IToolWindow) and it closes by OK, Cancel or its close box.
class TDistributeForm : public TForm, public IToolWindow, private IDistributeBoxes {
public:
  enum : int { kGroup = 301, kFirstRow = 310, kOk = 320, kCancel };
  static constexpr int kClientWidth = 337;
  static constexpr int kClientHeight = 223;

  // Files and dialogs must outlive the window. appDir: the program folder with its "\".
  TDistributeForm(IFileTree& files, IFileDialogs& dialogs, const TToolWindowContext& context,
                  std::string appDir);
  ~TDistributeForm() override;

  // Creates the window, centred on the screen, and shows it.
  void Open();

  TToolWindowKind Kind() const override { return TToolWindowKind::Distribute; }
  bool IsOpen() const override { return Handle() != nullptr; }
  void Close() override;
  bool BringToFront() override;
  void HideOwner() override;
  void ShowAnimationPage() override {}

private:
  void OnClose() override;
  void Ok();

  void ErrorBox(const std::string& text) override;
  void InformationBox(const std::string& text) override;
  void SetBusy(bool busy) override;

  TDistribution distribution_;
  TGroupBox group_;
  std::array<TCheckBox, kPermissionCount> rows_;
  TButton ok_, cancel_;
  HCURSOR restore_ = nullptr;
};

// Opens the distribution window for the agent of the context (its brain and profile),
// writing through files and asking through dialogs, which it keeps while it is open, the
// setup file proposed in appDir (the program folder); the composition root's factory
// calls it.
std::shared_ptr<IToolWindow> OpenDistributeForm(const TToolWindowContext& context,
                                                std::shared_ptr<IFileTree> files,
                                                std::shared_ptr<IFileDialogs> dialogs,
                                                const std::string& appDir);

#endif  // BRIVOLAN_WIN_DISTRIBUTE_DISTRIBUTEFORM_H_
