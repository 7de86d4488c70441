/*
 * Picks the picture entry for the current screen scale out of a JSON object, and builds or
 * overwrites picture records from given values.
 */
#include "app/petal/data/records/PetalImageInfo.h"

#include <cmath>

#include "platform/core/DeviceProfile.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

std::string PetalImageInfo::keyForScale(double scale) {
  // Scale 1 shares the member of scale 2. Other scales are rounded to the nearest whole number, so
  // 2.6 gives "x3".
  if (scale == 1) return "x2";
  return "x" + std::to_string(static_cast<int64_t>(std::lround(scale)));
}

std::shared_ptr<PetalImageInfo> PetalImageInfo::parserPetalImageInfo(const Json& images) {
  auto image = std::make_shared<PetalImageInfo>();
  const Json* entry = DictionaryValues::member(images, keyForScale(DeviceProfile::current().scale));
  if (!entry || !entry->is_object()) return image;
  // Sizes pass through single precision before they are stored as double, so 0.1 is no longer
  // exactly the double 0.1.
  const auto single = [&](const char* key) {
    const Json* value = DictionaryValues::member(*entry, key);
    return value ? static_cast<double>(static_cast<float>(JsonValues::real(*value))) : 0.0;
  };
  image->width = single("width");
  image->height = single("height");
  image->url = DictionaryValues::text(*entry, "imgurl");
  return image;
}

std::shared_ptr<PetalImageInfo> PetalImageInfo::PetalImage(const std::string& url, double width, double height) {
  return std::make_shared<PetalImageInfo>(url, width, height);
}

void PetalImageInfo::setPetalImage(const std::string& imageUrl, double imageWidth, double imageHeight) {
  url = imageUrl;
  width = imageWidth;
  height = imageHeight;
}
