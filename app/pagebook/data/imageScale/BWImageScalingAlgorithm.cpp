/*
 * Connects one-bit pages to the shared fixed-point zoom, giving it one callback that reads a
 * source pixel as grey and one that stores the averaged grey.
 */
#include "app/pagebook/data/imageScale/BWImageScalingAlgorithm.h"

int BWImageScalingAlgorithm::Init(const uint8_t* bits, int32_t width, int32_t height, int32_t bitsPerPixel,
                                  int32_t white, int32_t dstWidth, int32_t dstHeight, int32_t mode,
                                  int32_t outputBits) {
  if (!bits || bitsPerPixel != 1) return 0;
  if (!setSource(bits, width, height, 1) || !applyMode(dstWidth, dstHeight, mode)) return 0;
  // Any nonzero argument means that set bits are white.
  m_nWhite = white != 0 ? 1 : 0;
  return finishInit(outputBits);
}

int BWImageScalingAlgorithm::DoZoom1(bool box) {
  return zoomFixed<1>(
      box, [this](int64_t x, int64_t y) { return std::array<int32_t, 1>{bilevelGray(x, y, m_nWhite)}; },
      [this](int32_t x, int32_t y, const std::array<int32_t, 1>& grey) { SetDesPixelIndex(x, y, grey[0]); });
}
