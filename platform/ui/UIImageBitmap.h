#pragma once

#include <cstdint>
#include <vector>

class UIImage;

// The image's pixels in bulk as 8-bit R, G, B, A (premultiplied alpha last), rows
// top-down of exactly width × 4 bytes: what a bitmap context of the image's own pixel
// size in device RGB holds after the image is drawn into it. Empty for an empty image.
std::vector<uint8_t> UIImageRGBA8Bitmap(const UIImage& image);
