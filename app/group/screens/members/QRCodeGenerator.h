#pragma once

#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class UIImage;

// QR code pictures of texts for the screens (on the platform's QR pictures).
class QRCodeGenerator {
 public:
  // A square image `sidePixels` wide at `scale` pixels per point (so `sidePixels /
  // scale` points); nothing for an empty text or one that cannot be encoded.
  static std::shared_ptr<UIImage> qrImageForString(const std::string& text, int sidePixels, CGFloat scale = 1);
};
