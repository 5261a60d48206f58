// DllRegisterServer / DllUnregisterServer: the class id's key with the module as its
// apartment-threaded in-process server.
#include <string>

#include "apps/bridge/BridgeObject.h"
#include "win/base/Handle.h"

#include <olectl.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

constexpr wchar_t kClassKey[] = L"CLSID\\{DA958689-C38D-4F02-AB7C-E2A516BC993C}";
constexpr wchar_t kDescription[] = L"Brivolan browser bridge";
constexpr wchar_t kUserClasses[] = L"Software\\Classes";

std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = ::GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path.data(),
                                   static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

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

LONG RemoveClass(HKEY root, const wchar_t* classesPath) {
  HKEY raw = nullptr;
  LONG rc =
      classesPath ? ::RegOpenKeyExW(root, classesPath, 0, KEY_ALL_ACCESS, &raw) : ERROR_SUCCESS;
  if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (rc != ERROR_SUCCESS) return rc;
  TRegKey owned(raw);
  rc = ::RegDeleteTreeW(classesPath ? owned.Get() : root, kClassKey);
  return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

}  // namespace

namespace {
HRESULT RegisterServer() {
  std::wstring path = ModulePath();
  if (path.empty()) return SELFREG_E_CLASS;
  // Machine-wide when allowed, else for this user only (no administrator rights).
  LONG rc = WriteClass(HKEY_CLASSES_ROOT, path);
  if (rc == ERROR_ACCESS_DENIED) {
    HKEY raw = nullptr;
    rc = ::RegCreateKeyExW(HKEY_CURRENT_USER, kUserClasses, 0, nullptr, 0, KEY_WRITE, nullptr, &raw,
                           nullptr);
    if (rc == ERROR_SUCCESS) {
      TRegKey user(raw);
      rc = WriteClass(user.Get(), path);
    }
  }
  return rc == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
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
  LONG user = RemoveClass(HKEY_CURRENT_USER, kUserClasses);
  LONG machine = RemoveClass(HKEY_CLASSES_ROOT, nullptr);
  // A registration this user may not remove is no failure of the user's part.
  if (machine == ERROR_ACCESS_DENIED) machine = ERROR_SUCCESS;
  return user == ERROR_SUCCESS && machine == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}
