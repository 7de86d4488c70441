#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/PcmAudio.h"

// RIFF WAVE files of integer PCM. Written as the canonical 44-byte header and
// 16-bit samples; read with 8, 16, 24 or 32-bit samples (also the extensible
// form), converted to 16 bits.
class WavFile {
 public:
  static constexpr size_t kHeaderSize = 44;
  static constexpr int kMaxChannels = 8;
  static constexpr int kMaxSampleRate = 384000;

  // The canonical header for `dataBytes` bytes of samples.
  static std::vector<uint8_t> header(int sampleRate, int channels, int bitsPerSample, uint32_t dataBytes);
  // A whole file of 16-bit samples.
  static std::vector<uint8_t> encode(const PcmAudio& audio);

  // The header's chunks are checked against the bytes before anything is
  // allocated; a data chunk that claims more than the file holds (a recording cut
  // off before its header was fixed) gives the whole frames that are there.
  static std::optional<PcmAudio> decode(std::string_view bytes, std::string* error = nullptr);
};
