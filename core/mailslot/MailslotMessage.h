#ifndef BRIVOLAN_CORE_MAILSLOT_MAILSLOTMESSAGE_H_
#define BRIVOLAN_CORE_MAILSLOT_MAILSLOTMESSAGE_H_

#include <cstdint>
#include <string>
#include <string_view>

// What every local mailslot name starts with.
inline constexpr char kMailslotPrefix[] = "\\\\.\\mailslot\\";
// The name the teaching balloons open and the browser bridge writes to.
inline constexpr char kBrowserMailslotName[] = "brivolan";
// Separates the page address from the text in a browser message.
inline constexpr char kBrowserTextSeparator = '\x08';

// A browser message taken apart: the page address and the selected text.
struct TBrowserText {
  std::string Address;
  std::string Text;
  friend bool operator==(const TBrowserText&, const TBrowserText&) = default;
};

// The text of a mailslot message as read: it ends at the first NUL (a sender's
// terminating zero is not part of it).
std::string MailslotMessageText(std::string_view bytes);

// Splits at the first character 8: the address before it, the text after it
// (further characters 8 belong to the text). Without one, all of it is text.
TBrowserText SplitBrowserText(std::string_view message);

// The message the browser bridge writes: address, character 8, text.
std::string MakeBrowserMessage(std::string_view address, std::string_view text);

// "ErrorCode: %d(0x%x) ErrorMessage: %s" with the code in decimal and in
// upper-case hexadecimal, and the system's message text for it as it stands.
std::string FormatErrorText(uint32_t code, std::string_view systemMessage);

#endif  // BRIVOLAN_CORE_MAILSLOT_MAILSLOTMESSAGE_H_
