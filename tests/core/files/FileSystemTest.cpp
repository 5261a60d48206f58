// The sharing rules and operations of the file port, for each implementation.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/FaultFileSystem.h"
#include "common/FilePortChecks.h"
#include "common/MemoryOrDiskFiles.h"
#include "core/files/FileCursor.h"
#include "core/files/IFileTree.h"
#include "core/files/MemoryFileSystem.h"

namespace {

// Runs each test twice, once per value of the bool: false gives the memory port and true the port
// on disk, as the suite names and the memory-only branches below show.
class Files : public ::testing::TestWithParam<bool> {
protected:
  // name_ is built from files_, so files_ must stay declared before it; members are initialized in
  // declaration order, not in the order of this list.
  Files() : files_(GetParam()), name_(files_.Name("f.bin")) {}
  TMemoryOrDiskFiles files_;
  std::string name_;
};

INSTANTIATE_TEST_SUITE_P(Port, Files, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Posix" : "Memory"; });

TEST_P(Files, CreateIsExclusiveOpenIsShared) {
  auto fs = files_.Fs();
  EXPECT_THROW(fs->OpenFile(name_, TFileMode::Open), EFOpenError);  // missing
  auto created = fs->OpenFile(name_, TFileMode::Create);
  created->WriteAt(0, "abc", 3);
  EXPECT_THROW(fs->OpenFile(name_, TFileMode::Create), EFOpenError);
  EXPECT_THROW(fs->OpenFile(name_, TFileMode::Open), EFOpenError);
  created.reset();
  auto a = fs->OpenFile(name_, TFileMode::Open);
  auto b = fs->OpenFile(name_, TFileMode::Open);
  a->WriteAt(3, "d", 1);
  char buf[8] = {};
  // buf is zeroed and 8 bytes are asked for, but only 4 exist, so ReadAt returns the short count 4
  // and the zeros left behind end the string for EXPECT_STREQ.
  EXPECT_EQ(b->ReadAt(0, buf, sizeof buf), 4u);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_THROW(fs->OpenFile(name_, TFileMode::Create), EFOpenError);
  EXPECT_EQ(b->Size(), 4);  // the refused Create emptied nothing
}

TEST_P(Files, ReadModeSharesWithOpenAndNeverWrites) {
  auto fs = files_.Fs();
  EXPECT_FALSE(fs->FileExists(name_));
  EXPECT_THROW(fs->OpenFile(name_, TFileMode::Read), EFOpenError);
  WriteWholeFile(*fs, name_, "abc");
  EXPECT_TRUE(fs->FileExists(name_));
  auto reader = fs->OpenFile(name_, TFileMode::Read);
  auto writer = fs->OpenFile(name_, TFileMode::Open);
  // A Read handle refuses both ways of changing the file, writes and resizes, with EWriteError,
  // while the Open handle beside it still writes.
  EXPECT_THROW(reader->WriteAt(0, "x", 1), EWriteError);
  EXPECT_THROW(reader->SetSize(0), EWriteError);
  writer->WriteAt(3, "d", 1);
  EXPECT_EQ(ReadWholeFile(*fs, name_), "abcd");
  EXPECT_THROW(fs->OpenFile(name_, TFileMode::Create), EFOpenError);  // readers hold it
  reader.reset();
  writer.reset();
  // A create that the system refuses says so as a create (memory files have no folders).
  if (GetParam()) {
    EXPECT_THROW(CreateNewFile(*fs, files_.Name("no such folder/x")), EFCreateError);
  }
}

TEST_P(Files, ReplaceFileSwapsInTheNewFileWhole) {
  auto fs = files_.Fs();
  const std::string temp = files_.Name("f.bin.tmp");
  ReplaceWholeFile(*fs, name_, "first");  // no old file yet
  EXPECT_EQ(ReadWholeFile(*fs, name_), "first");
  ReplaceWholeFile(*fs, name_, "the second, longer");
  EXPECT_EQ(ReadWholeFile(*fs, name_), "the second, longer");
  // ReplaceWholeFile goes through f.bin.tmp beside the target, and after a success that name must
  // not be left behind.
  EXPECT_FALSE(fs->FileExists(temp));
  // A missing source is an error that leaves the target alone.
  EXPECT_THROW(fs->RenameFile(files_.Name("missing"), name_), EWriteError);
  EXPECT_EQ(ReadWholeFile(*fs, name_), "the second, longer");
  EXPECT_TRUE(fs->RemoveFile(name_));
  EXPECT_FALSE(fs->FileExists(name_));
  EXPECT_FALSE(fs->RemoveFile(name_));
}

TEST_P(Files, AFailedReplaceLeavesTheOldFileAndNoTemporaryOne) {
  auto faulty = std::make_shared<TFaultFileSystem>(files_.Fs());
  WriteWholeFile(*faulty, name_, "old");
  // The wrapper makes a chosen step fail: first writes, then, with FailRename(true) also set, the
  // rename. Either way ReplaceWholeFile throws, and the checks after it, made through the same
  // wrapper, find the old bytes and no f.bin.tmp.
  faulty->FailWriteAfter(0);
  EXPECT_THROW(ReplaceWholeFile(*faulty, name_, "new"), EWriteError);
  faulty->FailRename(true);
  EXPECT_THROW(ReplaceWholeFile(*faulty, name_, "new"), EWriteError);
  EXPECT_EQ(ReadWholeFile(*faulty, name_), "old");
  EXPECT_FALSE(faulty->FileExists(files_.Name("f.bin.tmp")));
}

// A view, where the port has one, shows every write at once: this stream's and another
// opener's, growth, and never bytes past the end.
TEST_P(Files, ViewsShowEveryWriteAtOnce) {
  auto fs = files_.Fs();
  auto a = fs->OpenFile(name_, TFileMode::Create);
  a->WriteAt(0, "hello", 5);
  auto text = [&](int64_t pos, size_t n) {
    const uint8_t* v = a->View(pos, n);
    return v ? std::string(reinterpret_cast<const char*>(v), n) : std::string("(none)");
  };
  if (!GetParam()) {
    EXPECT_EQ(a->View(0, 5), nullptr);  // memory files are read by copy
    return;
  }
  EXPECT_EQ(text(0, 5), "hello");
  a->WriteAt(1, "E", 1);
  EXPECT_EQ(text(0, 5), "hEllo");
  a->WriteAt(5, " world", 6);
  EXPECT_EQ(text(5, 6), " world");
  // After the two writes the file holds 11 bytes (5, plus 6 at offset 5). Asking for 4 from offset
  // 8 would reach byte 12, so View gives null rather than a partial span.
  EXPECT_EQ(text(8, 4), "(none)");  // past the end
  a->SetSize(3);
  EXPECT_EQ(text(0, 5), "(none)");
  EXPECT_EQ(text(0, 3), "hEl");
  a.reset();

  auto reader = fs->OpenFile(name_, TFileMode::Read);
  auto writer = fs->OpenFile(name_, TFileMode::Open);
  const uint8_t* v = reader->View(0, 3);
  ASSERT_NE(v, nullptr);
  writer->WriteAt(0, "J", 1);
  // Writing 100000 bytes at offset 3 grows the file to 100003 bytes, so its last byte sits at
  // offset 100002, the one read back below. The reader's pointer is asked for again rather than
  // reused, so the checks are on views made after another opener's growth.
  writer->WriteAt(3, std::string(100000, 'x').data(), 100000);  // past the first mapping's room
  v = reader->View(0, 1);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v[0], 'J');
  v = reader->View(100002, 1);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v[0], 'x');
}

TEST_P(Files, WritesReachEveryOpenerAtOnce) { ExpectWritesSeenByAll(*files_.Fs(), name_); }

TEST_P(Files, SizesAndShortReads) { ExpectSizesAndShortReads(*files_.Fs(), name_); }

}  // namespace

// Only the memory port is tested here. While either file of a rename is open, by a reader or a
// writer, RenameFile throws and RemoveFile returns false. The scoped blocks close the handles, and
// after that the same rename replaces old's contents.
TEST(FilesInMemory, ReplaceRefusesOpenFilesAsWindowsDoes) {
  TMemoryFileSystem fs;
  WriteWholeFile(fs, "old", "1");
  WriteWholeFile(fs, "new", "2");
  {
    auto reader = fs.OpenFile("old", TFileMode::Read);
    EXPECT_THROW(fs.RenameFile("new", "old"), EWriteError);
    EXPECT_FALSE(fs.RemoveFile("old"));
  }
  {
    auto writer = fs.OpenFile("new", TFileMode::Open);
    EXPECT_THROW(fs.RenameFile("new", "old"), EWriteError);
  }
  EXPECT_EQ(ReadWholeFile(fs, "old"), "1");
  fs.RenameFile("new", "old");
  EXPECT_EQ(ReadWholeFile(fs, "old"), "2");
}

// What the setup and the authoring windows do with folders, alike on disk and in memory.
TEST(FileTree, FoldersTemporaryFilesCopiesListingsAndAppends) {
  for (bool onDisk : {false, true}) {
    TMemoryOrDiskFiles files(onDisk);
    auto tree = std::dynamic_pointer_cast<IFileTree>(files.Fs());
    ASSERT_TRUE(tree);
    // Memory paths use a backslash and disk paths a slash, so every name below is joined with the
    // separator of its pass.
    const std::string dir = files.Name("sub"), slash = onDisk ? "/" : "\\";
    EXPECT_FALSE(tree->DirectoryExists(dir));
    ASSERT_TRUE(tree->CreateDir(dir)) << onDisk;
    EXPECT_FALSE(tree->CreateDir(dir)) << "made twice";
    EXPECT_TRUE(tree->DirectoryExists(dir));
    EXPECT_FALSE(tree->FileExists(dir)) << "a folder is no file";

    for (const char* line : {"one\r\n", "two\r\n"})
      OpenToAppend(*tree, dir + slash + "log.txt")->Write(line, 5);
    EXPECT_EQ(ReadWholeFile(*tree, dir + slash + "log.txt"), "one\r\ntwo\r\n");

    const std::string a = tree->CreateTempFile(dir), b = tree->CreateTempFile(dir);
    EXPECT_NE(a, b);
    EXPECT_TRUE(tree->FileExists(a) && tree->FileExists(b));
    EXPECT_EQ(ReadWholeFile(*tree, a), "");

    WriteWholeFile(*tree, dir + slash + "x.acs", "new");
    WriteWholeFile(*tree, dir + slash + "y.acs", "old");
    EXPECT_TRUE(tree->CopyFile(dir + slash + "x.acs", dir + slash + "y.acs"));
    EXPECT_EQ(ReadWholeFile(*tree, dir + slash + "y.acs"), "new");
    EXPECT_FALSE(tree->CopyFile(dir + slash + "missing.acs", dir + slash + "z.acs"));
    EXPECT_FALSE(tree->FileExists(dir + slash + "z.acs"));
    ASSERT_TRUE(tree->CreateDir(dir + slash + "folder.acs"));
    // The folder named folder.acs matches the extension but is left out, and names come back
    // without the folder part. Their order is not fixed, so they are sorted before comparing.
    auto listed = tree->ListFiles(dir + slash, ".acs");
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"x.acs", "y.acs"})) << "files only, by extension";

    // RemoveDir refuses a folder that still holds files, so each file and the inner folder are
    // removed first.
    EXPECT_FALSE(tree->RemoveDir(dir)) << "not empty";
    EXPECT_TRUE(tree->RemoveDir(dir + slash + "folder.acs"));
    for (const std::string& f :
         {a, b, dir + slash + "log.txt", dir + slash + "x.acs", dir + slash + "y.acs"})
      EXPECT_TRUE(tree->RemoveFile(f)) << f;
    EXPECT_TRUE(tree->RemoveDir(dir));
    EXPECT_FALSE(tree->DirectoryExists(dir));
  }
}
