/*
 * Feeds bi-level pixels to the shared fixed-point and floating-point zooms and gives access to the
 * finished rows. Both zooms read through the virtual GetOriPixelGray, so a subclass that overrides
 * it changes the input of either one. An Init must succeed before a zoom, and the rows are fetched
 * afterwards.
 */
#include "app/pagebook/data/imageScale/BWImageScalingAlgorithm2.h"

int BWImageScalingAlgorithm2::initCommon(const uint8_t* bits, int32_t width, int32_t height, int32_t bitsPerPixel,
                                         int32_t dstWidth, int32_t dstHeight, int32_t mode, int32_t outputBits) {
  if (!setSource(bits, width, height, bitsPerPixel) || !applyMode(dstWidth, dstHeight, mode)) return 0;
  // Compares the sizes held after applyMode, not the arguments. Equality is refused too: an
  // 800-pixel-wide source with an 800-pixel-wide destination fails even if the height shrinks.
  if (m_nDstWidth >= m_nSrcWidth || m_nDstHeight >= m_nSrcHeight) return 0;
  return finishInit(outputBits);
}

int BWImageScalingAlgorithm2::Init(const uint8_t* bits, int32_t width, int32_t height, int32_t bitsPerPixel,
                                   int32_t white, int32_t dstWidth, int32_t dstHeight, int32_t mode,
                                   int32_t outputBits) {
  if (!bits || bitsPerPixel != 1) return 0;
  m_nWhite = white != 0 ? 1 : 0;
  return initCommon(bits, width, height, 1, dstWidth, dstHeight, mode, outputBits);
}

// Stores nothing, so a 1 from this overload does not mean that a source is ready to zoom.
int BWImageScalingAlgorithm2::Init(const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t) { return 1; }

int32_t BWImageScalingAlgorithm2::GetOriPixelGray(int32_t x, int32_t y) const { return bilevelGray(x, y, m_nWhite); }

int BWImageScalingAlgorithm2::DoZoom1(bool box) {
  return zoomFixed<1>(
      box,
      [this](int64_t x, int64_t y) {
        return std::array<int32_t, 1>{GetOriPixelGray(static_cast<int32_t>(x), static_cast<int32_t>(y))};
      },
      [this](int32_t x, int32_t y, const std::array<int32_t, 1>& grey) { SetDesPixelIndex(x, y, grey[0]); });
}

int BWImageScalingAlgorithm2::DoZoom(bool box) {
  return zoomFloat<1>(
      box,
      [this](int64_t x, int64_t y) {
        return std::array<int32_t, 1>{GetOriPixelGray(static_cast<int32_t>(x), static_cast<int32_t>(y))};
      },
      [this](int32_t x, int32_t y, const std::array<int32_t, 1>& grey) { SetDesPixelIndex(x, y, grey[0]); });
}

const uint8_t* BWImageScalingAlgorithm2::GetBits(int32_t row) {
  if (!GetBMP() || row < 0 || row >= m_nDstHeight) return nullptr;
  return dstRow(row);
}

int64_t BWImageScalingAlgorithm2::GetImageSize() const { return pixelBytes(); }
