// bridge.ocx from the program folder: registered by regsvr32 for this user, created by
// its class id, called through IDispatch as the page's script calls it, its message
// received by a mailslot server; and the pages it serves: only the installed
// context-menu page beside it, told by the browser's site.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MailslotTestUtil.h"
#include "core/base/CodePage.h"
#include "core/mailslot/MailslotMessage.h"
#include "tests/winsupport/BrowserPage.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/base/ComPtr.h"
#include "win/base/Handle.h"
#include "win/base/WideText.h"
#include "win/mailslot/MailslotServer.h"

#include <objsafe.h>
#include <ocidl.h>

namespace {

// The class id the test asks COM for once the bridge is unregistered; kClassKey and RemoveClass
// spell the same id in its registry text form.
const CLSID kBridgeClass = {
    0xDA958689, 0xC38D, 0x4F02, {0xAB, 0x7C, 0xE2, 0xA5, 0x16, 0xBC, 0x99, 0x3C}};
constexpr char kClassKey[] = "CLSID\\{DA958689-C38D-4F02-AB7C-E2A516BC993C}\\InprocServer32";
constexpr char kClassesKey[] = "Software\\Classes\\";

// The program folder: BRIVOLAN_DIST, else the build tree's dist\ beside artifacts\.
// Unix paths are reached through Wine's drive Z:.
std::string ProgramFolder() {
  std::string dir;
  // BRIVOLAN_DIST wins when both are set; with neither, dir stays empty and WinePath is given "".
  if (const char* d = std::getenv("BRIVOLAN_DIST")) {
    dir = d;
  } else if (const char* a = std::getenv("BRIVOLAN_ARTIFACTS")) {
    dir = a;
    // The artifacts folder's parent plus dist: "C:\build\artifacts" has its last backslash at
    // index 8, substr keeps "C:\build\", giving "C:\build\dist"; a value with no separator makes
    // npos + 1 wrap to 0 and gives just "dist".
    dir = dir.substr(0, dir.find_last_of("/\\") + 1) + "dist";
  }
  return WinePath(dir);
}

// ASCII-only upper casing: only bytes a to z change, so other bytes, such as the parts of UTF-8
// letters, stay as they are; used to spell paths and addresses in other letter case.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
std::wstring Upper(std::wstring s) {
  for (wchar_t& c : s)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return s;
}

// Neither path is checked here; the tests check that the files exist with GetFileAttributesA
// before using them.
std::string BridgePath() { return ProgramFolder() + "\\bridge.ocx"; }
std::string ShippedPage() { return ProgramFolder() + "\\data\\script.htm"; }

// Runs regsvr32 with /s, so no message box waits for a click, and returns its exit code; ~0u means
// it could not be started.
DWORD RunRegsvr32(const std::string& args) {
  std::string cmd = "regsvr32.exe /s " + args;
  STARTUPINFOA si = {sizeof si};
  PROCESS_INFORMATION pi = {};
  // cmd.data() is passed because CreateProcessA takes the command line in a writable buffer.
  if (!::CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
    return ~0u;
  TKernelHandle process(pi.hProcess), thread(pi.hThread);
  ::WaitForSingleObject(process.Get(), 60000);
  DWORD code = ~0u;
  ::GetExitCodeProcess(process.Get(), &code);
  return code;
}

// The server file of the class as COM finds it, or below one root's classes.
std::string RegisteredServer(HKEY root = HKEY_CLASSES_ROOT) {
  std::string key = root == HKEY_CLASSES_ROOT ? kClassKey : std::string(kClassesKey) + kClassKey;
  char buf[1024] = {};
  DWORD size = sizeof buf;
  // Any failure gives "": no key, no value, a value that is not REG_SZ or one too long for buf, so
  // "" stands for not registered.
  if (::RegGetValueA(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buf, &size) !=
      ERROR_SUCCESS)
    return {};
  return buf;
}

// Creates the missing keys and sets the default value; the size counts the terminating zero.
void WriteServer(HKEY root, const std::string& path) {
  std::string key = std::string(kClassesKey) + kClassKey;
  ASSERT_EQ(::RegSetKeyValueA(root, key.c_str(), nullptr, REG_SZ, path.c_str(),
                              static_cast<DWORD>(path.size() + 1)),
            ERROR_SUCCESS);
}

// Deletes the whole class key below the root's Software\Classes; its result is not checked, so a
// key that is not there is no error.
void RemoveClass(HKEY root) {
  ::RegDeleteTreeA(root, "Software\\Classes\\CLSID\\{DA958689-C38D-4F02-AB7C-E2A516BC993C}");
}

// Gives the object a fake site of the page at url, which it hands back.
void PutOnPage(IUnknown* object, const std::wstring& url, TSiteRoute route) {
  ASSERT_TRUE(PlaceOnPage(object, url, route));
  TComPtr<IObjectWithSite> withSite;
  // The object must hand back a site through GetSite, which shows that SetSite kept it.
  ASSERT_EQ(object->QueryInterface(IID_IObjectWithSite, withSite.PutVoid()), S_OK);
  TComPtr<IUnknown> back;
  EXPECT_EQ(withSite->GetSite(IID_IUnknown, back.PutVoid()), S_OK);
  EXPECT_NE(back.Get(), nullptr);
}

// What the browser learns from the safety interface before it lets a script call.
struct TSafety {
  // Supported stays 0 and Enable stays E_UNEXPECTED when the object has no IObjectSafety.
  DWORD Supported = 0;
  HRESULT Enable = E_UNEXPECTED;
};
TSafety AskSafety(IUnknown* object) {
  TComPtr<IObjectSafety> safety;
  TSafety r;
  if (FAILED(object->QueryInterface(IID_IObjectSafety, safety.PutVoid()))) return r;
  DWORD enabled = 0;
  // The question is about IDispatch, the interface the script calls through; the result of this
  // call is not checked.
  safety->GetInterfaceSafetyOptions(IID_IDispatch, &r.Supported, &enabled);
  // Mask and value are both the untrusted-caller flag, so only that option is asked to be turned
  // on.
  r.Enable = safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                               INTERFACESAFE_FOR_UNTRUSTED_CALLER);
  return r;
}

TEST(Bridge, RegisteredForThisUserCalledByScriptDispatchAndUnregistered) {
  std::string path = BridgePath();
  ASSERT_NE(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
  // Clears a machine-wide entry left by an earlier run, so that the later check for nothing
  // machine-wide tests only this registration.
  RemoveClass(HKEY_LOCAL_MACHINE);

  ASSERT_EQ(RunRegsvr32("\"" + path + "\""), 0u);
  const std::string registered = RegisteredServer(HKEY_CURRENT_USER);
  EXPECT_EQ(AsciiCompareText(registered, path), 0)
      << "a per-user installation registers in the user's own classes: " << registered;
  EXPECT_EQ(RegisteredServer(HKEY_LOCAL_MACHINE), "") << "nothing machine-wide";

  // The mailslot must exist before the bridge sends, or its writes find no slot and the texts are
  // lost.
  TMailslotServer server(kBrowserMailslotName);
  std::vector<std::string> got;
  server.OnMessage = [&](const std::string& t) { got.push_back(t); };
  server.Open();
  {
    // Windows finds the user's classes through HKEY_CLASSES_ROOT; Wine 8 does not merge
    // them in, so the object comes from the file the registration names, as COM takes it.
    TBridgeFile server(registered);
    // This server is the bridge file, shadowing the mailslot server; the block ends its life
    // before CoFreeUnusedLibraries.
    TComPtr<IDispatch> bridge = server.New();
    ASSERT_TRUE(bridge) << registered;
    // Preset to 9 so that a call that writes nothing fails the check for 0.
    UINT infos = 9;
    EXPECT_EQ(bridge->GetTypeInfoCount(&infos), S_OK);
    EXPECT_EQ(infos, 0u);
    ASSERT_NO_FATAL_FAILURE(
        PutOnPage(bridge.Get(), FileAddress(ShippedPage()), TSiteRoute::Container));

    EXPECT_EQ(CallProcessText(bridge.Get(), L"selected text \u00e9", L"http://example.org/page"),
              S_OK);
    EXPECT_EQ(CallProcessText(bridge.Get(), L"no address", L""), S_OK);
    // Called with a wrong argument count, the call is refused and sends nothing, which the
    // expectation of just two messages checks.
    EXPECT_EQ(CallProcessText(bridge.Get(), L"x", L"y", 1), DISP_E_BADPARAMCOUNT);
    // Any name other than the script's method is unknown.
    OLECHAR* other = const_cast<OLECHAR*>(L"Format");
    DISPID id = 0;
    EXPECT_EQ(bridge->GetIDsOfNames(IID_NULL, &other, 1, LOCALE_USER_DEFAULT, &id),
              DISP_E_UNKNOWNNAME);
  }
  // Texts are delivered through this thread's message loop, so the loop is pumped for up to 5 s.
  ASSERT_TRUE(PumpUntil([&] { return got.size() >= 2; }, 5000));
  // Each message is the address, byte \x08, then the text; an empty address leaves the separator
  // first, and the wide é arrives as the single byte \xE9.
  EXPECT_EQ(got, (std::vector<std::string>{"http://example.org/page\x08selected text \xE9",
                                           "\x08no address"}));
  ::CoFreeUnusedLibraries();

  ASSERT_EQ(RunRegsvr32("/u \"" + path + "\""), 0u);
  EXPECT_EQ(RegisteredServer(HKEY_CURRENT_USER), "");
  // The default root, HKEY_CLASSES_ROOT, is where COM looks.
  EXPECT_EQ(RegisteredServer(), "");
  IDispatch* none = nullptr;
  EXPECT_EQ(::CoCreateInstance(kBridgeClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&none)),
            REGDB_E_CLASSNOTREG);
}

// Each case leaves a registration at Root naming Server; unregistering this file must remove only
// entries that name it in any letter case and leave other installations' entries.
TEST(Bridge, UnregisteringRemovesRegistrationsOfThisFileOnly) {
  const std::string path = BridgePath();
  const std::string another = "C:\\Other\\Brivolan\\bridge.ocx";
  struct TCase {
    HKEY Root;  // where a registration was there before (an earlier version's: the machine)
    std::string Server;
    bool Stays;
  } cases[] = {
      {HKEY_LOCAL_MACHINE, path, false},
      {HKEY_LOCAL_MACHINE, Upper(path), false},
      {HKEY_LOCAL_MACHINE, another, true},
      {HKEY_CURRENT_USER, another, true},  // another installation of this user's took it over
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Server);
    // A machine entry is written before registering, so registering meets it; a user entry is
    // written after, replacing the one registering made.
    if (c.Root == HKEY_LOCAL_MACHINE) {
      ASSERT_NO_FATAL_FAILURE(WriteServer(HKEY_LOCAL_MACHINE, c.Server));
      ASSERT_EQ(RunRegsvr32("\"" + path + "\""), 0u);
    } else {
      ASSERT_EQ(RunRegsvr32("\"" + path + "\""), 0u);
      ASSERT_NO_FATAL_FAILURE(WriteServer(HKEY_CURRENT_USER, c.Server));
    }
    ASSERT_EQ(RunRegsvr32("/u \"" + path + "\""), 0u);
    EXPECT_EQ(RegisteredServer(c.Root), c.Stays ? c.Server : "");
    if (c.Root == HKEY_LOCAL_MACHINE) {
      // Registering also made a user entry, and unregistering removes it.
      EXPECT_EQ(RegisteredServer(HKEY_CURRENT_USER), "");
    }
    // Both roots are cleared so the next case starts with no registration.
    RemoveClass(HKEY_LOCAL_MACHINE);
    RemoveClass(HKEY_CURRENT_USER);
  }
}

// The bridge's class object straight from the file, without registration.
class BridgePages : public ::testing::Test {
protected:
  // EXPECT rather than ASSERT because the method returns a value; callers assert on the result.
  TComPtr<IDispatch> NewBridge() {
    TComPtr<IDispatch> d = server_.New();
    EXPECT_TRUE(d) << BridgePath();
    return d;
  }
  TBridgeFile server_{BridgePath()};
};

TEST_F(BridgePages, OnlyTheInstalledContextMenuPageMakesItSend) {
  const std::string page = ShippedPage();
  ASSERT_NE(::GetFileAttributesA(page.c_str()), INVALID_FILE_ATTRIBUTES) << page;
  // The folder keeps its trailing backslash: "...\data\script.htm" gives "...\data\".
  const std::string folder = page.substr(0, page.size() - std::string("script.htm").size());
  std::wstring backslashed = L"file://" + Utf8ToWide(page);
  // Served pages are the shipped file under any spelling that names it. Among those refused, the
  // look-alike folder drops the folder's last backslash and adds "s\script.htm", giving
  // "...\datas\script.htm", and the share case swaps the address's first eight characters for a
  // host name.
  struct TCase {
    const char* What;
    std::wstring Url;
    TSiteRoute Route;
    bool Served;
  } cases[] = {
      {"the shipped page, by its document", FileAddress(page), TSiteRoute::Container, true},
      {"the shipped page, by its window", FileAddress(page), TSiteRoute::Window, true},
      {"the shipped page, the older address form", backslashed, TSiteRoute::Container, true},
      {"the shipped page in other letter case", Upper(FileAddress(page)), TSiteRoute::Container,
       true},
      {"the shipped page through its own folder", FileAddress(folder + "..\\data\\script.htm"),
       TSiteRoute::Container, true},
      {"a web page", L"http://example.org/page.htm", TSiteRoute::Container, false},
      {"a web page naming the file", L"http://example.org/?" + FileAddress(page),
       TSiteRoute::Window, false},
      {"another page of the folder", FileAddress(folder + "other.htm"), TSiteRoute::Container,
       false},
      {"a look-alike name", FileAddress(page + ".htm"), TSiteRoute::Container, false},
      {"a look-alike folder", FileAddress(folder.substr(0, folder.size() - 1) + "s\\script.htm"),
       TSiteRoute::Container, false},
      {"out of the file again", FileAddress(page + "\\..\\..\\other.htm"), TSiteRoute::Container,
       false},
      {"a share's file of that path", L"file://example.org/" + FileAddress(page).substr(8),
       TSiteRoute::Container, false},
      {"the page with a query", FileAddress(page) + L"?x=1", TSiteRoute::Container, false},
      {"the page with a fragment", FileAddress(page) + L"#top", TSiteRoute::Window, false},
      {"a site that tells no page", FileAddress(page), TSiteRoute::Nothing, false},
  };
  TMailslotServer server(kBrowserMailslotName);
  std::vector<std::string> got;
  server.OnMessage = [&](const std::string& t) { got.push_back(t); };
  server.Open();
  std::vector<std::string> served;
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // A fresh bridge for each case, so no site from an earlier case carries over.
    TComPtr<IDispatch> bridge = NewBridge();
    ASSERT_TRUE(bridge);
    ASSERT_NO_FATAL_FAILURE(PutOnPage(bridge.Get(), c.Url, c.Route));
    TSafety safety = AskSafety(bridge.Get());
    // A served page reports both untrusted flags and accepts enabling them; any other page reports
    // no flags and refuses with E_FAIL.
    EXPECT_EQ(
        safety.Supported,
        c.Served ? INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA : 0u);
    EXPECT_EQ(safety.Enable, c.Served ? S_OK : E_FAIL);
    // A numbered text for each case, so got shows which calls sent.
    const std::string text = "text " + std::to_string(++n);
    EXPECT_EQ(CallProcessText(bridge.Get(), Utf8ToWide(text).c_str(), L"http://page"),
              c.Served ? S_OK : E_ACCESSDENIED);
    // Only served calls are expected, in case order.
    if (c.Served) served.push_back("http://page\x08" + text);
  }
  // Without a site, and after the browser took its site away.
  {
    TComPtr<IDispatch> bridge = NewBridge();
    EXPECT_EQ(AskSafety(bridge.Get()).Enable, E_FAIL);
    EXPECT_EQ(CallProcessText(bridge.Get(), L"no site", L""), E_ACCESSDENIED);
    ASSERT_NO_FATAL_FAILURE(PutOnPage(bridge.Get(), FileAddress(page), TSiteRoute::Container));
    TComPtr<IObjectWithSite> withSite;
    ASSERT_EQ(bridge->QueryInterface(IID_IObjectWithSite, withSite.PutVoid()), S_OK);
    // Clearing the site takes it away: GetSite then fails, and calls are refused although the page
    // was served before.
    EXPECT_EQ(withSite->SetSite(nullptr), S_OK);
    TComPtr<IUnknown> none;
    EXPECT_EQ(withSite->GetSite(IID_IUnknown, none.PutVoid()), E_FAIL);
    EXPECT_EQ(CallProcessText(bridge.Get(), L"site gone", L""), E_ACCESSDENIED);
  }
  ASSERT_TRUE(PumpUntil([&] { return got.size() >= served.size(); }, 5000));
  // The extra 300 ms lets any text that a refused call wrongly sent arrive before the comparison.
  PumpUntil([] { return false; }, 300);  // nothing else on its way
  EXPECT_EQ(got, served);
}

}  // namespace
