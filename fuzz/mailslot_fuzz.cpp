// A mailslot message may come from any local process: any length, any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/mailslot/MailslotMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string message = MailslotMessageText(bytes);
  if (message.find('\0') != std::string::npos || bytes.compare(0, message.size(), message) != 0)
    __builtin_trap();
  TBrowserText parts = SplitBrowserText(message);
  if (parts.Address.find(kBrowserTextSeparator) != std::string::npos) __builtin_trap();
  // Nothing is lost: the parts put back together give the message again.
  bool had8 = message.find(kBrowserTextSeparator) != std::string::npos;
  std::string back = had8 ? MakeBrowserMessage(parts.Address, parts.Text) : parts.Text;
  if (back != message || (!had8 && !parts.Address.empty())) __builtin_trap();
  return 0;
}
