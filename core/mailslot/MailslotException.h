#ifndef BRIVOLAN_CORE_MAILSLOT_MAILSLOTEXCEPTION_H_
#define BRIVOLAN_CORE_MAILSLOT_MAILSLOTEXCEPTION_H_

#include "core/base/Exception.h"

// A failed mailslot call; its text is the system error's (LastErrorText).
BRIVOLAN_EXCEPTION(EMailslotException, Exception);

#endif  // BRIVOLAN_CORE_MAILSLOT_MAILSLOTEXCEPTION_H_
