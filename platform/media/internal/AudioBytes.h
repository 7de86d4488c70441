#pragma once

// Little- and big-endian reads and writes for the audio file formats. Callers
// check the length before they read.

#include <cstdint>
#include <string_view>
#include <vector>

namespace audio_bytes {

inline uint32_t byteAt(std::string_view d, size_t at) { return static_cast<uint8_t>(d[at]); }
inline uint32_t le16(std::string_view d, size_t at) { return byteAt(d, at) | (byteAt(d, at + 1) << 8); }
inline uint32_t le32(std::string_view d, size_t at) { return le16(d, at) | (le16(d, at + 2) << 16); }
inline uint32_t be16(std::string_view d, size_t at) { return (byteAt(d, at) << 8) | byteAt(d, at + 1); }
inline uint32_t be32(std::string_view d, size_t at) { return (be16(d, at) << 16) | be16(d, at + 2); }
inline bool tagAt(std::string_view d, size_t at, std::string_view tag) {
  return d.size() >= at + tag.size() && d.substr(at, tag.size()) == tag;
}

inline void putLe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void putLe32(std::vector<uint8_t>& out, uint32_t v) {
  putLe16(out, v & 0xFFFF);
  putLe16(out, v >> 16);
}
inline void putTag(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

// One sample of `bytes` bytes (1 to 4) as a 16-bit sample: the top 16 bits of wider
// samples; 8-bit samples are unsigned in WAV files and signed in AIFF files.
inline int16_t sampleAt(std::string_view d, size_t at, int bytes, bool bigEndian, bool unsigned8) {
  if (bytes == 1) {
    const int v = static_cast<int>(byteAt(d, at));
    return static_cast<int16_t>((unsigned8 ? v - 128 : static_cast<int8_t>(v)) * 256);
  }
  // The two most significant bytes.
  const size_t high = bigEndian ? at : at + bytes - 1;
  const size_t next = bigEndian ? at + 1 : at + bytes - 2;
  return static_cast<int16_t>((byteAt(d, high) << 8) | byteAt(d, next));
}

}  // namespace audio_bytes
