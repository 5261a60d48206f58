#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/html/HtmlToRtf.h"
#include "core/html/SafeAddress.h"
#include "core/html/StartPage.h"
#include "core/html/Transforms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view html(reinterpret_cast<const char*>(data), size);
  // As the balloon shows an answer: transformed, in the start page, converted.
  TRichText r = StartPageRichText(PrepareBalloonHtml(html));
  for (const TRichLink& l : r.Links)
    if (l.Start < 0 || l.End <= l.Start || !IsWebOrMailAddress(l.Address)) std::abort();
  (void)HtmlToRichText(html);
  return 0;
}
