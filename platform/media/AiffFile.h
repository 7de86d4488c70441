#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/media/PcmAudio.h"

// AIFF files (and AIFF-C without compression, big- or little-endian): 8 to 32-bit
// integer samples, read as 16 bits. The chunks are checked against the bytes
// before anything is allocated.
class AiffFile {
 public:
  static std::optional<PcmAudio> decode(std::string_view bytes, std::string* error = nullptr);
};
