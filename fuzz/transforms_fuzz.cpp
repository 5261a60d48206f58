#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/html/Transforms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte picks the parts a link shows; the rest is the answer.
  TUrlParts parts = size ? static_cast<TUrlParts>(data[0] & 0x3F) : static_cast<TUrlParts>(upHost);
  (void)UrlsToLinks(text, parts);
  (void)EmailsToLinks(text);
  (void)LineBreaksToHtml(text);
  (void)PrepareBalloonHtml(text);
  return 0;
}
