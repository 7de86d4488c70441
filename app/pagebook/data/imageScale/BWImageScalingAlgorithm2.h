#pragma once

#include <cstdint>

#include "app/pagebook/data/imageScale/ImageScalingBase.h"

// The book engine's copy of the area scaler, for bi-level pictures (and, through its
// subclasses, 8-bit grey and 24-bit colour ones): the destination must be smaller
// than the source in both directions, and there is a floating-point zoom beside the
// fixed-point one.
class BWImageScalingAlgorithm2 : public ImageScalingBase {
 public:
  virtual int Init(const uint8_t* bits, int32_t width, int32_t height, int32_t bitsPerPixel, int32_t white,
                   int32_t dstWidth, int32_t dstHeight, int32_t mode, int32_t outputBits);
  // For grey and colour sources (the subclasses); the bi-level scaler only answers 1.
  virtual int Init(const uint8_t* bits, int32_t width, int32_t height, int32_t dstWidth, int32_t dstHeight,
                   int32_t mode);
  // The floating-point zoom: `box` averages whole pixels, otherwise partial pixels count
  // by the share of the box they cover.
  virtual int DoZoom(bool box);
  virtual int DoZoom1(bool box);
  virtual int32_t GetOriPixelGray(int32_t x, int32_t y) const;

  // Start of the destination's pixel rows (row 0), or of `row` when it lies below the
  // height; nothing otherwise.
  const uint8_t* GetBits(int32_t row = 0);
  int64_t GetImageSize() const;

 protected:
  // The checks every member of the family makes after sizing.
  int initCommon(const uint8_t* bits, int32_t width, int32_t height, int32_t bitsPerPixel, int32_t dstWidth,
                 int32_t dstHeight, int32_t mode, int32_t outputBits);

  int32_t m_nWhite = 1;
};
