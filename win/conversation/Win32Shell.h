#ifndef BRIVOLAN_WIN_CONVERSATION_WIN32SHELL_H_
#define BRIVOLAN_WIN_CONVERSATION_WIN32SHELL_H_

#include "core/conversation/IShell.h"

// ShellExecute with no owner window; empty parameters and folder are passed as none.
class TWin32Shell : public IShell {
public:
  intptr_t Execute(const std::string& verb, const std::string& file, const std::string& parameters,
                   const std::string& directory, int showCmd) override;
};

#endif  // BRIVOLAN_WIN_CONVERSATION_WIN32SHELL_H_
