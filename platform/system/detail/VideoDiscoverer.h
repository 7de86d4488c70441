#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The length of a video file, read by GStreamer's discoverer (the container's
// duration, without playing it). Answers are kept per path, size and date, so an
// unchanged file is read once per process.
class VideoDiscoverer {
 public:
  static constexpr double kTimeoutSeconds = 10;
  // Seconds; nothing when GStreamer cannot read the file.
  static std::optional<double> durationSeconds(const std::string& path, uint64_t size, double date);
};
