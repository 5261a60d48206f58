// A character file may come from anyone: a brain names it and the properties window
// copies any ".acs" into the data folder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/character/CharacterFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    TCharacterFile f =
        ReadCharacterFile(std::string_view(reinterpret_cast<const char*>(data), size));
    // What the reader accepts decodes, points inside itself and writes back unchanged.
    for (size_t i = 0; i < f.Images.size(); ++i)
      if (DecodeCharacterImage(f, i).size() != f.ImageBytes()) __builtin_trap();
    for (const TCharacterAnimation& a : f.Animations)
      for (const TCharacterFrame& fr : a.Frames)
        if (fr.Image >= f.Images.size()) __builtin_trap();
    if (WriteCharacterFile(f) != std::string_view(reinterpret_cast<const char*>(data), size))
      __builtin_trap();
  } catch (const ECharacterFileError&) {
  }
  return 0;
}
