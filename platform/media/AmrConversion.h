#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a conversion wrote.
struct AmrConversionResult {
  bool succeeded = false;
  double duration = 0;      // seconds of sound in the written file
  int durationSeconds = 0;  // its whole seconds (3.2 s gives 3)
  std::string error;
};

// Voice clips between WAV and AMR-NB: a WAV of any rate and channel count becomes
// an 8 kHz mono AMR file (resampled with soxr); an AMR file becomes a 16-bit
// 8 kHz mono WAV. Files are written whole through a temporary (0600), so a failed
// conversion leaves no partial file.
class AmrConversion {
 public:
  static AmrConversionResult wavToAmr(const std::string& wavPath, const std::string& amrPath);
  static AmrConversionResult amrToWav(const std::string& amrPath, const std::string& wavPath);

  // The same in memory; `result` (optional) gets the duration or the error.
  static std::optional<std::vector<uint8_t>> encodeWavToAmr(std::string_view wav, AmrConversionResult* result = nullptr);
  static std::optional<std::vector<uint8_t>> decodeAmrToWav(std::string_view amr, AmrConversionResult* result = nullptr);
};
