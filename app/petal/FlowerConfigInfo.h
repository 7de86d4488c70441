#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The server's petal (flower) configuration. The top level lists the flower
// groups in server order: first the flower of persons, then the flower of
// subscribed resources.
class FlowerConfigInfo {
 public:
  int64_t version = 0;
  int64_t vs = 0;
  int64_t flowerType = 0;
  std::string flowerName;
  std::string jsonStr;
  std::vector<std::shared_ptr<FlowerConfigInfo>> flowerArray;

  // The flower group at position `type`, counted from 1; nothing outside the list.
  std::shared_ptr<FlowerConfigInfo> flowerConfigWithType(int64_t type) const {
    if (type < 1 || type > static_cast<int64_t>(flowerArray.size())) return nullptr;
    return flowerArray[static_cast<size_t>(type - 1)];
  }
  std::shared_ptr<FlowerConfigInfo> flowerConfigPersonal() const { return flowerConfigWithType(1); }
  std::shared_ptr<FlowerConfigInfo> flowerConfigSubscribe() const { return flowerConfigWithType(2); }
};
