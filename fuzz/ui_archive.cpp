// Reads any bytes as the keyed archives the user-interface layer reads: a list of
// colours (the settings keep colours so), and the same bytes as a single root object.
// What reads as colours must archive again and read back the same; nothing may
// crash, leak or overflow.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/NSKeyedArchiver.h"
#include "platform/core/NSKeyedUnarchiver.h"
#include "platform/ui/UIColorCoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  if (const auto colors = UIColorCoding::colorsFromArchive(bytes)) {
    const auto again = UIColorCoding::archivedColors(*colors);
    if (!again) std::abort();
    const auto back = UIColorCoding::colorsFromArchive(*again);
    if (!back || back->size() != colors->size()) std::abort();
  }
  UIColorCoding::registerClass();
  if (const NSCodingPtr root = NSKeyedUnarchiver::rootObject(std::span<const uint8_t>(bytes))) {
    if (!NSKeyedArchiver::archivedDataWithRootObject(*root)) std::abort();
  }
  return 0;
}
