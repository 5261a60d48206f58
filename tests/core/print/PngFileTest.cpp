#include "core/print/PngFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

TEST(PngFile, HeaderAndPixelsRoundTrip) {
  // 2 x 1: a red and a blue pixel, B G R x.
  const uint8_t px[] = {0, 0, 255, 0, 255, 0, 0, 0};
  std::vector<uint8_t> png = EncodePng(2, 1, px, 8);
  ASSERT_GT(png.size(), 8u + 25u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(png[19], 2);  // width
  EXPECT_EQ(png[23], 1);  // height
  // IDAT follows IHDR (8 + 4 + 4 + 13 + 4 = 33): inflate it back.
  uint32_t len = (png[33] << 24) | (png[34] << 16) | (png[35] << 8) | png[36];
  EXPECT_EQ(std::string(png.begin() + 37, png.begin() + 41), "IDAT");
  uint8_t raw[16];
  uLongf rawLen = sizeof raw;
  ASSERT_EQ(uncompress(raw, &rawLen, png.data() + 41, len), Z_OK);
  ASSERT_EQ(rawLen, 7u);
  const uint8_t want[] = {0, 255, 0, 0, 0, 0, 255};
  EXPECT_EQ(0, memcmp(raw, want, 7));
  EXPECT_THROW(EncodePng(0, 1, px, 8), EPngError);
}
