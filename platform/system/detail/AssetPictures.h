#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIImage.h"

// The pictures the photo library makes from its files. Every file is decoded by the
// media decoders, which refuse pictures beyond the pixel limits before allocating.
class AssetPictures {
 public:
  static constexpr uint64_t kMaxFileBytes = 256ull * 1024 * 1024;
  static constexpr int kAspectThumbnailSide = 256;  // the longer side, in pixels
  static constexpr int kSquareThumbnailSide = 150;
  static constexpr double kJpegQuality = 0.9;

  // The file's bytes; nothing when it is missing, unreadable or larger than the cap.
  static std::optional<std::vector<uint8_t>> readFile(const std::string& path);

  struct Stored {
    UIImagePtr image;  // the pixels as stored, shown as they are (orientation up)
    UIImageOrientation orientation = UIImageOrientationUp;  // how to show them upright
  };
  static std::optional<Stored> fullResolution(const std::string& path);
  // Upright, the longer side at most kAspectThumbnailSide pixels.
  static UIImagePtr aspectRatioThumbnail(const std::string& path);
  // The centre square of an upright image, kSquareThumbnailSide pixels wide.
  static UIImagePtr squareThumbnail(const UIImage& image);

  // The image drawn upright into a bitmap of `pixelWidth` × `pixelHeight` at scale 1.
  static UIImagePtr redrawn(const UIImage& image, int pixelWidth, int pixelHeight);
  // Upright and scaled down (never up) to fit inside `bounds` pixels, or with `fill`
  // to cover them; a bound of 0 or less does not limit.
  static UIImagePtr scaledToBounds(const UIImage& image, double boundWidth, double boundHeight, bool fill);
  // The part `rect` (in the upright image's points) drawn at scale 1 and `side` pixels wide.
  static UIImagePtr cropped(const UIImage& image, CGRect rect, int pixelWidth, int pixelHeight);

  // JPEG of the image's stored pixels with the orientation in an EXIF block.
  static std::vector<uint8_t> jpegWithOrientation(const UIImage& image, UIImageOrientation orientation);
  // The EXIF number (1-8) of an orientation.
  static int exifOrientation(UIImageOrientation orientation);
};
