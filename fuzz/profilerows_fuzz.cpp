// A brain's Config values can be anything: every decoder must take any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/base/Exception.h"
#include "core/profile/ConfigCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> names, urls;
  DecodeWebSearchEngines(text, names, urls);
  if (names.size() != urls.size()) __builtin_trap();
  // What is written back reads back the same.
  std::vector<std::string> entries = DecodeCommaText(text);
  if (DecodeCommaText(EncodeCommaText(entries)) != entries) __builtin_trap();
  DecodePosition(text);
  DecodeSpeechValue(text);
  DecodeCreationDate(text);
  DecodeOptions(text);
  return 0;
}
