/*
 * Opens the running agent's brain editor by posting the "Edit Brain" command to its tray icon
 * window and waits for the visible editor form. Reads the answer view's text, and closes the form
 * when the driver ends.
 */
#include "e2e/BrainEditorDriver.h"

#include "core/tray/AgentMenu.h"
#include "win/editor/DirectEditForm.h"
#include "win/tray/AgentTrayIcon.h"

namespace {
constexpr DWORD kWait = 15000;
}  // namespace

TBrainEditorDriver::TBrainEditorDriver(const TAgentProcess& agent) {
  ::PostMessageA(agent.FindWindowOf(kTrayIconWindowClass), WM_COMMAND, cmEditBrain, 0);
  WaitFor(
      [&] {
        return (form_ = agent.FindWindowOf("TDirectEditForm")) != nullptr &&
               ::IsWindowVisible(form_);
      },
      kWait);
  // A form found but hidden when the wait ends counts as not opened.
  if (form_ && !::IsWindowVisible(form_)) form_ = nullptr;
}

TBrainEditorDriver::~TBrainEditorDriver() {
  if (!form_ || !::IsWindow(form_)) return;
  ::PostMessageA(form_, WM_CLOSE, 0, 0);
  // Closing is posted, then waited for, so the next scenario step does not find the old editor.
  WaitFor([&] { return !::IsWindow(form_); }, kWait);
}

std::string TBrainEditorDriver::ShownAnswer() const {
  return form_ ? ControlText(::GetDlgItem(form_, idAnswerView)) : std::string();
}
