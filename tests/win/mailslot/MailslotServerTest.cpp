/*
 * Tests TMailslotServer, which opens a local mailslot by name, takes each message out of the slot
 * on its reader and hands the text to OnMessage through this thread's message loop, which
 * PumpUntil runs. Each test sets OnMessage, calls Open, writes with WriteMailslot and then pumps
 * until the texts arrive. Texts go into a vector the handler captures by reference. Other tests
 * cover a second Open of a taken name, the error text, destruction with texts still on their way,
 * and handlers that throw or destroy the server.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MailslotTestUtil.h"
#include "core/mailslot/MailslotMessage.h"
#include "win/base/Handle.h"
#include "win/mailslot/MailslotServer.h"

namespace {

using namespace std::string_literals;

// The system's text for code, or "" when FormatMessageA finds none; n is the number of characters
// it wrote into the buffer it allocated.
std::string SystemText(DWORD code) {
  TLocalMem<char*> buf;
  DWORD n = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(buf.Put()), 0, nullptr);
  return n ? std::string(buf.Get(), n) : std::string();
}

TEST(MailslotServer, MessagesWrittenQuicklyArriveInOrderOneCallEach) {
  TMailslotServer server(TestSlotName("order"));
  std::vector<std::string> got;
  server.OnMessage = [&](const std::string& t) { got.push_back(t); };
  EXPECT_TRUE(server.IsClosed());
  server.Open();
  EXPECT_FALSE(server.IsClosed());
  const std::string big(60000, 'x');
  const std::vector<std::string> sent = {
      "http://a.example/p\x08one",
      "two",
      "three\x08with\x08eights",
      "",                       // an empty message delivers an empty text
      "terminated\0"s,          // a sender's terminating zero is not text
      "\xE9\xFC\x01\x7F\xFF"s,  // any bytes
      big,
  };
  // All messages are written before any pumping, so they wait in the slot and must still arrive in
  // write order.
  for (const auto& m : sent) ASSERT_TRUE(WriteMailslot(server.Name(), m));
  ASSERT_TRUE(PumpUntil([&] { return got.size() >= sent.size(); }, 5000)) << got.size();
  // Pumping 300 ms more shows up any duplicate or split delivery.
  PumpUntil([] { return false; }, 300);  // nothing more comes
  std::vector<std::string> expected = sent;
  // The fifth message is expected without its trailing zero byte.
  expected[4] = "terminated";
  EXPECT_EQ(got, expected);
}

TEST(MailslotServer, NameIsTheLocalMailslotPrefixPlusTheGivenName) {
  TMailslotServer server("brivolan_name");
  EXPECT_EQ(server.Name(), "\\\\.\\mailslot\\brivolan_name");
}

TEST(MailslotServer, SecondOpenOfTheSameNameFailsWithTheSystemError) {
  std::string name = TestSlotName("twice");
  TMailslotServer first(name);
  first.Open();
  auto second = std::make_unique<TMailslotServer>(name);
  try {
    second->Open();
    FAIL() << "second Open succeeded";
  } catch (const EMailslotException& e) {
    // The full text is the code in decimal, in hex (183 is 0xB7) and the system's own text for it.
    EXPECT_EQ(e.Message(), "ErrorCode: 183(0xB7) ErrorMessage: " + SystemText(183));
    // rfind(..., 0) == 0 tests that the message starts with the prefix and prints what() when it
    // does not.
    EXPECT_EQ(e.Message().rfind("ErrorCode: 183(0xB7) ErrorMessage: ", 0), 0u) << e.what();
  }
  // A failed Open leaves the server closed.
  EXPECT_TRUE(second->IsClosed());
  // Closed, the name is free again.
  first.Close();
  EXPECT_TRUE(first.IsClosed());
  // Once closed, no slot has that name, so a write fails.
  EXPECT_FALSE(WriteMailslot(first.Name(), "lost"));
  second->Open();
  std::vector<std::string> got;
  // OnMessage set after Open still gets the text, since delivery happens in the pump.
  second->OnMessage = [&](const std::string& t) { got.push_back(t); };
  ASSERT_TRUE(WriteMailslot(second->Name(), "after"));
  ASSERT_TRUE(PumpUntil([&] { return !got.empty(); }, 3000));
  EXPECT_EQ(got, std::vector<std::string>{"after"});
}

TEST(MailslotServer, LastErrorTextFormatsTheThreadsLastError) {
  for (DWORD code : {183ul, 2ul, 0ul}) {
    ::SetLastError(code);
    // Code 0 is formatted the same way as real errors.
    EXPECT_EQ(LastErrorText(), FormatErrorText(code, SystemText(code))) << code;
  }
}

TEST(MailslotServer, NothingIsDeliveredAfterDestruction) {
  std::vector<std::string> got;
  std::string name = TestSlotName("gone");
  {
    TMailslotServer server(name);
    server.OnMessage = [&](const std::string& t) { got.push_back(t); };
    server.Open();
    ASSERT_TRUE(WriteMailslot(server.Name(), "on its way"));
    // No message loop runs: the reader has read and posted the text by now.
    ::Sleep(400);
    // The slot is empty although the handler has not run.
    EXPECT_EQ(server.MessageCount(), 0);  // taken out of the slot, not yet delivered
  }
  PumpUntil([] { return false; }, 300);
  // The text posted before destruction is dropped.
  EXPECT_TRUE(got.empty());
  // The slot is gone with its server.
  EXPECT_FALSE(WriteMailslot(std::string(kMailslotPrefix) + name, "nobody listens"));
}

TEST(MailslotServer, HandlerExceptionIsSwallowedAndTheNextTextComes) {
  TMailslotServer server(TestSlotName("throw"));
  std::vector<std::string> got;
  server.OnMessage = [&](const std::string& t) {
    got.push_back(t);
    // The server swallows the throw, and the next text still comes.
    if (t == "bad") throw std::runtime_error("handler fails");
  };
  server.Open();
  ASSERT_TRUE(WriteMailslot(server.Name(), "bad"));
  ASSERT_TRUE(WriteMailslot(server.Name(), "good"));
  ASSERT_TRUE(PumpUntil([&] { return got.size() >= 2; }, 3000));
  EXPECT_EQ(got, (std::vector<std::string>{"bad", "good"}));
}

TEST(MailslotServer, ServerWithoutHandlerOrNeverOpenedGoesQuietly) {
  {
    TMailslotServer unopened(TestSlotName("idle"));
    EXPECT_TRUE(unopened.IsClosed());
    ::Sleep(150);
  }
  {
    TMailslotServer silent(TestSlotName("nohandler"));
    silent.Open();
    ASSERT_TRUE(WriteMailslot(silent.Name(), "to nobody"));
    ::Sleep(300);
    PumpUntil([] { return false; }, 100);
    // With no handler, texts are still taken out of the slot and dropped.
    EXPECT_EQ(silent.MessageCount(), 0);  // read and dropped
  }
}

TEST(MailslotServer, DestroyedFromItsOwnHandler) {
  auto server = std::make_unique<TMailslotServer>(TestSlotName("self"));
  int calls = 0;
  server->OnMessage = [&](const std::string&) {
    ++calls;
    // The handler destroys its server; the second text, already posted, must not be delivered
    // after that.
    server.reset();
  };
  server->Open();
  std::string name = server->Name();
  ASSERT_TRUE(WriteMailslot(name, "first"));
  ASSERT_TRUE(WriteMailslot(name, "second"));
  ::Sleep(400);  // both handed over before the loop runs
  PumpUntil([&] { return !server; }, 3000);
  PumpUntil([] { return false; }, 200);
  // Exactly one handler call: the destroyed server delivers nothing more.
  EXPECT_EQ(calls, 1);
}

}  // namespace
