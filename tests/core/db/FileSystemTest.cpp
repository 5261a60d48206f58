// The sharing rules and operations of the file port, for each implementation.
#include <gtest/gtest.h>

#include "DbTestUtil.h"

namespace {

// false runs the memory implementation and true the Posix one.
class Files : public ::testing::TestWithParam<bool> {
protected:
  Files() : files_(GetParam()), name_(files_.Name("f.bin")) {}
  TTestFiles files_;
  std::string name_;
};

INSTANTIATE_TEST_SUITE_P(Port, Files, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Posix" : "Memory"; });

// Create is refused while any handle to the file is open, and Open is refused while a Create
// handle is. Two Open handles see each other's writes.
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
  // buf starts zeroed, so the four bytes read end in a terminator for STREQ.
  EXPECT_EQ(b->ReadAt(0, buf, sizeof buf), 4u);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_THROW(fs->OpenFile(name_, TFileMode::Create), EFOpenError);
  EXPECT_EQ(b->Size(), 4);  // the refused Create emptied nothing
}

// A Read handle coexists with an Open handle but refuses WriteAt and SetSize with EWriteError.
TEST_P(Files, ReadModeSharesWithOpenAndNeverWrites) {
  auto fs = files_.Fs();
  EXPECT_FALSE(fs->FileExists(name_));
  EXPECT_THROW(fs->OpenFile(name_, TFileMode::Read), EFOpenError);
  WriteWholeFile(*fs, name_, "abc");
  EXPECT_TRUE(fs->FileExists(name_));
  auto reader = fs->OpenFile(name_, TFileMode::Read);
  auto writer = fs->OpenFile(name_, TFileMode::Open);
  EXPECT_THROW(reader->WriteAt(0, "x", 1), EWriteError);
  EXPECT_THROW(reader->SetSize(0), EWriteError);
  writer->WriteAt(3, "d", 1);
  EXPECT_EQ(ReadWholeFile(*fs, name_), "abcd");
  EXPECT_THROW(fs->OpenFile(name_, TFileMode::Create), EFOpenError);  // readers hold it
  reader.reset();
  writer.reset();
  // A create that the system refuses says so as a create (memory files have no folders).
  if (GetParam()) {
    // Runs only on disk, where a missing folder makes the create fail.
    EXPECT_THROW(CreateNewFile(*fs, files_.Name("no such folder/x")), EFCreateError);
  }
}

// SetSize cuts the file to 4 bytes. Reads past the end come back short or empty, and a write at
// offset 6 extends the file to 7.
TEST_P(Files, SizesAndShortReads) {
  auto f = files_.Fs()->OpenFile(name_, TFileMode::Create);
  f->WriteAt(0, "0123456789", 10);
  f->SetSize(4);
  EXPECT_EQ(f->Size(), 4);
  char buf[8];
  EXPECT_EQ(f->ReadAt(2, buf, 8), 2u);
  EXPECT_EQ(f->ReadAt(40, buf, 8), 0u);
  f->WriteAt(6, "x", 1);
  EXPECT_EQ(f->Size(), 7);
  f.reset();
  // Once no handle remains, Create reopens the existing file and empties it.
  EXPECT_EQ(files_.Fs()->OpenFile(name_, TFileMode::Create)->Size(), 0);  // Create empties
}

}  // namespace
