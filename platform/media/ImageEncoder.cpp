#include "platform/media/ImageEncoder.h"

#include "platform/media/internal/JpegCodec.h"
#include "platform/media/internal/PngCodec.h"

std::vector<uint8_t> ImageEncoder::png(PixelView pixels) { return PngCodec::encode(pixels); }

std::vector<uint8_t> ImageEncoder::jpeg(PixelView pixels, double quality) { return JpegCodec::encode(pixels, quality); }
