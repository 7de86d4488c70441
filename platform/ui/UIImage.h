#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/ImageLimits.h"
#include "platform/ui/CGContext.h"
#include "platform/core/CGGeometry.h"

class PixelBuffer;

enum UIImageOrientation {
  UIImageOrientationUp, UIImageOrientationDown, UIImageOrientationLeft, UIImageOrientationRight,
  UIImageOrientationUpMirrored, UIImageOrientationDownMirrored, UIImageOrientationLeftMirrored,
  UIImageOrientationRightMirrored,
};

enum UIImageResizingMode { UIImageResizingModeTile, UIImageResizingModeStretch };

// A bitmap with a scale (pixels per point), an orientation and, for resizable images,
// cap insets in points that stay unstretched when drawn larger. Immutable and shared.
class UIImage {
 public:
  // Decoders refuse pictures beyond these sizes before allocating any pixel.
  static constexpr int kMaxDimension = ImageLimits::kMaxDimension;
  static constexpr int64_t kMaxPixels = ImageLimits::kMaxPixels;

  using PixelSize = ::PixelSize;
  // The size a picture (PNG, JPEG, GIF, BMP, TIFF) announces in its header, read
  // without decoding (no pixel is allocated); nothing when the bytes are no picture
  // or the header is cut.
  static std::optional<PixelSize> pixelSizeOfData(const std::vector<uint8_t>& data);
  // Whether the decoders take a picture of this size (the limits above).
  static bool decodersAccept(PixelSize size);

  // A picture of the resource bundle: "x", "x.png", "Sub.bundle/x.png"; the "@2x" (or
  // "@3x") variant for the screen's scale is preferred. Cached (a large picture only
  // while it is held elsewhere); nullptr when missing.
  static std::shared_ptr<UIImage> imageNamed(const std::string& name);
  static std::shared_ptr<UIImage> imageWithContentsOfFile(const std::string& path);
  // Picture bytes of any format the media decoders read (a JPEG's EXIF orientation
  // kept); nullptr when they do not decode or the picture is too large.
  static std::shared_ptr<UIImage> imageWithData(const std::vector<uint8_t>& data, CGFloat scale = 1);
  static std::shared_ptr<UIImage> imageWithImage(const UIImage& image, CGFloat scale, UIImageOrientation orientation);
  // A blank (transparent) or filled bitmap of a pixel size.
  static std::shared_ptr<UIImage> imageWithPixelSize(int width, int height, CGFloat scale = 1);
  // Decoded pixels as they are, taken over without a copy (a camera frame, a movie
  // frame, a drawn code); nullptr for an empty buffer.
  static std::shared_ptr<UIImage> imageWithPixels(PixelBuffer pixels, CGFloat scale = 1);

  // Size in points, after the orientation.
  CGSize size() const;
  CGFloat scale() const { return scale_; }
  UIImageOrientation imageOrientation() const { return orientation_; }
  int pixelWidth() const;
  int pixelHeight() const;
  UIEdgeInsets capInsets() const { return capInsets_; }
  UIImageResizingMode resizingMode() const { return resizingMode_; }
  bool isResizable() const { return resizable_; }

  std::shared_ptr<UIImage> resizableImageWithCapInsets(UIEdgeInsets insets,
                                                       UIImageResizingMode mode = UIImageResizingModeTile) const;
  // Caps of `left` and `top` points; the one-point middle stretches.
  std::shared_ptr<UIImage> stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const;

  // Draw into the current graphics context, honouring cap insets and orientation.
  void drawInRect(CGRect rect) const;
  void drawInRect(CGRect rect, CGBlendMode blendMode, CGFloat alpha) const;
  void drawAtPoint(CGPoint point) const;
  void drawInContext(CGContext& context, CGRect rect, CGBlendMode blendMode = kCGBlendModeNormal,
                     CGFloat alpha = 1) const;

  // One pixel, not premultiplied, in the stored (unrotated) bitmap.
  struct RGBA {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const RGBA&) const = default;
  };
  RGBA pixelAt(int x, int y) const;

  struct Impl;
  UIImage(std::shared_ptr<Impl> impl, CGFloat scale);
  ~UIImage();
  const Impl& impl() const { return *impl_; }

 private:
  std::shared_ptr<Impl> impl_;  // the bitmap, shared between variants of one picture
  CGFloat scale_ = 1;
  UIImageOrientation orientation_ = UIImageOrientationUp;
  UIEdgeInsets capInsets_;
  UIImageResizingMode resizingMode_ = UIImageResizingModeTile;
  bool resizable_ = false;
};

using UIImagePtr = std::shared_ptr<UIImage>;

std::vector<uint8_t> UIImagePNGRepresentation(const UIImage& image);
// The same picture, compressed fast (a bigger file): ImageEncoder's Fast.
std::vector<uint8_t> UIImageFastPNGRepresentation(const UIImage& image);
// Quality 0 to 1.
std::vector<uint8_t> UIImageJPEGRepresentation(const UIImage& image, CGFloat quality);
bool UIImageWriteToFile(const std::vector<uint8_t>& bytes, const std::string& path);
