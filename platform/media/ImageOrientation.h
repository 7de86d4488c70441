#pragma once

#include "platform/media/PixelBuffer.h"

// How a stored picture is turned to be shown upright, numbered as the EXIF
// orientation tag numbers it.
enum class ImageOrientation {
  Up = 1, UpMirrored, Down, DownMirrored, LeftMirrored, Right, RightMirrored, Left,
};

// Whether the upright picture is the stored one turned a quarter (width and height swap).
bool orientationSwapsSides(ImageOrientation orientation);
// The upright picture; the same pixels moved for Up.
std::optional<PixelBuffer> uprightPixels(PixelBuffer pixels, ImageOrientation orientation);
