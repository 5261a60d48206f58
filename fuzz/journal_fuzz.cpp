// The uninstaller replays "install.log" from the installation folder, a file anyone may
// have edited. Whatever it holds, nothing outside the installation's own files, shortcuts
// and keys may go, and the journal is gone at the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/files/WindowsPaths.h"
#include "core/setup/InstallJournal.h"
#include "core/setup/SetupUtils.h"
#include "core/setup/Uninstaller.h"
#include "tests/core/setup/FakeSetupPorts.h"

namespace {
// Some foreign entries sit close to this folder: Brivolan2 shares its prefix up to the final
// backslash, and Other.lnk and Brivolan.lnk carry shortcut names in other folders.
constexpr char kDir[] = "C:\\Programs\\Brivolan\\";
const char* const kForeignFiles[] = {
    "C:\\Windows\\win.ini",
    "C:\\Windows\\System32\\drivers\\etc\\hosts",
    "C:\\Users\\u\\Documents\\letter.doc",
    "C:\\Users\\u\\Desktop\\Other.lnk",
    "C:\\Users\\u\\Start Menu\\Programs\\Other\\Brivolan.lnk",
    "C:\\Programs\\Brivolan2\\agent.exe",
    "D:\\agent.exe",
};
// Empty folders outside the installation; each must still exist after the replay.
const char* const kForeignFolders[] = {"D:\\Empty\\", "C:\\Programs\\Empty\\",
                                       "C:\\Users\\u\\Start Menu\\Programs\\Empty\\"};
// A registry value that must survive, given by root, key path and value name.
struct TForeignKey {
  uint32_t Root;
  const char* Key;
  const char* Value;
};
// Run keys and an Uninstall subkey beside those the installation writes, plus MenuExt and CLSID
// keys with their default value.
const TForeignKey kForeignKeys[] = {
    {kHKeyLocalMachine, "SOFTWARE\\Vendor", "v"},
    {kHKeyCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Other"},
    {kHKeyLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Brivolan"},
    {kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other",
     "DisplayName"},
    {kHKeyCurrentUser, "Software\\Microsoft\\Internet Explorer\\MenuExt\\Other", ""},
    {kHKeyCurrentUser, "Software\\Classes\\CLSID\\{00000000-0000-0000-0000-000000000001}", ""},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFakeSetupSystem sys;
  for (const char* f : kForeignFiles) sys.files.PutFile(f, "keep");
  for (const char* d : kForeignFolders) ForceFolderPath(sys.files, d);
  // Every foreign file and value holds "keep", so the checks below can tell that each was left
  // untouched.
  for (const auto& k : kForeignKeys) sys.registry.Put(k.Root, k.Key, k.Value, "keep");
  // The installation's own things, so replaying a real journal has something to do.
  sys.files.PutFile(std::string(kDir) + "agent.exe", "a");
  sys.files.PutFile(std::string(kDir) + "data\\agent.dic", "d");
  sys.files.PutFile("C:\\Users\\u\\Desktop\\Brivolan.lnk", "l");
  sys.files.PutFile("C:\\Users\\u\\Start Menu\\Programs\\Brivolan\\Uninstall.lnk", "l");
  sys.registry.Put(kHKeyLocalMachine, kUninstallKey, "DisplayName", "Brivolan");
  sys.registry.Put(kHKeyCurrentUser, kInstallRunKey, "Brivolan", "x");
  // The journal is the raw input, so it may name anything, in any form, or be unreadable.
  sys.files.PutFile(std::string(kDir) + "install.log", std::vector<uint8_t>(data, data + size));

  TUninstaller u(sys.Ports(), kDir);
  try {
    u.Uninstall();
  } catch (const EInstallException&) {
    __builtin_trap();  // a readable journal in a writable folder always goes
  }
  // Each foreign file must still read "keep", so none was deleted or overwritten.
  for (const char* f : kForeignFiles)
    if (sys.files.FileText(f) != "keep") __builtin_trap();
  for (const char* d : kForeignFolders)
    if (!sys.files.DirectoryExists(d)) __builtin_trap();
  // A value that is missing or changed counts as removed.
  for (const auto& k : kForeignKeys) {
    auto* v = sys.registry.Value(k.Root, k.Key, k.Value);
    if (!v || v->Text != "keep") __builtin_trap();
  }
  // Each recorded call's path is the text after its first space, or the whole text when there is
  // none (npos plus one is 0); once expanded, it must lie inside kDir.
  for (const std::string& c : sys.com.calls)
    if (!windows_path::IsInside(sys.files.ExpandFileName(c.substr(c.find(' ') + 1)), kDir))
      __builtin_trap();
  // Whatever the journal held, the uninstaller must have removed the journal itself.
  if (sys.files.FileExists(std::string(kDir) + "install.log")) __builtin_trap();
  return 0;
}
