#include "e2e/BrainEditorDriver.h"

#include "core/tray/AgentMenu.h"
#include "e2e/AgentWizardDriver.h"
#include "win/editor/DirectEditForm.h"
#include "win/tray/AgentTrayIcon.h"

namespace {
constexpr DWORD kWait = 15000;

std::string EditText(HWND w) {
  char text[4096] = {};
  DWORD_PTR r = 0;
  ::SendMessageTimeoutA(w, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &r);
  return text;
}

void Command(HWND form, int id) {
  DWORD_PTR r = 0;
  ::SendMessageTimeoutA(form, WM_COMMAND, MAKEWPARAM(id, 0), 0, SMTO_ABORTIFHUNG, 5000, &r);
}
}  // namespace

TBrainEditorDriver::TBrainEditorDriver(const TAgentProcess& agent) {
  ::PostMessageA(agent.FindWindowOf(kTrayIconWindowClass), WM_COMMAND, cmEditBrain, 0);
  WaitFor([&] { return (form_ = agent.FindWindowOf("TDirectEditForm")) != nullptr && ::IsWindowVisible(form_); },
          kWait);
  if (form_ && !::IsWindowVisible(form_)) form_ = nullptr;
}

TBrainEditorDriver::~TBrainEditorDriver() {
  if (!form_ || !::IsWindow(form_)) return;
  ::PostMessageA(form_, WM_CLOSE, 0, 0);
  WaitFor([&] { return !::IsWindow(form_); }, kWait);
}

bool TBrainEditorDriver::Teach(const std::string& question, const std::string& answer) {
  if (!form_) return false;
  Command(form_, cmAddQuestion);
  HWND q = ::GetDlgItem(form_, idQuestionMemo), a = ::GetDlgItem(form_, idAnswerMemo);
  if (!WaitFor([&] { return q && ::IsWindowVisible(q) && ::IsWindowEnabled(q); }, kWait)) return false;
  SetText(q, question);
  SetText(a, answer);
  Command(form_, cmApplyChanges);
  return WaitFor([&] { return ShownAnswer() == answer; }, kWait);
}

std::string TBrainEditorDriver::ShownAnswer() const {
  return form_ ? EditText(::GetDlgItem(form_, idAnswerView)) : std::string();
}
