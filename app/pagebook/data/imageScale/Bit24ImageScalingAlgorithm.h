#pragma once

#include <array>
#include <cstdint>

#include "app/pagebook/data/imageScale/BWImageScalingAlgorithm2.h"

// The area scaler for 24-bit colour pictures (blue, green, red bytes), to 24 bits;
// every channel is averaged by itself.
class Bit24ImageScalingAlgorithm : public BWImageScalingAlgorithm2 {
 public:
  using BWImageScalingAlgorithm2::Init;
  int Init(const uint8_t* bits, int32_t width, int32_t height, int32_t dstWidth, int32_t dstHeight,
           int32_t mode) override;
  int DoZoom(bool box) override;
  int DoZoom1(bool box) override;
  // Writes blue, green and red: 1, or 0 outside the destination.
  int SetDesPixel(int32_t x, int32_t y, const std::array<int32_t, 3>& blueGreenRed);

 private:
  std::array<int32_t, 3> pixel(int64_t x, int64_t y) const;
};
