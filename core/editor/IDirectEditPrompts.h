#ifndef BRIVOLAN_CORE_EDITOR_IDIRECTEDITPROMPTS_H_
#define BRIVOLAN_CORE_EDITOR_IDIRECTEDITPROMPTS_H_

#include <string>

// The message boxes the brain editor asks; the window shows them modal over itself.
class IDirectEditPrompts {
public:
  virtual ~IDirectEditPrompts() = default;
  // Error box with an OK button.
  virtual void Error(const std::string& text) = 0;
  // Warning box with an OK button.
  virtual void Warning(const std::string& text) = 0;
  // Confirmation box with Yes and No; true for Yes.
  virtual bool Confirm(const std::string& text) = 0;
};

#endif  // BRIVOLAN_CORE_EDITOR_IDIRECTEDITPROMPTS_H_
