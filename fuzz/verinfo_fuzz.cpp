/*
 * Parses arbitrary bytes as a version resource, then looks up ProductName in the result.
 */
#include <cstddef>
#include <cstdint>

#include "core/base/VerInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TVerResourceInfo info = ParseVersionResource(data, size);
  (void)VersionValuePath(info, "ProductName");
  return 0;
}
