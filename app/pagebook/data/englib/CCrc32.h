#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

// The check value of a container file: the standard reflected CRC-32 over its first
// 1,024 bytes and the 1,024 bytes before `count` (the whole of the first `count`
// bytes when that is at most 2,048), with bytes 60-63 taken as zeros.
class CCrc32 {
 public:
  CCrc32();
  // 0 on any failure: no file, a size that is unknown or below `count`, a failed read.
  uint32_t Get_CRC_Back(std::FILE* file, int64_t count) const;
  // The same over bytes held in memory (a file's first `count` bytes).
  uint32_t Get_CRC_Back(std::span<const uint8_t> bytes, int64_t count) const;

 private:
  static constexpr size_t kPart = 1024;
  uint32_t update(uint32_t crc, const uint8_t* bytes, size_t length) const;
  uint32_t checkValue(std::vector<uint8_t>& first, const std::vector<uint8_t>& last) const;
  std::array<uint32_t, 256> table_{};
};
