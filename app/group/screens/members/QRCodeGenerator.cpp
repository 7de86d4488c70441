/*
 * Turns a text into a square QR code image and returns null when no picture can be made.
 */
#include "app/group/screens/members/QRCodeGenerator.h"

#include "platform/media/PixelBuffer.h"
#include "platform/media/QRCodeImage.h"
#include "platform/ui/UIImage.h"

std::shared_ptr<UIImage> QRCodeGenerator::qrImageForString(const std::string& text, int sidePixels, CGFloat scale) {
  if (text.empty() || sidePixels <= 0) return nullptr;
  auto picture = QRCodeImage::pictureForText(text, sidePixels);
  if (!picture) return nullptr;
  // A scale of 0 or below counts as 1, one pixel per point.
  return UIImage::imageWithPixels(std::move(*picture), scale > 0 ? scale : 1);
}
