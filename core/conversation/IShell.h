#ifndef BRIVOLAN_CORE_CONVERSATION_ISHELL_H_
#define BRIVOLAN_CORE_CONVERSATION_ISHELL_H_

#include <cstdint>
#include <string>

// The shell's "open a document or address" call, as the conversation uses it.
class IShell {
public:
  virtual ~IShell() = default;
  // ShellExecute with no owner window; the result is the system's (32 or less: failed).
  virtual intptr_t Execute(const std::string& verb, const std::string& file,
                           const std::string& parameters, const std::string& directory,
                           int showCmd) = 0;
};

// Show modes handed to IShell::Execute.
inline constexpr int kShowNormal = 1;
inline constexpr int kShowDefault = 10;

// True for the addresses a brain may make the conversation open: http, https and ftp.
bool IsWebAddress(const std::string& address);

#endif  // BRIVOLAN_CORE_CONVERSATION_ISHELL_H_
