/*
 * Hands the pixel view straight to the PNG or JPEG codec, turning the compression choice into the
 * codec's boolean argument.
 */
#include "platform/media/ImageEncoder.h"

#include "platform/media/internal/JpegCodec.h"
#include "platform/media/internal/PngCodec.h"

std::vector<uint8_t> ImageEncoder::png(PixelView pixels, PngCompression compression) {
  return PngCodec::encode(pixels, compression == PngCompression::Fast);
}

std::vector<uint8_t> ImageEncoder::jpeg(PixelView pixels, double quality) { return JpegCodec::encode(pixels, quality); }
