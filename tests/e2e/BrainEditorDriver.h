#ifndef BRIVOLAN_TESTS_E2E_BRAINEDITORDRIVER_H_
#define BRIVOLAN_TESTS_E2E_BRAINEDITORDRIVER_H_

#include <string>

#include "e2e/AgentProcess.h"

// The agent's direct brain editor, opened from the tray menu ("Edit Brain") and driven by
// its commands and text boxes as another process can.
class TBrainEditorDriver {
public:
  // Opens the editor of the running agent; Window() is null when it did not appear.
  explicit TBrainEditorDriver(const TAgentProcess& agent);
  ~TBrainEditorDriver();  // closes the editor

  HWND Window() const { return form_; }
  // Adds the pair through the edit panel and applies it; false when the editor did not
  // show the new answer afterwards.
  bool Teach(const std::string& question, const std::string& answer);
  // The answer shown beside the selected question (the first one when it opens).
  std::string ShownAnswer() const;

private:
  HWND form_ = nullptr;
};

#endif  // BRIVOLAN_TESTS_E2E_BRAINEDITORDRIVER_H_
