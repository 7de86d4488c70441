#include "platform/system/detail/AssetPictures.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/media/ImageThumbnail.h"
#include "platform/ui/UIGraphics.h"

std::optional<std::vector<uint8_t>> AssetPictures::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > kMaxFileBytes) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

std::optional<AssetPictures::Stored> AssetPictures::fullResolution(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes = readFile(path);
  if (!bytes) return std::nullopt;
  const UIImagePtr decoded = UIImage::imageWithData(*bytes);
  if (!decoded) return std::nullopt;
  return Stored{UIImage::imageWithImage(*decoded, 1, UIImageOrientationUp), decoded->imageOrientation()};
}

UIImagePtr AssetPictures::aspectRatioThumbnail(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes = readFile(path);
  if (!bytes) return nullptr;
  const std::vector<uint8_t> jpeg = ImageThumbnail::jpegThumbnail(*bytes, kAspectThumbnailSide);
  return jpeg.empty() ? nullptr : UIImage::imageWithData(jpeg);
}

UIImagePtr AssetPictures::squareThumbnail(const UIImage& image) {
  const CGSize size = image.size();
  const CGFloat side = std::min(size.width, size.height);
  return cropped(image, CGRectMake((size.width - side) / 2, (size.height - side) / 2, side, side),
                 kSquareThumbnailSide, kSquareThumbnailSide);
}

UIImagePtr AssetPictures::redrawn(const UIImage& image, int pixelWidth, int pixelHeight) {
  return cropped(image, CGRectMake(0, 0, image.size().width, image.size().height), pixelWidth, pixelHeight);
}

UIImagePtr AssetPictures::scaledToBounds(const UIImage& image, double boundWidth, double boundHeight, bool fill) {
  const double width = image.size().width * image.scale(), height = image.size().height * image.scale();
  if (width <= 0 || height <= 0) return nullptr;
  double factor = 1;
  const double fx = boundWidth > 0 ? boundWidth / width : 0, fy = boundHeight > 0 ? boundHeight / height : 0;
  if (fx > 0 && fy > 0) factor = fill ? std::max(fx, fy) : std::min(fx, fy);
  else if (fx > 0 || fy > 0) factor = std::max(fx, fy);
  factor = std::min(factor, 1.0);
  const int w = std::max(1, static_cast<int>(std::lround(width * factor)));
  const int h = std::max(1, static_cast<int>(std::lround(height * factor)));
  if (factor == 1.0 && image.imageOrientation() == UIImageOrientationUp && image.scale() == 1)
    return UIImage::imageWithImage(image, 1, UIImageOrientationUp);
  return redrawn(image, w, h);
}

UIImagePtr AssetPictures::cropped(const UIImage& image, CGRect rect, int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0 || rect.size.width <= 0 || rect.size.height <= 0) return nullptr;
  if (!UIImage::decodersAccept({pixelWidth, pixelHeight})) return nullptr;
  const CGFloat sx = pixelWidth / rect.size.width, sy = pixelHeight / rect.size.height;
  const CGSize size = image.size();
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(pixelWidth, pixelHeight), false, 1);
  image.drawInRect(CGRectMake(-rect.origin.x * sx, -rect.origin.y * sy, size.width * sx, size.height * sy));
  UIImagePtr result = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return result;
}

int AssetPictures::exifOrientation(UIImageOrientation orientation) {
  // Ours in their order: up, down, left, right, and the four mirrored ones.
  static constexpr int kExif[] = {1, 3, 8, 6, 2, 4, 5, 7};
  const int index = static_cast<int>(orientation);
  return index >= 0 && index < 8 ? kExif[index] : 1;
}

std::vector<uint8_t> AssetPictures::jpegWithOrientation(const UIImage& image, UIImageOrientation orientation) {
  std::vector<uint8_t> jpeg = UIImageJPEGRepresentation(image, kJpegQuality);
  if (jpeg.size() < 2 || orientation == UIImageOrientationUp) return jpeg;
  // APP1 "Exif": a big-endian TIFF header and one IFD with the orientation (SHORT).
  const uint8_t value = static_cast<uint8_t>(exifOrientation(orientation));
  const std::vector<uint8_t> app1 = {
      0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0,
      'M', 'M', 0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,
      0x00, 0x01,
      0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, value, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00};
  jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
  return jpeg;
}
