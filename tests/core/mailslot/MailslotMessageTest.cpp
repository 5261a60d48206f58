/*
 * Tests the helpers for mailslot messages sent by the browser bridge. A message is an address and
 * a selected text joined by byte 8. The text read from a mailslot buffer ends at its first NUL
 * byte. Error texts show a code in both decimal and hex.
 */
#include <gtest/gtest.h>

#include "core/mailslot/MailslotMessage.h"

namespace {

// Only the first byte 8 splits the message, and later ones stay in the text. Without any 8, the
// whole message is text and the address is empty. Bytes above 127 pass unchanged.
TEST(MailslotMessage, SplitsAtTheFirstCharacter8) {
  struct Case {
    std::string message, address, text;
  } cases[] = {
      {"http://a.example/p\x08selected text", "http://a.example/p", "selected text"},
      {"only text", "", "only text"},
      {"\x08text after a leading 8", "", "text after a leading 8"},
      {"addr\x08one\x08two", "addr", "one\x08two"},
      {"addr\x08", "addr", ""},
      {"\x08", "", ""},
      {"", "", ""},
      {"\xE9t\xE9\x08\xFC\xFF", "\xE9t\xE9", "\xFC\xFF"},  // code-page bytes pass as they are
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitBrowserText(c.message), (TBrowserText{c.address, c.text})) << c.message;
  }
}

TEST(MailslotMessage, TextEndsAtTheFirstNul) {
  using namespace std::string_literals;
  // The "s" literals keep the embedded NUL inside the std::string, so the cut at it is actually
  // exercised.
  EXPECT_EQ(MailslotMessageText("a\x08"
                                "b\0"s),
            "a\x08"
            "b");
  EXPECT_EQ(MailslotMessageText("ab\0cd"s), "ab");
  EXPECT_EQ(MailslotMessageText("\0"s), "");
  EXPECT_EQ(MailslotMessageText(""), "");
  EXPECT_EQ(MailslotMessageText("plain"), "plain");
}

// MakeBrowserMessage puts one 8 between the parts, so splitting gives them back whenever the
// address holds no 8, even when the text does.
TEST(MailslotMessage, BridgeMessageSplitsBackIntoItsParts) {
  std::string m = MakeBrowserMessage("http://x.example/?q=1", "two\x08parts");
  EXPECT_EQ(m, "http://x.example/?q=1\x08two\x08parts");
  EXPECT_EQ(SplitBrowserText(m), (TBrowserText{"http://x.example/?q=1", "two\x08parts"}));
  EXPECT_EQ(MakeBrowserMessage("", ""), "\x08");
}

TEST(MailslotMessage, ErrorTextShowsTheCodeTwice) {
  EXPECT_EQ(
      FormatErrorText(183, "Cannot create a file when that file already exists.\r\n"),
      "ErrorCode: 183(0xB7) ErrorMessage: Cannot create a file when that file already exists.\r\n");
  EXPECT_EQ(FormatErrorText(0, ""), "ErrorCode: 0(0x0) ErrorMessage: ");
  // The decimal shows the code as a signed 32-bit value, so 0x80070005 prints as -2147024891,
  // while the hex shows the unsigned bits.
  EXPECT_EQ(FormatErrorText(0x80070005u, "x"),
            "ErrorCode: -2147024891(0x80070005) ErrorMessage: x");
}

}  // namespace
