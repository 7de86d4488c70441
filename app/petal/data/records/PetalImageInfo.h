#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"

// A petal picture for the screen's scale, as the configuration names it.
class PetalImageInfo {
 public:
  double width = 0;
  double height = 0;
  std::string url;

  PetalImageInfo() = default;
  // initWithPetalImage:Width:Height:
  PetalImageInfo(std::string imageUrl, double imageWidth, double imageHeight)
      : width(imageWidth), height(imageHeight), url(std::move(imageUrl)) {}

  // From a "petalsImgJson" object: the member "x2" on a screen of scale 1, else
  // "x<scale>" ("x2", "x3"), with "imgurl", "width" and "height". A missing member
  // leaves 0, 0 and "".
  static std::shared_ptr<PetalImageInfo> parserPetalImageInfo(const Json& images);
  static std::shared_ptr<PetalImageInfo> PetalImage(const std::string& url, double width, double height);
  void setPetalImage(const std::string& imageUrl, double imageWidth, double imageHeight);

  // The member name for a screen scale.
  static std::string keyForScale(double scale);
};
