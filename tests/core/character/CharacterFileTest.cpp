/*
 * Writes and reads the binary character file: a header of sizes and indexes, then the animation
 * records, then length-prefixed compressed images. The tests check a byte-exact round trip and
 * animation lookup by name in any case. They check that every cut-off prefix and each damaged
 * field is refused, and that each image stream must inflate to exactly one frame. The largest
 * allowed side is accepted.
 */
#include "core/character/CharacterFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// A 2x2 character with two images and three animations, the last one hiding.
std::vector<uint8_t> Pixels(uint8_t alpha, uint8_t grey) {
  std::vector<uint8_t> p;
  for (int i = 0; i < 4; ++i) p.insert(p.end(), {grey, grey, grey, alpha});
  return p;
}

TCharacterFile SmallCharacter() {
  TCharacterFile f;
  f.Width = 2;
  f.Height = 2;
  f.Images = {CompressCharacterImage(Pixels(255, 200)), CompressCharacterImage(Pixels(128, 64))};
  f.Animations = {
      {"Show", {{1, 50}, {0, 50}}}, {"Wave", {{0, 100}, {1, 200}, {0, 100}}}, {"Hide", {{1, 80}}}};
  f.ShowAnimation = 0;
  f.HideAnimation = 2;
  f.RestImage = 0;
  return f;
}

// Offsets into the written small character.
constexpr size_t kWidthAt = 10, kImageCountAt = 14, kAnimationCountAt = 16;
// The first record starts with its name length at 24, then "Show" fills 25-28, so its frame count
// is at 29. Each frame then holds a 16-bit image followed by a 16-bit duration.
constexpr size_t kFirstFrameCountAt = 24 + 1 + 4;

void PutU16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

// The byte offset of the first image's length field.
size_t FirstImageAt(const TCharacterFile& f) {
  // Each record is 1 length byte, the name, a 2-byte frame count and 4 bytes per frame. Show takes
  // 15 bytes, Wave 19 and Hide 11, so the first image's length is at 24 + 45 = 69.
  size_t at = 24;
  for (const auto& a : f.Animations) at += 1 + a.Name.size() + 2 + 4 * a.Frames.size();
  return at;
}
}  // namespace

TEST(CharacterFile, RoundTripKeepsEverything) {
  TCharacterFile f = SmallCharacter();
  TCharacterFile back = ReadCharacterFile(WriteCharacterFile(f));
  EXPECT_EQ(back.Width, 2);
  EXPECT_EQ(back.Height, 2);
  ASSERT_EQ(back.Animations.size(), 3u);
  EXPECT_EQ(back.Animations[1].Name, "Wave");
  ASSERT_EQ(back.Animations[1].Frames.size(), 3u);
  EXPECT_EQ(back.Animations[1].Frames[1].Image, 1);
  EXPECT_EQ(back.Animations[1].Frames[1].DurationMs, 200);
  EXPECT_EQ(back.ShowAnimation, 0);
  EXPECT_EQ(back.HideAnimation, 2);
  EXPECT_EQ(DecodeCharacterImage(back, 1), Pixels(128, 64));
  // Writing the read-back file gives the same bytes as the original.
  EXPECT_EQ(WriteCharacterFile(back), WriteCharacterFile(f));

  // "No animation" for showing and hiding also survives the round trip.
  f.ShowAnimation = f.HideAnimation = kCharacterNoAnimation;
  f.RestImage = 1;
  back = ReadCharacterFile(WriteCharacterFile(f));
  EXPECT_EQ(back.ShowAnimation, kCharacterNoAnimation);
  EXPECT_EQ(back.HideAnimation, kCharacterNoAnimation);
  EXPECT_EQ(back.RestImage, 1);
}

TEST(CharacterFile, FindsAnimationsWithoutRegardToCase) {
  TCharacterFile f = SmallCharacter();
  EXPECT_EQ(FindCharacterAnimation(f, "wAVE"), 1);
  // Only a whole name matches; a prefix is not enough.
  EXPECT_EQ(FindCharacterAnimation(f, "Wav"), kCharacterNoAnimation);
}

TEST(CharacterFile, EveryTruncationIsADamagedFile) {
  std::string bytes = WriteCharacterFile(SmallCharacter());
  // Every prefix shorter than the whole file must throw, including the empty one.
  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_THROW(ReadCharacterFile(std::string_view(bytes).substr(0, n)), ECharacterFileError) << n;
}

TEST(CharacterFile, DamagedFieldsAreRefused) {
  const TCharacterFile good = SmallCharacter();
  const std::string bytes = WriteCharacterFile(good);
  const size_t image0 = FirstImageAt(good);
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"signature", [](std::string& s) { s[0] = 'X'; }},
      {"version", [](std::string& s) { PutU16(s, 8, 2); }},
      {"width past the limit", [](std::string& s) { PutU16(s, kWidthAt, 1025); }},
      {"height zero", [](std::string& s) { PutU16(s, kWidthAt + 2, 0); }},
      {"image count past the file", [](std::string& s) { PutU16(s, kImageCountAt, 60000); }},
      {"animation count past the file",
       [](std::string& s) { PutU16(s, kAnimationCountAt, 60000); }},
      {"no animations", [](std::string& s) { PutU16(s, kAnimationCountAt, 0); }},
      {"rest image past the images", [](std::string& s) { PutU16(s, 18, 2); }},
      {"showing animation past the animations", [](std::string& s) { PutU16(s, 20, 3); }},
      {"frame count past the file", [](std::string& s) { PutU16(s, kFirstFrameCountAt, 40000); }},
      {"empty name", [](std::string& s) { s[24] = 0; }},
      {"control character in a name", [](std::string& s) { s[25] = '\n'; }},
      {"frame shows a missing image", [](std::string& s) { PutU16(s, kFirstFrameCountAt + 2, 7); }},
      {"zero duration", [](std::string& s) { PutU16(s, kFirstFrameCountAt + 4, 0); }},
      {"image length past the file", [&](std::string& s) { s[image0 + 3] = 0x7F; }},
      {"corrupt stream", [&](std::string& s) { s[image0 + 4 + 2] ^= 0x55; }},
      {"trailing bytes", [](std::string& s) { s += '\0'; }},
  };
  for (const Case& c : cases) {
    std::string s = bytes;
    c.damage(s);
    EXPECT_THROW(ReadCharacterFile(s), ECharacterFileError) << c.what;
  }
}

// The 2x2 frame needs 16 bytes, so streams inflating to 15, 17 or 0 bytes are refused. So is a
// colour channel larger than its alpha.
TEST(CharacterFile, StreamsMustInflateToExactlyOneFrame) {
  struct Case {
    const char* what;
    std::vector<uint8_t> pixels;
  } cases[] = {
      {"short", std::vector<uint8_t>(15, 0)},
      {"long", std::vector<uint8_t>(17, 0)},
      {"empty", {}},
      {"not premultiplied", {255, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  const TCharacterFile good = SmallCharacter();
  const std::string bytes = WriteCharacterFile(good);
  const size_t image0 = FirstImageAt(good);
  const uint32_t oldLen = static_cast<uint32_t>(good.Images[0].size());
  for (const Case& c : cases) {
    std::string stream = CompressCharacterImage(c.pixels);
    std::string s = bytes.substr(0, image0);
    // Puts the new stream's size in little-endian where the old image was, then the stream, then
    // everything after the old image.
    for (int i = 0; i < 4; ++i) s += static_cast<char>(stream.size() >> (8 * i) & 0xFF);
    s += stream + bytes.substr(image0 + 4 + oldLen);
    EXPECT_THROW(ReadCharacterFile(s), ECharacterFileError) << c.what;
    // The writer refuses what the reader would refuse.
    TCharacterFile f = good;
    f.Images[0] = stream;
    EXPECT_THROW(WriteCharacterFile(f), ECharacterFileError) << c.what;
  }
}

TEST(CharacterFile, LargestFrameIsAccepted) {
  TCharacterFile f;
  f.Width = f.Height = kCharacterMaxSide;
  // ImageBytes gives the size of a full frame at these sides.
  f.Images = {CompressCharacterImage(std::vector<uint8_t>(f.ImageBytes(), 0))};
  f.Animations = {{"Rest", {{0, 100}}}};
  EXPECT_EQ(ReadCharacterFile(WriteCharacterFile(f)).Width, kCharacterMaxSide);
  f.Width = kCharacterMaxSide + 1;
  // One pixel past the limit is refused by the writer itself.
  EXPECT_THROW(WriteCharacterFile(f), ECharacterFileError);
}
