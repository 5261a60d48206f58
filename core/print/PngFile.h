#ifndef BRIVOLAN_CORE_PRINT_PNGFILE_H_
#define BRIVOLAN_CORE_PRINT_PNGFILE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Exception.h"

class IFileSystem;

BRIVOLAN_EXCEPTION(EPngError, Exception);

// An 8-bit RGB PNG of a top-down image given as 32-bit B, G, R, x pixels (the layout
// of a 32-bit device-independent bitmap). For looking at rendered pages.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* bgrx, size_t stride);
// Writes it through fs; raises EPngError when the file cannot be written.
void WritePngFile(IFileSystem& fs, const std::string& fileName, int width, int height,
                  const uint8_t* bgrx, size_t stride);

#endif  // BRIVOLAN_CORE_PRINT_PNGFILE_H_
