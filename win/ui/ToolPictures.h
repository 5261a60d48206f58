#ifndef BRIVOLAN_WIN_UI_TOOLPICTURES_H_
#define BRIVOLAN_WIN_UI_TOOLPICTURES_H_

#include <cstdint>
#include <vector>

#include "win/base/Win.h"

// The small pictures of the programs' tool bars, drawn here at the size asked for
// (premultiplied 32-bit pixels, so their edges blend with any bar).
enum class TToolPicture {
  Save,
  Print,
  Find,
  Edit,
  AddNew,
  Delete,
  Apply,
  Cancel,
  Copy,
  Cut,
  Paste
};

// One picture's pixels, top row first, as BGRA with premultiplied alpha.
std::vector<uint32_t> DrawToolPicture(TToolPicture picture, int size, bool disabled = false);

// The picture as a 32-bit bitmap with premultiplied alpha, for AlphaBlend; the caller
// deletes it. Null when the system has no memory for it.
HBITMAP MakeToolPictureBitmap(TToolPicture picture, int size, bool disabled = false);

#endif  // BRIVOLAN_WIN_UI_TOOLPICTURES_H_
