// "agent.ini" may be edited by hand or by another program: any bytes, read through the
// ini port as the settings object reads them, then written to and read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/base/Utils.h"
#include "core/files/PosixFileSystem.h"
#include "core/profile/IIniFile.h"
#include "core/profile/LauncherConfig.h"
#include "core/profile/NativeIniFile.h"

namespace {
struct TFuzzFolder {
  std::string dir;
  TFuzzFolder() {
    std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    base /= "brivolan-ini-fuzz-" + std::to_string(getpid());
    std::filesystem::create_directories(base);
    dir = base.string() + "/";
  }
  ~TFuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFuzzFolder folder;
  const std::string file = folder.dir + kAgentIniName;
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) __builtin_trap();
    if (size && std::fwrite(data, 1, size, f) != size) __builtin_trap();
    std::fclose(f);
  }
  static const std::shared_ptr<IFileSystem> files = std::make_shared<TPosixFileSystem>();
  TLauncherConfig config(TNativeIniFile::Factory(files), nullptr, folder.dir);
  std::string id = config.GetCurrentAgentId();
  bool mute = config.GetIsAgentMute();
  TNativeIniFile ini(files, file);
  if (mute != (StrToIntDef(ini.ReadString(kAgentIniSection, "IsAgentMute", "0"), 0) != 0))
    __builtin_trap();
  // A key named by the input's first line, in a section named by its second.
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t eol = text.find('\n');
  std::string key = text.substr(0, std::min<size_t>(eol, 16));
  std::string section = eol == std::string::npos ? kAgentIniSection : text.substr(eol + 1, 16);
  (void)ini.ReadString(section, key, "");
  // What the program writes it reads back, whatever was in the file around it.
  const std::string newId = "{11111111-2222-3333-4444-555555555555}.db";
  config.SetCurrentAgentId(newId);
  config.SetIsAgentMute(!mute);
  if (config.GetCurrentAgentId() != newId || config.GetIsAgentMute() == mute) __builtin_trap();
  (void)id;
  return 0;
}
