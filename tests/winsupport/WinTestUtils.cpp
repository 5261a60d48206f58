/*
 * Shared helpers for the Windows tests: running the message loop for a while, keys posted to the
 * focused window, Unix paths turned into Wine paths, the source dictionary written out, the
 * artifacts folder, processes started, and windows saved as BMP files. PumpMessages goes through
 * TApplication's own dispatch, and helpers that post messages call it so that those messages are
 * handled. Paths read from environment variables go through WinePath, because they arrive as Unix
 * paths.
 */
#include "tests/winsupport/WinTestUtils.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/nlp/DictionaryTables.h"
#include "core/nlp/VerbList.h"
#include "win/base/WideText.h"
#include "win/files/Win32FileSystem.h"
#include "win/ui/Application.h"

void PumpMessages(int ms) {
  // The signed difference stays right when the tick count wraps: with end 10 and a current count
  // of 0xFFFFFFF0, it is 26, so the loop keeps going.
  DWORD end = ::GetTickCount() + static_cast<DWORD>(ms);
  do {
    TApplication::Instance().ProcessMessages();
    ::Sleep(5);
  } while (static_cast<int>(end - ::GetTickCount()) > 0);
  // One last pass handles what arrived during the final sleep.
  TApplication::Instance().ProcessMessages();
}

std::string MakeUnicodeFolder(const std::string& parent) {
  std::string dir = parent;
  // A separator is added unless parent is empty or already ends with one.
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  dir += kUnicodeFolderName;
  ::CreateDirectoryW(Utf8ToWide(dir).c_str(), nullptr);
  return dir;
}

void KeyToFocus(UINT msg, WPARAM key) { ::PostMessageA(::GetFocus(), msg, key, 0); }

namespace {
// Shift held for the keys posted while it lives (posted keys carry no state of their own).
struct THeldShift {
  THeldShift() { Set(0x80); }
  ~THeldShift() { Set(0); }
  // The high bit 0x80 marks a key as down. VK_SHIFT and VK_LSHIFT are both set.
  static void Set(BYTE state) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = keys[VK_LSHIFT] = state;
    ::SetKeyboardState(keys);
  }
};
}  // namespace

void TabToFocus(bool backwards) {
  if (!backwards) return KeyToFocus(WM_KEYDOWN, VK_TAB);
  THeldShift shift;
  KeyToFocus(WM_KEYDOWN, VK_TAB);
  // The pump must run while shift is still alive, because the receiver reads the keyboard state
  // when it handles the key, not when the key is posted.
  PumpMessages(30);
}

std::string WinePath(std::string path) {
  // "/tmp/a b" becomes "Z:\tmp\a b"; a relative path only has its slashes turned.
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

void WriteSourceDictionary(const std::string& file) {
  const char* src = std::getenv("BRIVOLAN_SOURCE_DIR");
  // A missing file reads as empty text.
  std::ifstream verbs(WinePath(std::string(src ? src : ".") + "/data/verbs.txt"), std::ios::binary);
  std::stringstream text;
  text << verbs.rdbuf();
  dic::WriteDictionary(std::make_shared<TWin32FileSystem>(), file, ParseVerbList(text.str()));
}

std::string ArtifactsDir() {
  const char* dir = std::getenv("BRIVOLAN_ARTIFACTS");
  // Unset or empty gives "".
  if (!dir || !*dir) return {};
  const std::string path = WinePath(dir);
  ::SHCreateDirectoryExA(nullptr, path.c_str(), nullptr);
  return path;
}

TStartedProcess StartProcess(const std::string& program, const std::string& args,
                             const std::string& dir) {
  const std::wstring exe = Utf8ToWide(program), folder = Utf8ToWide(dir);
  // For example, "C:\p\a.exe" with args "-x" gives the command line "C:\p\a.exe" -x with the name
  // quoted. CreateProcessW needs a writable buffer, which cmd.data() provides.
  std::wstring cmd = L"\"" + exe + L"\"" + (args.empty() ? L"" : L" " + Utf8ToWide(args));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  TStartedProcess p;
  if (!::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        dir.empty() ? nullptr : folder.c_str(), &si, &pi))
    return p;
  ::CloseHandle(pi.hThread);
  // Only the process handle is kept, for the caller to wait on.
  p.Handle.Reset(pi.hProcess);
  p.Pid = pi.dwProcessId;
  return p;
}

bool StartUnixProgram(std::string commandLine) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // With no application name, the first token of the command line names the program.
  if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi))
    return false;
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return true;
}

bool CaptureWindowToBmp(HWND hwnd, const std::string& path) {
  RECT r;
  if (!::GetWindowRect(hwnd, &r)) return false;
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  // Copying from the screen records whatever is on top of the window's area.
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = ::SelectObject(mem, bmp);
  ::BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  ::SelectObject(mem, old);
  BITMAPINFOHEADER bi{};
  bi.biSize = sizeof bi;
  bi.biWidth = w;
  // A positive height asks for bottom-up rows, the order a BMP file stores them in.
  bi.biHeight = h;
  bi.biPlanes = 1;
  bi.biBitCount = 24;
  bi.biCompression = BI_RGB;
  // Rows are padded to four bytes: a width of 5 gives 15 bytes, stored as 16.
  int stride = (w * 3 + 3) & ~3;
  std::vector<char> pixels(static_cast<size_t>(stride) * h);
  ::GetDIBits(mem, bmp, 0, h, pixels.data(), reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  // The pixels follow the two headers directly, since a 24-bit image has no palette.
  fh.bfOffBits = sizeof fh + sizeof bi;
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pixels.size());
  HANDLE f = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD n;
  // The writes stop at the first failure.
  bool ok = ::WriteFile(f, &fh, sizeof fh, &n, nullptr) &&
            ::WriteFile(f, &bi, sizeof bi, &n, nullptr) &&
            ::WriteFile(f, pixels.data(), static_cast<DWORD>(pixels.size()), &n, nullptr);
  ::CloseHandle(f);
  return ok;
}
