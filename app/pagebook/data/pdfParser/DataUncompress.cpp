/*
 * Inflates a block whose final size is unknown by repeating the whole zlib call with a larger
 * buffer until it fits, fails or reaches the limit.
 */
#include "app/pagebook/data/pdfParser/DataUncompress.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

int DataUncompress(std::vector<uint8_t>& out, uint64_t& length, const uint8_t* source, uint64_t sourceLength) {
  out.clear();
  out.shrink_to_fit();
  if (!source || sourceLength > std::numeric_limits<uLong>::max()) return 0;
  // Capping before adding 1 avoids overflow, and the buffer is never empty. A guess of 100 gives
  // tries of 101, 202, 404 and so on, with a last one at exactly the limit.
  uint64_t capacity = std::min<uint64_t>(length, kMaxInflatedBytes - 1) + 1;
  for (;;) {
    out.assign(capacity, 0);
    uLongf produced = static_cast<uLongf>(capacity);
    const int result = uncompress(out.data(), &produced, source, static_cast<uLong>(sourceLength));
    if (result == Z_OK) {
      out.resize(produced);
      length = produced;
      return 1;
    }
    if (result != Z_BUF_ERROR || capacity >= kMaxInflatedBytes) break;
    capacity = std::min<uint64_t>(capacity * 2, kMaxInflatedBytes);
  }
  out.clear();
  out.shrink_to_fit();
  return 0;
}
