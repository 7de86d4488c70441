#include "app/pagebook/data/imageScale/Bit8ImageScalingAlgorithm.h"

int Bit8ImageScalingAlgorithm::Init(const uint8_t* bits, int32_t width, int32_t height, int32_t dstWidth,
                                    int32_t dstHeight, int32_t mode) {
  return initCommon(bits, width, height, 8, dstWidth, dstHeight, mode, 8);
}

int32_t Bit8ImageScalingAlgorithm::GetOriPixelGray(int32_t x, int32_t y) const {
  return srcRow(clampY(y))[clampX(x)];
}
