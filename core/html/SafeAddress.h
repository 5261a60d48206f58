#ifndef BRIVOLAN_CORE_HTML_SAFEADDRESS_H_
#define BRIVOLAN_CORE_HTML_SAFEADDRESS_H_

#include <string_view>

// True when ADDRESS may be handed to the shell from answer content: a web address
// (http://, https://, ftp:// with a host) or a mail address (mailto: with a recipient),
// and nothing the shell would read as a file, a program or a script.
bool IsWebOrMailAddress(std::string_view address);

#endif  // BRIVOLAN_CORE_HTML_SAFEADDRESS_H_
