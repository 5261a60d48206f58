// The whole installer over the in-memory file system: any setup file, installed into a
// folder that already holds a brain, then uninstalled from its journal. Nothing may be
// written outside the target folder, and what the installation made goes again.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/files/WindowsPaths.h"
#include "core/setup/Installer.h"
#include "core/setup/Uninstaller.h"
#include "tests/core/setup/FakeSetupPorts.h"

namespace {
constexpr char kDir[] = "C:\\Programs\\Brivolan\\";
constexpr char kSetup[] = "C:\\Dist\\setup.exe";

std::set<std::string> Lower(const std::vector<std::string>& v) {
  std::set<std::string> r;
  for (const auto& s : v) r.insert(AsciiLowerCase(s));
  return r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFakeSetupSystem sys;
  sys.files.PutFile(kSetup, std::vector<uint8_t>(data, data + size));
  sys.files.PutFile(std::string(kDir) + "data\\{11111111-2222-3333-4444-555555555555}.db",
                    "old brain");
  sys.files.PutFile("C:\\Programs\\other.txt", "keep");
  // Yes to the brain question for an input of odd length.
  sys.confirm.answers = {size % 2 == 1};
  const std::set<std::string> before = Lower(sys.files.List());
  {
    TInstaller installer(sys.Ports(), kSetup, kDir);
    try {
      installer.Install(sys.progress);
    } catch (const EInstallException&) {
    }
  }
  const std::set<std::string> installed = Lower(sys.files.List());
  for (const auto& p : installed)
    if (!before.count(p) && !windows_path::IsInside(p, AsciiLowerCase(kDir))) __builtin_trap();
  if (sys.files.FileText("C:\\Programs\\other.txt") != "keep" ||
      sys.files.FileBytes(kSetup).size() != size)
    __builtin_trap();

  try {
    TUninstaller(sys.Ports(), kDir).Uninstall();
  } catch (const EInstallException&) {
    __builtin_trap();
  }
  // Files the installation made are gone; folders may stay (the journal was in them).
  for (const auto& p : Lower(sys.files.List()))
    if (!before.count(p) && p.back() != '\\' && sys.files.FileExists(p)) __builtin_trap();
  return 0;
}
