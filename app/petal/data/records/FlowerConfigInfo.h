#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Json.h"

class PetalConfigInfo;
class PetalSizeRange;

// The server's petal (flower) configuration, used at two levels: the whole
// configuration (version, format stamp, its JSON text and the flower groups in
// server order: first the flower of persons, then that of subscribed resources)
// and one flower group (type, name and its petals).
class FlowerConfigInfo {
 public:
  // Posted by a badge that finds no configuration; the application delegate
  // refreshes it then. No object.
  static constexpr const char* kUpdateLocalFlowerConfigInfoIfNeed = "UpdateLocalFlowerConfigInfoIfNeed";
  // Posted on the main thread after a new configuration was installed. No object.
  static constexpr const char* kLocalFlowerConfigInfoChanged = "LocalFlowerConfigInfoChanged";
  // The format stamp of configurations this client fetches.
  static constexpr int64_t kCurrentFormatStamp = 4;

  using PetalList = std::vector<std::shared_ptr<PetalConfigInfo>>;
  using RangeLists = std::vector<std::vector<std::shared_ptr<PetalSizeRange>>>;

  int64_t version = 0;
  int64_t vs = 0;
  int64_t flowerType = 0;
  std::string flowerName;
  std::string jsonStr;
  PetalList petalArray;
  std::vector<std::shared_ptr<FlowerConfigInfo>> flowerArray;

  // A configuration from its object: groups start where "flowerType" changes,
  // petals where "petals" changes; each petal's ranges begin with the zero range.
  // An empty configuration for anything but an object.
  static std::shared_ptr<FlowerConfigInfo> parserFlowerConfigInfo(const Json& object);
  // The same from JSON text; an empty or unreadable text gives an empty one.
  static std::shared_ptr<FlowerConfigInfo> parserFlowerConfigInfoWithStr(const std::string& text);
  // version, text, type, petals and groups of the parsed text; vs and name unset.
  static std::shared_ptr<FlowerConfigInfo> initWithConfigJsonStr(const std::string& text);

  // The flower group at position `type`, counted from 1; nothing outside the list.
  std::shared_ptr<FlowerConfigInfo> flowerConfigWithType(int64_t type) const {
    if (type < 1 || type > static_cast<int64_t>(flowerArray.size())) return nullptr;
    return flowerArray[static_cast<size_t>(type - 1)];
  }
  std::shared_ptr<FlowerConfigInfo> flowerConfigPersonal() const { return flowerConfigWithType(1); }
  std::shared_ptr<FlowerConfigInfo> flowerConfigSubscribe() const { return flowerConfigWithType(2); }

  // On a group: 1 gives its petals, any other type one range list per petal.
  std::variant<PetalList, RangeLists> petalSizeRangeWithType(int64_t type) const;
  PetalList petalSizeRangePersonal() const { return petalArray; }
  RangeLists petalSizeRangeSubscribe() const;
  PetalList petalImageInfoArray() const { return petalArray; }
};
