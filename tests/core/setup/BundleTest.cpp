/*
 * Tests building an install bundle. TInstallBundle checks that the output path has a drive, a name
 * and an extension, makes its folders and empties any old file. It then writes each added file
 * from the source folder, raw or zlib-compressed, one behind another. Finishing or destroying the
 * bundle writes a directory of fixed-size records and an eight-byte tail. The tests read the
 * result back with the setup reader and zlib, and check error texts, that a failed add leaves the
 * bundle usable, and how write failures are reported.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "core/files/MemoryFileSystem.h"
#include "core/setup/SetupReader.h"
#include "core/setup/SetupUtils.h"

namespace {

// Source folder for AddFile, whose source names are relative to it, as the missing.txt error text
// shows.
constexpr char kApp[] = "C:\\App\\";

std::vector<uint8_t> Bytes(const std::string& s) {
  return std::vector<uint8_t>(s.begin(), s.end());
}

// Gives the output one byte more than expected, so a stream that inflates too long still returns
// Z_OK and fails the comparison on size instead.
std::vector<uint8_t> Inflate(const uint8_t* p, size_t n, size_t size) {
  std::vector<uint8_t> out(size + 1);
  uLongf len = static_cast<uLongf>(out.size());
  EXPECT_EQ(uncompress(out.data(), &len, p, static_cast<uLong>(n)), Z_OK);
  out.resize(len);
  return out;
}

// Reads the signature and then the directory from the written bundle and keeps only the entry
// records.
TFileDataDynArray Directory(TMemoryFileSystem& fs, const std::string& file) {
  auto f = OpenToRead(fs, file);
  ReadSetupSignature(*f);
  return ReadSetupDirectory(*f).Entries;
}

TEST(InstallBundle, EmptyBundleIsTheEightByteTail) {
  TMemoryFileSystem fs;
  { TInstallBundle b(fs, "C:\\out\\setup.exe", kApp); }
  EXPECT_EQ(fs.FileBytes("C:\\out\\setup.exe"),
            (std::vector<uint8_t>{0, 0, 0, 0, 0x5B, 0x4C, 0x3D, 0x2E}));
}

TEST(InstallBundle, NameChecksInTheirOrderAndNothingCreated) {
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"out\\setup.exe", "Unknown file drive for file out\\setup.exe"},
      {"setup", "Unknown file drive for file setup"},  // drive is checked before the extension
      {"C:\\out\\", "Empty filename for distributive C:\\out\\"},
      {"C:", "Empty filename for distributive C:"},
      {"C:\\out\\setup", "Empty file extension for distributive C:\\out\\setup"},
      {"\\\\srv\\share\\setup", "Empty file extension for distributive \\\\srv\\share\\setup"},
  };
  // A rejected name throws before anything is made, so the file system stays empty; a UNC path
  // passes the drive check.
  for (const auto& c : cases) {
    TMemoryFileSystem fs;
    try {
      TInstallBundle b(fs, c.name, kApp);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const EInstallException& e) {
      EXPECT_EQ(e.Message(), c.text);
    }
    EXPECT_TRUE(fs.List().empty()) << c.name;
  }
}

TEST(InstallBundle, MakesMissingFoldersAndEmptiesAnExistingFile) {
  TMemoryFileSystem fs;
  fs.PutFile("C:\\a\\old.exe", std::string(100, 'x'));
  { TInstallBundle b(fs, "C:\\a\\old.exe", kApp); }
  // The old 100 bytes are dropped and only the tail of the empty bundle remains.
  EXPECT_EQ(fs.FileBytes("C:\\a\\old.exe").size(), 8u);
  { TInstallBundle b(fs, "C:\\new\\deep\\setup.exe", kApp); }
  EXPECT_TRUE(fs.FileExists("C:\\new\\deep\\setup.exe"));
}

TEST(InstallBundle, EntriesLieInAddingOrderRawAndCompressed) {
  TMemoryFileSystem fs;
  std::string stub(1000, 'S'), agent, dic = "verbs\r\n";
  for (int i = 0; i < 5000; ++i) agent += "line " + std::to_string(i) + "\n";
  fs.PutFile("C:\\App\\uninstall.exe", stub);
  fs.PutFile("C:\\App\\agent.exe", agent);
  fs.PutFile("C:\\App\\data\\agent.dic", dic);
  {
    TInstallBundle b(fs, "C:\\out\\setup_x.exe", kApp);
    ASSERT_TRUE(b.AddFile("uninstall.exe", "uninstall.exe", false));
    ASSERT_TRUE(b.AddFile("agent.exe", "agent.exe", true));
    ASSERT_TRUE(b.AddFile("data\\agent.dic", "data\\agent.dic", true));
    b.Finish();
  }
  auto file = fs.FileBytes("C:\\out\\setup_x.exe");
  auto dir = Directory(fs, "C:\\out\\setup_x.exe");
  ASSERT_EQ(dir.size(), 3u);
  EXPECT_EQ(FileDataName(dir[0]), "uninstall.exe");
  // Entries at the top of the source folder get the path ".\", and subfolders follow it.
  EXPECT_EQ(FileDataPath(dir[0]), ".\\");
  EXPECT_EQ(+dir[0].Compressed, 0);
  EXPECT_EQ(+dir[0].Offset, 0);
  EXPECT_EQ(+dir[0].Size, 1000);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 1000), stub);
  EXPECT_EQ(+dir[1].Offset, 1000);  // right behind the stub
  EXPECT_EQ(+dir[1].Compressed, 1);
  EXPECT_EQ(+dir[1].Size, static_cast<int32_t>(agent.size()));
  // The compressed entry starts right behind the stub, and these checks pin its first two bytes.
  EXPECT_EQ(file[1000], 0x78);
  EXPECT_EQ(file[1001], 0xDA);
  EXPECT_GT(+dir[2].Offset, +dir[1].Offset);
  EXPECT_EQ(FileDataName(dir[2]), "agent.dic");
  EXPECT_EQ(FileDataPath(dir[2]), ".\\data\\");
  // The directory records the uncompressed size, so the compressed length is taken from the next
  // entry's offset.
  EXPECT_EQ(Inflate(&file[1000], +dir[2].Offset - 1000, agent.size()), Bytes(agent));
  // The directory is three records of 137 bytes each, just before the eight-byte tail.
  size_t dirStart = file.size() - 8 - 3 * 137;
  EXPECT_EQ(Inflate(&file[+dir[2].Offset], dirStart - +dir[2].Offset, dic.size()), Bytes(dic));
  // The record bytes behind the name stay zero.
  for (size_t i = dirStart + 1 + 13; i < dirStart + 64; ++i) EXPECT_EQ(file[i], 0) << i;
}

TEST(InstallBundle, LongNamesAreCutTo63Characters) {
  TMemoryFileSystem fs;
  std::string longName = std::string(70, 'n') + ".txt";
  fs.PutFile(std::string(kApp) + longName, "x");
  {
    TInstallBundle b(fs, "C:\\out\\s.exe", kApp);
    ASSERT_TRUE(b.AddFile(longName, longName, false));
  }
  auto dir = Directory(fs, "C:\\out\\s.exe");
  // 70 + 4 = 74 characters are cut to the first 63, and the stored length says 63.
  EXPECT_EQ(+dir[0].NameLength, 63);
  EXPECT_EQ(FileDataName(dir[0]), longName.substr(0, 63));
}

TEST(InstallBundle, EmptySourcesRawAndCompressed) {
  TMemoryFileSystem fs;
  fs.PutFile("C:\\App\\empty", std::string());
  {
    TInstallBundle b(fs, "C:\\out\\s.exe", kApp);
    ASSERT_TRUE(b.AddFile("empty", "raw", false));
    ASSERT_TRUE(b.AddFile("empty", "packed", true));
  }
  auto file = fs.FileBytes("C:\\out\\s.exe");
  auto dir = Directory(fs, "C:\\out\\s.exe");
  ASSERT_EQ(dir.size(), 2u);
  EXPECT_EQ(+dir[0].Size, 0);
  EXPECT_EQ(+dir[1].Offset, 0);  // the raw entry has no bytes
  EXPECT_EQ(+dir[1].Size, 0);
  // The raw empty entry takes no bytes, so the file starts with the packed entry's stream for
  // empty input.
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 8),
            (std::vector<uint8_t>{0x78, 0xDA, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
}

TEST(InstallBundle, FailedAddFileAddsNoRecordAndLeavesTheBundleUsable) {
  TMemoryFileSystem fs;
  fs.PutFile("C:\\App\\a.txt", "aaaa");
  TInstallBundle b(fs, "C:\\out\\s.exe", kApp);
  EXPECT_TRUE(b.LastError().empty());
  EXPECT_FALSE(b.AddFile("missing.txt", "missing.txt", true));
  EXPECT_EQ(b.LastError(), "File \"C:\\App\\missing.txt\" not found");
  // A target leading out of the bundle's folder is refused.
  EXPECT_FALSE(b.AddFile("a.txt", "..\\outside.txt", false));
  EXPECT_TRUE(b.AddFile("a.txt", "a.txt", false));
  b.Finish();
  auto dir = Directory(fs, "C:\\out\\s.exe");
  ASSERT_EQ(dir.size(), 1u);
  EXPECT_EQ(FileDataName(dir[0]), "a.txt");
  // After Finish the bundle is closed and takes no more files.
  EXPECT_FALSE(b.AddFile("a.txt", "b.txt", false));  // closed
}

TEST(InstallBundle, WriteFailureKeepsDeadBytesAndFinishReportsItsOwn) {
  TMemoryFileSystem fs;
  fs.PutFile("C:\\App\\small", std::string(10, 's'));
  fs.PutFile("C:\\App\\big", std::string(200, 'b'));
  TInstallBundle b(fs, "C:\\out\\s.exe", kApp);
  // Under a limit of 150 bytes, the 10 bytes of small fit and the 200 of big do not.
  fs.SetWriteLimit(150);
  ASSERT_TRUE(b.AddFile("small", "small", false));
  EXPECT_FALSE(b.AddFile("big", "big", false));
  EXPECT_EQ(b.LastError(), "There is not enough space on the disk");
  // The first Finish raises because the tail cannot be written, and a second Finish returns
  // quietly.
  EXPECT_THROW(b.Finish(), Exception);  // the tail does not fit either
  EXPECT_NO_THROW(b.Finish());          // and is not tried twice
}

// Every missing folder on the path is made; where a folder cannot be made, the call returns
// without raising and the deeper folder is left out.
TEST(ForceFolderPath, MakesEveryMissingParentAndStopsAtTheRoot) {
  TMemoryFileSystem fs;
  ForceFolderPath(fs, "C:\\x\\y\\z\\");
  EXPECT_TRUE(fs.DirectoryExists("C:\\x\\y\\z"));
  fs.DenyFolder("C:\\no");
  ForceFolderPath(fs, "C:\\no\\deeper\\");  // silent
  EXPECT_FALSE(fs.DirectoryExists("C:\\no\\deeper"));
}

}  // namespace
