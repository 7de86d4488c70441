#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/PcmAudio.h"

// AMR-NB in its single-channel file form: "#!AMR\n", then frames of 20 ms
// (160 samples at 8 kHz), each a table-of-contents byte and its speech bits.
class AmrCodec {
 public:
  static constexpr std::string_view kMagic = "#!AMR\n";
  static constexpr int kSampleRate = 8000;
  static constexpr size_t kFrameSamples = 160;
  // Longer files are refused before they are decoded (two hours).
  static constexpr size_t kMaxFrames = 2 * 3600 * 50;

  // 8 kHz mono samples as a file at 12.2 kbit/s; the last frame is filled up with
  // silence.
  static std::vector<uint8_t> encode(const std::vector<int16_t>& samples);

  // The number of frames when every frame's type is valid and its bytes are
  // there; nothing otherwise. Runs before decode allocates anything.
  static std::optional<size_t> countFrames(std::string_view bytes, std::string* error = nullptr);
  // 8 kHz mono samples, 160 per frame.
  static std::optional<PcmAudio> decode(std::string_view bytes, std::string* error = nullptr);

  // Bytes of a frame (its table-of-contents byte included) by frame type; 0 for
  // the reserved types.
  static size_t frameBytes(int frameType);
};
