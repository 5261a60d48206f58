// DllRegisterServer / DllUnregisterServer of a test class, under the user's classes.
#include <windows.h>

#include <string>

namespace {
HMODULE g_module = nullptr;
const char kClassKey[] = "Software\\Classes\\CLSID\\{5E1D0C7A-3B54-4C8E-9A61-0B2F7D4E8C13}";
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = instance;
  return TRUE;
}

// The path in UTF-16, as the bridge writes it: its folder may have any letters.
extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(g_module, path, MAX_PATH);
  HKEY key = nullptr;
  std::string sub = std::string(kClassKey) + "\\InprocServer32";
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
    return E_FAIL;
  LONG rc = ::RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                             static_cast<DWORD>((lstrlenW(path) + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
  return rc == ERROR_SUCCESS ? S_OK : E_FAIL;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllUnregisterServer() {
  return ::RegDeleteTreeA(HKEY_CURRENT_USER, kClassKey) == ERROR_SUCCESS ? S_OK : S_FALSE;
}
