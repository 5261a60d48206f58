// DllRegisterServer / DllUnregisterServer: the class id's key with the module as its
// apartment-threaded in-process server, in the user's own classes: installations are
// per user.
#include <string>

#include "apps/bridge/BridgeModule.h"
#include "apps/bridge/BridgeObject.h"
#include "win/base/Handle.h"

#include <olectl.h>

namespace {

constexpr wchar_t kClassKey[] = L"CLSID\\{DA958689-C38D-4F02-AB7C-E2A516BC993C}";
constexpr wchar_t kDescription[] = L"Brivolan browser bridge";
constexpr wchar_t kClasses[] = L"Software\\Classes";

LONG SetText(HKEY key, const wchar_t* name, const std::wstring& value) {
  return ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

LONG WriteClass(HKEY classes, const std::wstring& path) {
  HKEY raw = nullptr;
  LONG rc = ::RegCreateKeyExW(classes, kClassKey, 0, nullptr, 0, KEY_WRITE, nullptr, &raw, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  TRegKey key(raw);
  if ((rc = SetText(key.Get(), nullptr, kDescription)) != ERROR_SUCCESS) return rc;
  HKEY rawServer = nullptr;
  rc = ::RegCreateKeyExW(key.Get(), L"InprocServer32", 0, nullptr, 0, KEY_WRITE, nullptr,
                         &rawServer, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  TRegKey server(rawServer);
  if ((rc = SetText(server.Get(), nullptr, path)) != ERROR_SUCCESS) return rc;
  return SetText(server.Get(), L"ThreadingModel", L"Apartment");
}

// The server file the class key below root's classes names; empty when there is none.
std::wstring RegisteredServer(HKEY root) {
  std::wstring key = std::wstring(kClasses) + L"\\" + kClassKey + L"\\InprocServer32";
  wchar_t path[MAX_PATH * 4] = {};
  DWORD size = sizeof path;
  if (::RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, path, &size) !=
      ERROR_SUCCESS)
    return {};
  return path;
}

LONG RemoveClass(HKEY root) {
  HKEY raw = nullptr;
  LONG rc = ::RegOpenKeyExW(root, kClasses, 0, KEY_ALL_ACCESS, &raw);
  if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (rc != ERROR_SUCCESS) return rc;
  TRegKey classes(raw);
  rc = ::RegDeleteTreeW(classes.Get(), kClassKey);
  return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

HRESULT RegisterServer() {
  std::wstring path = BridgeModulePath();
  if (path.empty()) return SELFREG_E_CLASS;
  HKEY raw = nullptr;
  LONG rc = ::RegCreateKeyExW(HKEY_CURRENT_USER, kClasses, 0, nullptr, 0, KEY_WRITE, nullptr, &raw,
                              nullptr);
  if (rc == ERROR_SUCCESS) {
    TRegKey user(raw);
    rc = WriteClass(user.Get(), path);
  }
  return rc == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

// Removes the class below root's classes when it names this file: a registration of
// another installation's bridge stays.
LONG RemoveOwnClass(HKEY root) {
  std::wstring server = RegisteredServer(root);
  if (server.empty() || !SamePath(server, BridgeModulePath())) return ERROR_SUCCESS;
  return RemoveClass(root);
}

HRESULT UnregisterServer() {
  LONG user = RemoveOwnClass(HKEY_CURRENT_USER);
  // Earlier versions registered machine-wide when they could.
  LONG machine = RemoveOwnClass(HKEY_LOCAL_MACHINE);
  // A registration this user may not remove is no failure of the user's part.
  if (machine == ERROR_ACCESS_DENIED) machine = ERROR_SUCCESS;
  return user == ERROR_SUCCESS && machine == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

}  // namespace

// No exception may cross into regsvr32 or the installer.
extern "C" STDAPI DllRegisterServer() {
  try {
    return RegisterServer();
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

extern "C" STDAPI DllUnregisterServer() {
  try {
    return UnregisterServer();
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}
