#ifndef BRIVOLAN_TESTS_CORE_SETUP_SETUPFIXTURE_H_
#define BRIVOLAN_TESTS_CORE_SETUP_SETUPFIXTURE_H_

#include <cstring>
#include <string>
#include <vector>

#include "core/files/MemoryFileSystem.h"
#include "core/setup/PeChecksum.h"
#include "core/setup/SetupEntries.h"
#include "core/setup/SetupStructs.h"
#include "core/setup/SetupUtils.h"

inline constexpr char kFixtureApp[] = "C:\\App\\";
inline constexpr char kFixtureSetup[] = "C:\\Dist\\setup_Merlin.exe";
inline constexpr char kFixtureBrain[] = "{11111111-2222-3333-4444-555555555555}.db";

// A Windows program as far as its checksum goes: the headers, then filler, and the
// checksum written into them as the build writes it into the stub.
inline std::string FakeProgram(size_t size) {
  std::string p(size, 'U');
  const size_t pe = 0x40, field = pe + 4 + 20 + 64;
  std::memset(&p[0], 0, field + 4);
  p[0] = 'M';
  p[1] = 'Z';
  p[0x3C] = static_cast<char>(pe);
  std::memcpy(&p[pe], "PE\0\0", 4);
  p[pe + 24] = 0x0B;  // the 64-bit optional header
  p[pe + 25] = 0x02;
  TPeChecksum sum;
  sum.Add(reinterpret_cast<const uint8_t*>(p.data()), p.size());
  PutInt32LE(reinterpret_cast<uint8_t*>(&p[field]), sum.Computed());
  return p;
}

// A brain's bytes as far as the installer reads them: its profile naming the character.
inline std::string FixtureBrainBody(const std::string& character) {
  return "new brain " + ProfileRowBytes("CharacterFileName", character);
}

// The seven entries the distribution window packs, from small sources in C:\App\.
inline void BuildStandardSetup(TMemoryFileSystem& fs) {
  struct Src {
    std::string source, target;
    bool compress;
    std::string body;
  } srcs[] = {
      {"Uninstall.exe", "uninstall.exe", false, FakeProgram(3000)},
      {"Agent.exe", "agent.exe", true, std::string(20000, 'A')},
      {"bridge.ocx", "bridge.ocx", true, "ocx"},
      {"data\\merlin.acs", "data\\merlin.acs", true, "character"},
      {"data\\agent.dic", "data\\agent.dic", true, "dictionary"},
      {std::string("data\\") + kFixtureBrain, std::string("data\\") + kFixtureBrain, true,
       FixtureBrainBody("merlin.acs")},
      {"data\\script.htm", "data\\script.htm", true, "<html></html>"},
  };
  for (const auto& s : srcs) fs.PutFile(kFixtureApp + s.source, s.body);
  TInstallBundle b(fs, kFixtureSetup, kFixtureApp);
  for (const auto& s : srcs)
    if (!b.AddFile(s.source, s.target, s.compress)) throw Exception(b.LastError());
  b.Finish();
}

// A setup file put together by hand: data, then the records, count and signature.
inline std::vector<uint8_t> RawSetup(const std::vector<uint8_t>& data,
                                     const TFileDataDynArray& records, int32_t count,
                                     uint32_t signature = BundleSignature) {
  std::vector<uint8_t> f = data;
  for (const auto& r : records) {
    uint8_t b[kFileDataSize];
    EncodeFileData(r, b);
    f.insert(f.end(), b, b + kFileDataSize);
  }
  uint8_t tail[8];
  PutInt32LE(tail, static_cast<uint32_t>(count));
  PutInt32LE(tail + 4, signature);
  f.insert(f.end(), tail, tail + 8);
  return f;
}

inline TFileData Record(const std::string& path, const std::string& name, int32_t offset,
                        int32_t size, bool compressed = false) {
  TFileData d = EmptyFileData();
  SetFileDataPath(d, path);
  SetFileDataName(d, name);
  d.Offset = offset;
  d.Size = size;
  d.Compressed = compressed ? 1 : 0;
  return d;
}

#endif  // BRIVOLAN_TESTS_CORE_SETUP_SETUPFIXTURE_H_
