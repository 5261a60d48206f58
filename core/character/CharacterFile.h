#ifndef BRIVOLAN_CORE_CHARACTER_CHARACTERFILE_H_
#define BRIVOLAN_CORE_CHARACTER_CHARACTERFILE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Exception.h"

// A character file (".acs"): one self-contained file holding the frame size, the images
// (each a zlib stream of 32-bit premultiplied BGRA pixels, top row first) and the named
// animations, each a list of frames that show an image for a time. The byte layout is in
// docs/architecture/character.md.

// The file is not a character file of ours, or it is truncated or damaged.
BRIVOLAN_EXCEPTION(ECharacterFileError, Exception);

constexpr int kCharacterMaxSide = 1024;
constexpr size_t kCharacterMaxName = 64;
constexpr int kCharacterNoAnimation = -1;

struct TCharacterFrame {
  uint16_t Image = 0;
  uint16_t DurationMs = 100;  // 1 to 60000
};

struct TCharacterAnimation {
  std::string Name;                     // 1 to 64 bytes of code-page text, no control characters
  std::vector<TCharacterFrame> Frames;  // at least one
};

struct TCharacterFile {
  int Width = 0;
  int Height = 0;
  std::vector<TCharacterAnimation> Animations;  // at least one
  int ShowAnimation = kCharacterNoAnimation;    // index into Animations or none
  int HideAnimation = kCharacterNoAnimation;
  int RestImage = 0;                // shown between animations
  std::vector<std::string> Images;  // zlib streams, each of Width*Height*4 bytes

  size_t ImageBytes() const { return static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4; }
};

// Parses and checks the whole file: every count, size and name against the file before
// anything is allocated for it, and every image stream by inflating it. Images stay
// compressed (DecodeCharacterImage inflates one when it is shown). Throws ECharacterFileError.
TCharacterFile ReadCharacterFile(std::string_view bytes);

// The file's bytes; throws ECharacterFileError for data the reader would refuse.
std::string WriteCharacterFile(const TCharacterFile& file);

// Pixels of one image, Width*Height*4 bytes; throws ECharacterFileError when damaged.
std::vector<uint8_t> DecodeCharacterImage(const TCharacterFile& file, size_t image);
// A zlib stream of the pixels, for the writer.
std::string CompressCharacterImage(const std::vector<uint8_t>& pixels);

// Index of the animation called name, without regard to case; kCharacterNoAnimation if none.
int FindCharacterAnimation(const TCharacterFile& file, std::string_view name);

#endif  // BRIVOLAN_CORE_CHARACTER_CHARACTERFILE_H_
