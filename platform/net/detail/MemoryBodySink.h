#pragma once

#include <cstdint>
#include <vector>

#include "platform/net/HttpBodySink.h"

namespace net_detail {

// Keeps the body in memory, refusing one larger than the cap: by its announced
// length before any byte is stored, or as soon as the bytes pass the cap.
class MemoryBodySink final : public HttpBodySink {
 public:
  explicit MemoryBodySink(int64_t maxBytes) : maxBytes_(maxBytes) {}

  int begin(const HttpResponse& head) override;
  int write(const char* data, size_t size) override;

  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  int64_t maxBytes_;
  std::vector<uint8_t> bytes_;
};

}  // namespace net_detail
