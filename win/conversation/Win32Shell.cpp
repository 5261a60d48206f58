/*
 * Passes a request straight to ShellExecuteA and returns its HINSTANCE as an integer, which
 * ShellExecute makes greater than 32 on success.
 */
#include "win/conversation/Win32Shell.h"

#include "win/base/Win.h"

intptr_t TWin32Shell::Execute(const std::string& verb, const std::string& file,
                              const std::string& parameters, const std::string& directory,
                              int showCmd) {
  HINSTANCE result = ::ShellExecuteA(nullptr, verb.c_str(), file.c_str(),
                                     parameters.empty() ? nullptr : parameters.c_str(),
                                     directory.empty() ? nullptr : directory.c_str(), showCmd);
  return reinterpret_cast<intptr_t>(result);
}
