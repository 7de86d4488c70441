/*
 * Collects a body in a byte vector under an optional cap, where a negative cap means no limit;
 * begin must precede the writes.
 */
#include "platform/net/detail/MemoryBodySink.h"

#include "platform/net/HttpResponse.h"

namespace net_detail {

int MemoryBodySink::begin(const HttpResponse& head) {
  bytes_.clear();
  int64_t announced = head.expectedContentLength();
  if (maxBytes_ >= 0 && announced > maxBytes_) return NetError::kDataLengthExceedsMaximum;
  if (announced > 0) bytes_.reserve(static_cast<size_t>(announced));
  return NetError::kNone;
}

int MemoryBodySink::write(const char* data, size_t size) {
  // Checked before storing, so a refused piece leaves the earlier bytes unchanged.
  if (maxBytes_ >= 0 && static_cast<int64_t>(bytes_.size() + size) > maxBytes_)
    return NetError::kDataLengthExceedsMaximum;
  bytes_.insert(bytes_.end(), data, data + size);
  return NetError::kNone;
}

}  // namespace net_detail
