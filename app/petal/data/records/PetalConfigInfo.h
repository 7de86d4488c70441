#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/petal/data/records/PetalImageInfo.h"
#include "app/petal/data/records/PetalSizeRange.h"
#include "platform/core/Json.h"

// One petal of a flower group with its count ranges.
class PetalConfigInfo {
 public:
  int64_t index = 0;  // the petal number ("petals")
  int64_t flowerType = 0;
  std::string petalName;
  std::string flowerName;
  std::shared_ptr<PetalImageInfo> imageInfo;
  std::shared_ptr<PetalImageInfo> imageInfoAlert;  // never filled by the parser
  // First the zero range, then the ranges of the server's items in order.
  std::vector<std::shared_ptr<PetalSizeRange>> rangeArray;
  std::string jsonStr;  // the item that opened this petal

  // A petal from a configuration item; an empty petal for anything else.
  static std::shared_ptr<PetalConfigInfo> parserPetalConfigInfo(const Json& item);
  // The same from JSON text; nothing for an empty text.
  static std::shared_ptr<PetalConfigInfo> parserPetalConfigInfoWithStr(const std::string& text);
};
