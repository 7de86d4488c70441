#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/media/PcmAudio.h"

enum class AudioFileType { Unknown, Wav, Aiff, Amr };

// The one entry for reading sound files: the type from the first bytes (never the
// name), then the matching reader.
class AudioFileReader {
 public:
  static constexpr size_t kMaxFileBytes = 256u << 20;

  static AudioFileType sniff(std::string_view bytes);
  static std::optional<PcmAudio> decode(std::string_view bytes, std::string* error = nullptr);
  // Files longer than kMaxFileBytes are refused unread.
  static std::optional<PcmAudio> decodeFile(const std::string& path, std::string* error = nullptr);
  // The file's bytes, or nothing (missing, unreadable, too long).
  static std::optional<std::string> readFile(const std::string& path, std::string* error = nullptr);
};
