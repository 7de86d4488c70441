#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A fingerprint of a file that stays cheap for large files: the MD5 of the whole of
// a file of at most 1 MiB, or of its first and last half mebibyte, followed in both
// cases by the file size in hexadecimal. Book files and note files are identified
// by it.
class QMResFileEncryption {
 public:
  static constexpr uint64_t kWholeFileLimit = 1048576;
  static constexpr uint64_t kEdgeSize = 524288;

  // 32 lower-case hexadecimal digits, or nothing for a missing, empty or
  // unreadable file.
  static std::optional<std::string> clacFileMd5(const std::string& path);
  // The size in bytes, 0 when nothing is there.
  static uint64_t fileSizeAtPath(const std::string& path);
  // Lower-case hexadecimal without leading zeros, at most the lowest 9 digits.
  static std::string hexStrForUll(uint64_t value);
};
