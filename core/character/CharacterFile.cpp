/*
 * Reads, writes and validates the character file format. The layout is an 8-byte signature, a
 * 16-bit version, seven 16-bit header fields, then each animation's name and frames, then each
 * image as a 32-bit length followed by a zlib stream; numbers are little-endian. ReadCharacterFile
 * checks structure as it reads and bounds every count by the bytes left before allocating. It ends
 * with Check for the cross-references. WriteCharacterFile runs Check first and emits the same
 * layout. Images stay compressed in a TCharacterFile and are inflated only to be checked, or by
 * DecodeCharacterImage.
 */
#include "core/character/CharacterFile.h"

#include <zlib.h>

#include "core/base/CodePage.h"

namespace {
constexpr char kSignature[8] = {'B', 'R', 'V', 'C', 'H', 'A', 'R', '\x1A'};
constexpr uint16_t kVersion = 1;
// kNone marks a missing showing or hiding animation on disk, and so it is refused as a count.
constexpr uint16_t kNone = 0xFFFF;
constexpr size_t kHeaderSize = 24;
constexpr uint16_t kMaxDurationMs = 60000;
// Smallest encodings, used to bound counts against the bytes left before allocating.
constexpr size_t kMinAnimationSize = 1 + 1 + 2 + 4;  // name length, one byte, count, frame
constexpr size_t kFrameSize = 4;
constexpr size_t kMinImageSize = 4 + 8;  // length and the smallest zlib stream

[[noreturn]] void Damaged(const std::string& what) {
  throw ECharacterFileError("The character file is damaged: " + what);
}

class TReader {
public:
  explicit TReader(std::string_view b) : b_(b) {}
  size_t Left() const { return b_.size() - pos_; }
  std::string_view Take(size_t n, const char* what) {
    // Every read goes through Take, so a short file throws ECharacterFileError naming what was
    // being read instead of reading past b_.
    if (n > Left()) Damaged(std::string(what) + " runs past the end of the file");
    std::string_view s = b_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  uint8_t U8(const char* what) { return static_cast<uint8_t>(Take(1, what)[0]); }
  uint16_t U16(const char* what) {
    std::string_view s = Take(2, what);
    return static_cast<uint16_t>(static_cast<uint8_t>(s[0]) | static_cast<uint8_t>(s[1]) << 8);
  }
  uint32_t U32(const char* what) {
    std::string_view s = Take(4, what);
    uint32_t v = 0;
    // Bytes are taken from last to first, so 01 02 00 00 gives 0x0201.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[static_cast<size_t>(i)]);
    return v;
  }

private:
  std::string_view b_;
  size_t pos_ = 0;
};

void PutU16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}
void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

bool ValidName(std::string_view name) {
  // Bytes of 0x80 and above pass.
  if (name.empty() || name.size() > kCharacterMaxName) return false;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

// Inflates one image into out (exactly out.size() bytes); false when the stream is bad,
// short, long or followed by bytes of its own slot.
bool InflateExactly(std::string_view stream, uint8_t* out, size_t size) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out;
  z.avail_out = static_cast<uInt>(size);
  // One call with Z_FINISH has to complete the stream, since the input and the output space are
  // both given whole.
  int rc = inflate(&z, Z_FINISH);
  // Anything but a stream that ends exactly at the frame's last byte and the slot's last
  // byte is damage: short, long (Z_BUF_ERROR or Z_OK with output full) or trailing bytes.
  bool ok = rc == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
  inflateEnd(&z);
  return ok;
}

bool Premultiplied(const uint8_t* p, size_t size) {
  for (size_t i = 0; i + 3 < size; i += 4)
    if (p[i] > p[i + 3] || p[i + 1] > p[i + 3] || p[i + 2] > p[i + 3]) return false;
  return true;
}

void Check(const TCharacterFile& f) {
  if (f.Width < 1 || f.Height < 1 || f.Width > kCharacterMaxSide || f.Height > kCharacterMaxSide)
    Damaged("frame size " + std::to_string(f.Width) + "x" + std::to_string(f.Height) +
            " is out of range");
  if (f.Images.empty() || f.Images.size() >= kNone) Damaged("image count is out of range");
  if (f.Animations.empty() || f.Animations.size() >= kNone)
    Damaged("animation count is out of range");
  // kCharacterNoAnimation is allowed only for the showing and hiding animations.
  auto animationIndex = [&](int i) {
    return i == kCharacterNoAnimation || (i >= 0 && static_cast<size_t>(i) < f.Animations.size());
  };
  if (!animationIndex(f.ShowAnimation) || !animationIndex(f.HideAnimation))
    Damaged("showing or hiding animation is out of range");
  if (f.RestImage < 0 || static_cast<size_t>(f.RestImage) >= f.Images.size())
    Damaged("rest image is out of range");
  for (const TCharacterAnimation& a : f.Animations) {
    if (!ValidName(a.Name))
      Damaged("an animation name is empty, too long or holds control characters");
    if (a.Frames.empty() || a.Frames.size() >= kNone)
      Damaged("animation \"" + a.Name + "\" has no frames or too many");
    for (const TCharacterFrame& fr : a.Frames) {
      if (fr.Image >= f.Images.size())
        Damaged("animation \"" + a.Name + "\" shows an image that is not there");
      if (fr.DurationMs < 1 || fr.DurationMs > kMaxDurationMs)
        Damaged("animation \"" + a.Name + "\" has a frame duration out of range");
    }
  }
}
}  // namespace

TCharacterFile ReadCharacterFile(std::string_view bytes) {
  TReader r(bytes);
  if (r.Take(sizeof kSignature, "the signature") != std::string_view(kSignature, sizeof kSignature))
    Damaged("it is not a character file");
  if (uint16_t v = r.U16("the version"); v != kVersion)
    Damaged("version " + std::to_string(v) + " is not known");
  TCharacterFile f;
  f.Width = r.U16("the header");
  f.Height = r.U16("the header");
  uint16_t images = r.U16("the header");
  uint16_t animations = r.U16("the header");
  f.RestImage = r.U16("the header");
  uint16_t show = r.U16("the header");
  uint16_t hide = r.U16("the header");
  // kNone on disk becomes kCharacterNoAnimation in memory; WriteCharacterFile maps it back.
  f.ShowAnimation = show == kNone ? kCharacterNoAnimation : show;
  f.HideAnimation = hide == kNone ? kCharacterNoAnimation : hide;
  // Sizes first: a frame larger than the limit is refused before anything is inflated.
  if (f.Width < 1 || f.Height < 1 || f.Width > kCharacterMaxSide || f.Height > kCharacterMaxSide)
    Damaged("frame size " + std::to_string(f.Width) + "x" + std::to_string(f.Height) +
            " is out of range");
  if (images == 0 || images == kNone || animations == 0 || animations == kNone)
    Damaged("a count is out of range");
  // The claimed counts need at least their smallest encodings in the bytes left before anything is
  // resized. For example, 100 animations and 10 images need 100 * 8 + 10 * 12 = 920 bytes.
  if (static_cast<size_t>(animations) * kMinAnimationSize +
          static_cast<size_t>(images) * kMinImageSize >
      r.Left())
    Damaged("the counts claim more than the file holds");

  f.Animations.resize(animations);
  for (TCharacterAnimation& a : f.Animations) {
    uint8_t len = r.U8("an animation name");
    a.Name = std::string(r.Take(len, "an animation name"));
    if (!ValidName(a.Name))
      Damaged("an animation name is empty, too long or holds control characters");
    uint16_t frames = r.U16("a frame count");
    // Bounding frames by the bytes left caps the resize below at what the file can actually hold.
    if (frames == 0 || frames == kNone || static_cast<size_t>(frames) * kFrameSize > r.Left())
      Damaged("animation \"" + a.Name + "\" claims more frames than the file holds");
    a.Frames.resize(frames);
    for (TCharacterFrame& fr : a.Frames) {
      fr.Image = r.U16("a frame");
      fr.DurationMs = r.U16("a frame");
    }
  }
  // Checked again now that the animations' real sizes are known.
  if (static_cast<size_t>(images) * kMinImageSize > r.Left())
    Damaged("the image count claims more than the file holds");

  // One scratch buffer the size of a whole frame is reused to check every image.
  std::vector<uint8_t> scratch(f.ImageBytes());
  f.Images.reserve(images);
  for (uint16_t i = 0; i < images; ++i) {
    uint32_t len = r.U32("an image length");
    std::string_view stream = r.Take(len, "an image");
    // Each image has to inflate to exactly one frame and be premultiplied; only the compressed
    // stream is kept.
    if (!InflateExactly(stream, scratch.data(), scratch.size()))
      Damaged("image " + std::to_string(i) + " does not inflate to one frame");
    if (!Premultiplied(scratch.data(), scratch.size()))
      Damaged("image " + std::to_string(i) + " is not premultiplied");
    f.Images.emplace_back(stream);
  }
  if (r.Left() != 0) Damaged("bytes follow the last image");
  // Check repeats the range tests and adds the cross-references: frame images, rest image, showing
  // and hiding animations, and frame durations.
  Check(f);
  return f;
}

std::string WriteCharacterFile(const TCharacterFile& f) {
  // Checked before any output is built. The images are then inflated again below, since Check does
  // not look inside them.
  Check(f);
  std::string out(kSignature, sizeof kSignature);
  PutU16(out, kVersion);
  PutU16(out, static_cast<uint32_t>(f.Width));
  PutU16(out, static_cast<uint32_t>(f.Height));
  PutU16(out, static_cast<uint32_t>(f.Images.size()));
  PutU16(out, static_cast<uint32_t>(f.Animations.size()));
  PutU16(out, static_cast<uint32_t>(f.RestImage));
  PutU16(out,
         f.ShowAnimation == kCharacterNoAnimation ? kNone : static_cast<uint32_t>(f.ShowAnimation));
  PutU16(out,
         f.HideAnimation == kCharacterNoAnimation ? kNone : static_cast<uint32_t>(f.HideAnimation));
  for (const TCharacterAnimation& a : f.Animations) {
    // The name length takes one byte, matching U8 in the reader.
    out += static_cast<char>(a.Name.size());
    out += a.Name;
    PutU16(out, static_cast<uint32_t>(a.Frames.size()));
    for (const TCharacterFrame& fr : a.Frames) {
      PutU16(out, fr.Image);
      PutU16(out, fr.DurationMs);
    }
  }
  std::vector<uint8_t> scratch(f.ImageBytes());
  for (size_t i = 0; i < f.Images.size(); ++i) {
    const std::string& s = f.Images[i];
    // A stream longer than 32 bits can count could not have its length written.
    if (s.size() > 0xFFFFFFFFu || !InflateExactly(s, scratch.data(), scratch.size()) ||
        !Premultiplied(scratch.data(), scratch.size()))
      Damaged("image " + std::to_string(i) + " is not one premultiplied frame");
    PutU32(out, static_cast<uint32_t>(s.size()));
    out += s;
  }
  return out;
}

std::vector<uint8_t> DecodeCharacterImage(const TCharacterFile& f, size_t image) {
  if (image >= f.Images.size()) Damaged("image " + std::to_string(image) + " is not there");
  // Inflates afresh at each call; the pixels are not checked for premultiplication here.
  std::vector<uint8_t> pixels(f.ImageBytes());
  if (!InflateExactly(f.Images[image], pixels.data(), pixels.size()))
    Damaged("image " + std::to_string(image) + " does not inflate to one frame");
  return pixels;
}

std::string CompressCharacterImage(const std::vector<uint8_t>& pixels) {
  // compressBound is the most that compress2 can produce, so the buffer is large enough; it is cut
  // to the real size afterwards.
  uLongf size = compressBound(static_cast<uLong>(pixels.size()));
  std::string out(size, '\0');
  // This writes the zlib format that InflateExactly reads, and WriteCharacterFile still checks
  // that the stream inflates to one premultiplied frame.
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, pixels.data(),
                static_cast<uLong>(pixels.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw ECharacterFileError("An image could not be compressed");
  out.resize(size);
  return out;
}

int FindCharacterAnimation(const TCharacterFile& f, std::string_view name) {
  // Both sides go through AnsiLowerCase, so case is ignored. With duplicate names, which Check
  // does not refuse, the first index wins.
  std::string want = AnsiLowerCase(name);
  for (size_t i = 0; i < f.Animations.size(); ++i)
    if (AnsiLowerCase(f.Animations[i].Name) == want) return static_cast<int>(i);
  return kCharacterNoAnimation;
}
