/*
 * Checks TWin32FileSystem against the file contract it shares with the memory file system: Create
 * is exclusive and refuses a file that is open, Open is shared for reading and writing, views
 * follow writes and size changes, and whole-file replacement fails while a reader holds the file.
 * Shared checks and the scripted brain compare its behaviour and bytes with TMemoryFileSystem, and
 * a database round trip runs the engine on top of it. Each test uses one file in a fresh temporary
 * folder.
 */
#include <gtest/gtest.h>

#include "common/FilePortChecks.h"
#include "common/ScriptedBrain.h"
#include "common/TempDir.h"
#include "core/db/DBExceptions.h"
#include "core/db/DataBase.h"
#include "core/db/KeyValue.h"
#include "core/files/MemoryFileSystem.h"
#include "win/files/Win32FileSystem.h"

namespace {

class Win32Files : public ::testing::Test {
protected:
  // The same path on every call within a test.
  std::string Name() const { return dir_.File("file.db"); }
  TWin32FileSystem fs_;
  TempDir dir_;
};

TEST_F(Win32Files, CreateIsExclusive) {
  auto a = fs_.OpenFile(Name(), TFileMode::Create);
  // While the created file is held, even a plain Open fails; after release Open succeeds.
  EXPECT_THROW(fs_.OpenFile(Name(), TFileMode::Create), EFOpenError);
  EXPECT_THROW(fs_.OpenFile(Name(), TFileMode::Open), EFOpenError);
  a.reset();
  EXPECT_NO_THROW(fs_.OpenFile(Name(), TFileMode::Open));
}

TEST_F(Win32Files, OpenIsSharedForReadingAndWriting) {
  fs_.OpenFile(Name(), TFileMode::Create)->WriteAt(0, "abcdef", 6);
  auto a = fs_.OpenFile(Name(), TFileMode::Open);
  auto b = fs_.OpenFile(Name(), TFileMode::Open);
  a->WriteAt(6, "gh", 2);
  char buf[16] = {};
  // Sixteen bytes asked, eight returned: six written through the first handle and two through a,
  // both seen at once through b.
  EXPECT_EQ(b->ReadAt(0, buf, sizeof buf), 8u);  // short at the end, not an error
  EXPECT_STREQ(buf, "abcdefgh");
  try {
    fs_.OpenFile(Name(), TFileMode::Create);
    ADD_FAILURE() << "Create while the file is open";
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot open file"), std::string::npos);
  }
  // Still 8, so the refused Create truncated nothing.
  EXPECT_EQ(b->Size(), 8);  // the refused Create emptied nothing
}

// A local file's view is coherent with writes, follows growth, and does not stop the
// file from being cut.
TEST_F(Win32Files, ViewsShowEveryWriteAtOnce) {
  auto a = fs_.OpenFile(Name(), TFileMode::Create);
  a->WriteAt(0, "hello", 5);
  // Gives "(none)" when View returns null, as for bytes 8 to 12 of the 11-byte file below.
  auto text = [&](IFileStream& f, int64_t pos, size_t n) {
    const uint8_t* v = f.View(pos, n);
    return v ? std::string(reinterpret_cast<const char*>(v), n) : std::string("(none)");
  };
  EXPECT_EQ(text(*a, 0, 5), "hello");
  a->WriteAt(1, "E", 1);
  EXPECT_EQ(text(*a, 0, 5), "hEllo");
  a->WriteAt(5, " world", 6);
  EXPECT_EQ(text(*a, 5, 6), " world");
  EXPECT_EQ(text(*a, 8, 4), "(none)");
  // After the cut the view shows only the first three bytes.
  a->SetSize(3);
  EXPECT_EQ(a->Size(), 3);
  EXPECT_EQ(text(*a, 0, 3), "hEl");
  a.reset();

  auto reader = fs_.OpenFile(Name(), TFileMode::Read);
  auto writer = fs_.OpenFile(Name(), TFileMode::Open);
  EXPECT_EQ(text(*reader, 0, 3), "hEl");
  writer->WriteAt(0, "J", 1);
  writer->WriteAt(3, "xyz", 3);
  // A Read-mode opener sees another opener's writes at once, and its view reaches past the old
  // size of 3 to 6 after the file grew.
  EXPECT_EQ(text(*reader, 0, 6), "JElxyz");
}

TEST_F(Win32Files, WritesReachEveryOpenerAtOnce) { ExpectWritesSeenByAll(fs_, Name()); }

// Block rewrites go through the view once the file is mapped (after the reopen): the
// bytes are those of a memory file that took every write as a call.
TEST_F(Win32Files, MappedWritesGiveTheBytesOfCalls) {
  // The same scripted brain is built on a memory file system and on this one, and the files must
  // be equal byte for byte.
  const std::string expected = ScriptedBrainBytes(std::make_shared<TMemoryFileSystem>(), "m.db");
  const std::string got = ScriptedBrainBytes(std::make_shared<TWin32FileSystem>(), Name());
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

TEST_F(Win32Files, SetSizeCutsAndCreateEmpties) {
  // Opening a file that does not exist throws rather than creating it.
  ExpectSizesAndShortReads(fs_, Name());
  EXPECT_THROW(fs_.OpenFile(dir_.File("missing.db"), TFileMode::Open), EFOpenError);
}

// The engine over the file system the programs install.
TEST_F(Win32Files, ReplaceSwapsTheFileAndRefusesWhileItIsOpen) {
  WriteWholeFile(fs_, Name(), "old");
  ReplaceWholeFile(fs_, Name(), "the new text");
  EXPECT_EQ(ReadWholeFile(fs_, Name()), "the new text");
  EXPECT_FALSE(fs_.FileExists(Name() + ".tmp"));
  {
    auto reader = fs_.OpenFile(Name(), TFileMode::Read);  // shared without delete access
    // The replace throws, and neither the old text nor the temporary file is changed or left
    // behind.
    EXPECT_THROW(ReplaceWholeFile(fs_, Name(), "lost"), EWriteError);
  }
  EXPECT_EQ(ReadWholeFile(fs_, Name()), "the new text");
  EXPECT_FALSE(fs_.FileExists(Name() + ".tmp"));
  EXPECT_TRUE(fs_.RemoveFile(Name()));
  // Removing again returns false once the file is gone.
  EXPECT_FALSE(fs_.RemoveFile(Name()));
}

TEST_F(Win32Files, DataBaseRoundTrip) {
  struct TRec {
    int64_t Id = 0;
    std::string Text;
    // Binds both members so the engine can read and fill the record.
    TRecordRef Fields() { return RecordFields(Id, Text); }
  };
  {
    TDataBase db(std::make_shared<TWin32FileSystem>());
    auto info = std::make_unique<TDataBaseInfo>();
    info->AddTable(
        TTableInfo("Entry").AddField("Id", ftInt64, true).AddField("Text", ftString, false));
    db.Create(Name(), std::move(info));
    for (int64_t i = 0; i < 450; ++i) {
      TRec r{i, "word" + std::to_string(i)};
      db.Insert("Entry", r);
    }
    TDataBase second(std::make_shared<TWin32FileSystem>());
    // A second opener fails while the creating database holds the file; the block end releases it.
    EXPECT_THROW(second.Open(Name()), EDBException);  // held exclusively by Create
  }
  auto db = std::make_shared<TDataBase>(std::make_shared<TWin32FileSystem>());
  db->Open(Name());
  TDataBase reader(std::make_shared<TWin32FileSystem>());  // a second opener to read
  // After reopening, two databases can hold the file at the same time.
  reader.Open(Name());
  TRec r;
  ASSERT_TRUE(reader.Find("Entry", MakeKey({int64_t(321)}), r));
  EXPECT_EQ(r.Text, "word321");
  auto clone = db->Clone();
  // The clone sees all 450 inserted records.
  EXPECT_EQ(clone->RecordCount("Entry"), 450);
}

}  // namespace
