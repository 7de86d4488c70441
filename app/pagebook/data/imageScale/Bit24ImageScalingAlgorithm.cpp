/*
 * Runs the shared zooms over three channels at once, so each colour byte is averaged separately
 * and written back in the order it was read.
 */
#include "app/pagebook/data/imageScale/Bit24ImageScalingAlgorithm.h"

int Bit24ImageScalingAlgorithm::Init(const uint8_t* bits, int32_t width, int32_t height, int32_t dstWidth,
                                     int32_t dstHeight, int32_t mode) {
  return initCommon(bits, width, height, 24, dstWidth, dstHeight, mode, 24);
}

std::array<int32_t, 3> Bit24ImageScalingAlgorithm::pixel(int64_t x, int64_t y) const {
  // Each pixel takes three bytes, so clamped column 10 starts at byte 30 of its row.
  const uint8_t* p = srcRow(clampY(y)) + 3 * static_cast<int64_t>(clampX(x));
  return {p[0], p[1], p[2]};
}

int Bit24ImageScalingAlgorithm::SetDesPixel(int32_t x, int32_t y, const std::array<int32_t, 3>& blueGreenRed) {
  if (!GetBMP() || x < 0 || y < 0 || x >= m_nDstWidth || y >= m_nDstHeight) return 0;
  uint8_t* p = dstRow(y) + 3 * static_cast<int64_t>(x);
  // The cast keeps only the low eight bits, so callers must pass channel values from 0 to 255.
  for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(blueGreenRed[c]);
  return 1;
}

int Bit24ImageScalingAlgorithm::DoZoom1(bool box) {
  return zoomFixed<3>(
      box, [this](int64_t x, int64_t y) { return pixel(x, y); },
      [this](int32_t x, int32_t y, const std::array<int32_t, 3>& colour) { SetDesPixel(x, y, colour); });
}

int Bit24ImageScalingAlgorithm::DoZoom(bool box) {
  return zoomFloat<3>(
      box, [this](int64_t x, int64_t y) { return pixel(x, y); },
      [this](int32_t x, int32_t y, const std::array<int32_t, 3>& colour) { SetDesPixel(x, y, colour); });
}
