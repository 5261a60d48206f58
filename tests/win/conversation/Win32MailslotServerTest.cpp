/*
 * Checks the Win32 mailslot server made through the conversation ports: text a client writes to
 * the slot reaches the server's callback once the message loop runs, and the slot name stays taken
 * only while its server exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/conversation/IMailslotServer.h"
#include "win/conversation/Win32ConversationPorts.h"

namespace {

bool WriteMailslot(const std::string& name, const std::string& text) {
  // OPEN_EXISTING makes the write fail when no server has created the slot.
  HANDLE h = ::CreateFileA(("\\\\.\\mailslot\\" + name).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = ::WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(h);
  // True only when the call succeeded and every byte went out.
  return ok && written == text.size();
}

TEST(Win32MailslotServer, TheTeachingBalloonsServerDeliversOnTheMessageLoop) {
  const TConversationPorts ports = MakeWin32ConversationPorts(nullptr);
  const std::string name = "brivolan_conversation_test";
  auto server = ports.NewMailslotServer(name);
  std::vector<std::string> texts;
  // The callback's bool argument is ignored here.
  server->SetOnMessage([&texts](const std::string& t, bool) { texts.push_back(t); });
  server->Open();
  ASSERT_TRUE(WriteMailslot(name, "http://page.example/\x08selected"));
  const DWORD until = ::GetTickCount() + 3000;
  // Delivery happens on the message loop, so messages are pumped every 10 ms for up to 3 seconds
  // until the text arrives.
  while (texts.empty() && ::GetTickCount() < until) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    ::Sleep(10);
  }
  EXPECT_EQ(texts, std::vector<std::string>{"http://page.example/\x08selected"});
  auto second = ports.NewMailslotServer(name);
  EXPECT_ANY_THROW(second->Open()) << "the name is taken while the first server lives";
  // Destroying the first server frees the name, so a third server can open it.
  server.reset();
  auto third = ports.NewMailslotServer(name);
  EXPECT_NO_THROW(third->Open()) << "the name is free again";
}

}  // namespace
