#include "app/petal/data/records/FlowerConfigInfo.h"

#include "app/petal/data/records/PetalConfigInfo.h"
#include "app/petal/data/records/PetalImageInfo.h"
#include "app/petal/data/records/PetalSizeRange.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

std::shared_ptr<FlowerConfigInfo> FlowerConfigInfo::parserFlowerConfigInfo(const Json& object) {
  auto config = std::make_shared<FlowerConfigInfo>();
  if (!object.is_object()) return config;
  config->jsonStr = jsonCompact(object);
  config->version = DictionaryValues::integer(object, "version");
  config->vs = DictionaryValues::integer(object, "vs");
  const Json* items = DictionaryValues::member(object, "flower");
  if (!items || !items->is_array()) return config;

  // The server lists the items by flower, then petal, then stage: a run of one
  // type number is a group, a run of one petal number a petal.
  int64_t previousType = 0;
  int64_t previousPetal = 0;
  std::shared_ptr<FlowerConfigInfo> group;
  std::shared_ptr<PetalConfigInfo> petal;
  for (const Json& item : *items) {
    const int64_t type = DictionaryValues::integer(item, "flowerType");
    const int64_t number = DictionaryValues::integer(item, "petals");
    auto range = PetalSizeRange::parserPetalSizeRange(item);
    if (type != previousType) {
      group = std::make_shared<FlowerConfigInfo>();
      group->flowerType = type;
      group->flowerName = DictionaryValues::text(item, "flowerName");
      config->flowerArray.push_back(group);
      previousType = type;
    }
    if (number != previousPetal) {
      petal = PetalConfigInfo::parserPetalConfigInfo(item);
      const Json* images = DictionaryValues::member(item, "petalsImgJson");
      petal->imageInfo = PetalImageInfo::parserPetalImageInfo(images ? *images : Json());
      petal->rangeArray.push_back(PetalSizeRange::rangeBegin(0, 0, 0));
      // Items before the first group belong to none and are lost.
      if (group) group->petalArray.push_back(petal);
      previousPetal = number;
    }
    if (petal) petal->rangeArray.push_back(std::move(range));
  }
  return config;
}

std::shared_ptr<FlowerConfigInfo> FlowerConfigInfo::parserFlowerConfigInfoWithStr(const std::string& text) {
  return parserFlowerConfigInfo(parseJsonLenient(text).value_or(Json()));
}

std::shared_ptr<FlowerConfigInfo> FlowerConfigInfo::initWithConfigJsonStr(const std::string& text) {
  const auto parsed = parserFlowerConfigInfoWithStr(text);
  auto config = std::make_shared<FlowerConfigInfo>();
  config->version = parsed->version;
  config->jsonStr = parsed->jsonStr;
  config->flowerType = parsed->flowerType;
  config->petalArray = parsed->petalArray;
  config->flowerArray = parsed->flowerArray;
  return config;
}

std::variant<FlowerConfigInfo::PetalList, FlowerConfigInfo::RangeLists> FlowerConfigInfo::petalSizeRangeWithType(
    int64_t type) const {
  if (type == 1) return petalSizeRangePersonal();
  return petalSizeRangeSubscribe();
}

FlowerConfigInfo::RangeLists FlowerConfigInfo::petalSizeRangeSubscribe() const {
  RangeLists ranges;
  for (const auto& petal : petalArray) ranges.push_back(petal->rangeArray);
  return ranges;
}
