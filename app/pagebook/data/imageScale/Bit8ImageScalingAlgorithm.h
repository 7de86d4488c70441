#pragma once

#include <cstdint>

#include "app/pagebook/data/imageScale/BWImageScalingAlgorithm2.h"

// The area scaler for 8-bit grey pictures, to 8 bits of 256 greys.
class Bit8ImageScalingAlgorithm : public BWImageScalingAlgorithm2 {
 public:
  using BWImageScalingAlgorithm2::Init;
  int Init(const uint8_t* bits, int32_t width, int32_t height, int32_t dstWidth, int32_t dstHeight,
           int32_t mode) override;
  // The byte of the pixel (clamped to the picture).
  int32_t GetOriPixelGray(int32_t x, int32_t y) const override;
};
