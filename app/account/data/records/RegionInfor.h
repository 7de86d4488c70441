#pragma once

#include <cstdint>
#include <string>

// A city (or province) of the area list: "id" and "name" of the passport reply.
class RegionInfor {
 public:
  int32_t regionId = 0;
  std::string regionName;
};
