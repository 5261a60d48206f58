/*
 * Turns a 32-bit B, G, R, x pixel buffer into a minimal PNG byte stream and can write it to a
 * file. EncodePng repacks each row as R, G, B behind a filter byte, deflates all rows in one zlib
 * call, then wraps the result in the signature and the IHDR, IDAT and IEND chunks built by Chunk
 * and Put32. WritePngFile encodes first, so an empty image raises before the file system is
 * touched.
 */
#include "core/print/PngFile.h"

#include "core/files/IFileSystem.h"

#include <zlib.h>

#include <memory>

namespace {
// Appends v most significant byte first, the byte order PNG uses for every integer.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the four type bytes and the data but not the length, so start is taken after
  // Put32.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<uint32_t>(crc));
}
}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* bgrx, size_t stride) {
  if (width <= 0 || height <= 0) throw EPngError("Empty image");
  std::vector<uint8_t> raw;
  // Each row is one filter byte plus 3 bytes per pixel: a 2 by 2 image gives 2 * (1 + 6) = 14
  // bytes.
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    // stride may be wider than 4 * width when rows are padded; the fourth byte of each pixel is
    // dropped.
    const uint8_t* row = bgrx + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      raw.push_back(row[4 * x + 2]);
      raw.push_back(row[4 * x + 1]);
      raw.push_back(row[4 * x]);
    }
  }
  // compressBound gives the worst-case size, so compress2 has room; packedSize then becomes the
  // real length, which the resize keeps.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    throw EPngError("Image compression failed");
  packed.resize(packedSize);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

void WritePngFile(IFileSystem& fs, const std::string& fileName, int width, int height,
                  const uint8_t* bgrx, size_t stride) {
  std::vector<uint8_t> png = EncodePng(width, height, bgrx, stride);
  try {
    WriteWholeFile(fs, fileName,
                   std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  } catch (const EStreamError&) {
    // Stream errors are turned into EPngError naming the file; other exceptions pass through
    // unchanged.
    throw EPngError("Cannot write the image " + fileName);
  }
}
