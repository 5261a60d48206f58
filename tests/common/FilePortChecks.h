#ifndef BRIVOLAN_TESTS_COMMON_FILEPORTCHECKS_H_
#define BRIVOLAN_TESTS_COMMON_FILEPORTCHECKS_H_

#include <gtest/gtest.h>

#include <string>

#include "core/files/IFileSystem.h"

// What every implementation of the file port does alike, checked over each of them.

// Writes through one stream (in place, appended, across the end, after a cut, past a
// mapping's room) reach the file at once: another opener's plain reads, its view and
// the writer's own view show each one, and the file is exactly as long as written.
inline void ExpectWritesSeenByAll(IFileSystem& fs, const std::string& name) {
  fs.OpenFile(name, TFileMode::Create)->WriteAt(0, "0123456789", 10);
  auto writer = fs.OpenFile(name, TFileMode::Open);
  auto reader = fs.OpenFile(name, TFileMode::Read);
  auto viewer = fs.OpenFile(name, TFileMode::Read);
  std::string expected = "0123456789";
  EXPECT_EQ(writer->Size(), 10);
  auto check = [&](const std::string& step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(reader->Size(), int64_t(expected.size()));
    std::string got(expected.size(), '\0');
    ASSERT_EQ(reader->ReadAt(0, got.data(), got.size()), got.size());
    EXPECT_TRUE(got == expected);
    for (IFileStream* s : {viewer.get(), writer.get()}) {
      if (const uint8_t* v = s->View(0, expected.size())) {
        EXPECT_TRUE(std::string(reinterpret_cast<const char*>(v), expected.size()) == expected);
      }
    }
  };
  struct Step {
    const char* what;
    int64_t pos;
    std::string bytes;
  };
  const std::string big(3 << 20, 'x');
  const Step steps[] = {
      {"in place", 2, "ab"},
      {"appended", 10, "XYZ"},
      {"in place in appended bytes", 11, "q"},
      {"across the end", 12, "rst"},
      {"appended past a first mapping's room", 15, big},
      {"in place far in", 2000000, "far"},
      {"in place at the very end", int64_t(15 + big.size() - 3), "end"},
  };
  auto write = [&](const Step& s) {
    writer->WriteAt(s.pos, s.bytes.data(), s.bytes.size());
    if (size_t(s.pos) + s.bytes.size() > expected.size())
      expected.resize(size_t(s.pos) + s.bytes.size(), '\0');
    expected.replace(size_t(s.pos), s.bytes.size(), s.bytes);
    check(s.what);
  };
  for (const Step& s : steps) write(s);
  // Windows refuses to cut a file that another opener maps: only the writer cuts.
  reader.reset();
  viewer.reset();
  writer->SetSize(5);
  expected.resize(5);
  reader = fs.OpenFile(name, TFileMode::Read);
  viewer = fs.OpenFile(name, TFileMode::Read);
  check("cut");
  write({"across the end after a cut", 3, "CUT"});
  write({"in place after a cut", 1, "I"});
}

// A cut file is as long as cut; reads past the end are short or empty, not errors; a
// write past the end grows the file; Create empties an existing one.
inline void ExpectSizesAndShortReads(IFileSystem& fs, const std::string& name) {
  auto f = fs.OpenFile(name, TFileMode::Create);
  f->WriteAt(0, "0123456789", 10);
  f->SetSize(4);
  EXPECT_EQ(f->Size(), 4);
  char buf[8];
  EXPECT_EQ(f->ReadAt(2, buf, 8), 2u);
  EXPECT_EQ(f->ReadAt(9, buf, 8), 0u);
  EXPECT_EQ(f->ReadAt(40, buf, 8), 0u);
  f->WriteAt(6, "x", 1);  // beyond the end: the file grows
  EXPECT_EQ(f->Size(), 7);
  f.reset();
  EXPECT_EQ(fs.OpenFile(name, TFileMode::Create)->Size(), 0);
}

#endif  // BRIVOLAN_TESTS_COMMON_FILEPORTCHECKS_H_
