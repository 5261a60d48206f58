/*
 * Cuts a received mailslot buffer at its first NUL, splits or joins a browser message at the
 * separator character, and formats an error code with the system's message text.
 */
#include "core/mailslot/MailslotMessage.h"

#include <cstdio>

std::string MailslotMessageText(std::string_view bytes) {
  return std::string(bytes.substr(0, bytes.find('\0')));
}

TBrowserText SplitBrowserText(std::string_view message) {
  size_t p = message.find(kBrowserTextSeparator);
  if (p == std::string_view::npos) return {std::string(), std::string(message)};
  return {std::string(message.substr(0, p)), std::string(message.substr(p + 1))};
}

std::string MakeBrowserMessage(std::string_view address, std::string_view text) {
  std::string m;
  m.reserve(address.size() + 1 + text.size());
  m.append(address);
  m.push_back(kBrowserTextSeparator);
  m.append(text);
  return m;
}

std::string FormatErrorText(uint32_t code, std::string_view systemMessage) {
  // The code prints as a signed 32-bit number, the way %d shows it.
  char head[64];
  // The 64-byte buffer fits the fixed words and both numbers; code 0xFFFFFFFF, for example, prints
  // as "-1(0xFFFFFFFF)".
  std::snprintf(head, sizeof head, "ErrorCode: %d(0x%X) ErrorMessage: ", static_cast<int32_t>(code),
                static_cast<unsigned>(code));
  return head + std::string(systemMessage);
}
