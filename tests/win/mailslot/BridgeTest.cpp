// bridge.ocx from the program folder: registered by regsvr32, created by its class
// id, called through IDispatch, its message received by a mailslot server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MailslotTestUtil.h"
#include "core/base/CodePage.h"
#include "core/mailslot/MailslotMessage.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/base/Handle.h"
#include "win/mailslot/MailslotServer.h"

#include <objsafe.h>

namespace {

const CLSID kBridgeClass = {
    0xDA958689, 0xC38D, 0x4F02, {0xAB, 0x7C, 0xE2, 0xA5, 0x16, 0xBC, 0x99, 0x3C}};
constexpr char kClassKey[] = "CLSID\\{DA958689-C38D-4F02-AB7C-E2A516BC993C}\\InprocServer32";

// The program folder: BRIVOLAN_DIST, else the build tree's dist\ beside artifacts\.
// Unix paths are reached through Wine's drive Z:.
std::string BridgePath() {
  std::string dir;
  if (const char* d = std::getenv("BRIVOLAN_DIST")) {
    dir = d;
  } else if (const char* a = std::getenv("BRIVOLAN_ARTIFACTS")) {
    dir = a;
    dir = dir.substr(0, dir.find_last_of("/\\") + 1) + "dist";
  }
  return WinePath(dir) + "\\bridge.ocx";
}

DWORD RunRegsvr32(const std::string& args) {
  std::string cmd = "regsvr32.exe /s " + args;
  STARTUPINFOA si = {sizeof si};
  PROCESS_INFORMATION pi = {};
  if (!::CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
    return ~0u;
  TKernelHandle process(pi.hProcess), thread(pi.hThread);
  ::WaitForSingleObject(process.Get(), 60000);
  DWORD code = ~0u;
  ::GetExitCodeProcess(process.Get(), &code);
  return code;
}

std::string RegisteredServer() {
  char buf[1024] = {};
  LONG size = sizeof buf;
  if (::RegQueryValueA(HKEY_CLASSES_ROOT, kClassKey, buf, &size) != ERROR_SUCCESS) return {};
  return buf;
}

HRESULT CallProcessText(IDispatch* d, const wchar_t* text, const wchar_t* url, UINT args = 2) {
  OLECHAR* name = const_cast<OLECHAR*>(L"ProcessText");
  DISPID id = 0;
  HRESULT hr = d->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  VARIANT v[2];
  v[0].vt = VT_BSTR;  // last argument first
  v[0].bstrVal = ::SysAllocString(url);
  v[1].vt = VT_BSTR;
  v[1].bstrVal = ::SysAllocString(text);
  DISPPARAMS p = {v, nullptr, args, 0};
  VARIANT result;
  ::VariantInit(&result);
  UINT argErr = 0;
  hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &p, &result, nullptr, &argErr);
  ::VariantClear(&v[0]);
  ::VariantClear(&v[1]);
  return hr;
}

TEST(Bridge, RegisteredCalledByScriptDispatchAndUnregistered) {
  std::string path = BridgePath();
  ASSERT_NE(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;

  ASSERT_EQ(RunRegsvr32("\"" + path + "\""), 0u);
  EXPECT_EQ(AsciiCompareText(RegisteredServer(), path), 0) << RegisteredServer();

  TMailslotServer server(kBrowserMailslotName);
  std::vector<std::string> got;
  server.OnMessage = [&](const std::string& t) { got.push_back(t); };
  server.Open();
  {
    IDispatch* raw = nullptr;
    ASSERT_EQ(::CoCreateInstance(kBridgeClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                 reinterpret_cast<void**>(&raw)),
              S_OK);
    UINT infos = 9;
    EXPECT_EQ(raw->GetTypeInfoCount(&infos), S_OK);
    EXPECT_EQ(infos, 0u);

    IUnknown* safety = nullptr;
    EXPECT_EQ(raw->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(&safety)), S_OK);
    if (safety) safety->Release();

    EXPECT_EQ(CallProcessText(raw, L"selected text \u00e9", L"http://example.org/page"), S_OK);
    EXPECT_EQ(CallProcessText(raw, L"no address", L""), S_OK);
    EXPECT_EQ(CallProcessText(raw, L"x", L"y", 1), DISP_E_BADPARAMCOUNT);
    OLECHAR* other = const_cast<OLECHAR*>(L"Format");
    DISPID id = 0;
    EXPECT_EQ(raw->GetIDsOfNames(IID_NULL, &other, 1, LOCALE_USER_DEFAULT, &id),
              DISP_E_UNKNOWNNAME);
    raw->Release();
  }
  ASSERT_TRUE(PumpUntil([&] { return got.size() >= 2; }, 5000));
  EXPECT_EQ(got, (std::vector<std::string>{"http://example.org/page\x08selected text \xE9",
                                           "\x08no address"}));
  ::CoFreeUnusedLibraries();

  ASSERT_EQ(RunRegsvr32("/u \"" + path + "\""), 0u);
  EXPECT_EQ(RegisteredServer(), "");
  IDispatch* none = nullptr;
  EXPECT_EQ(::CoCreateInstance(kBridgeClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&none)),
            REGDB_E_CLASSNOTREG);
}

}  // namespace
