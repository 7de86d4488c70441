#pragma once

#include <cstdint>
#include <string>

// An area of newspapers.
class rssAreaInfo {
 public:
  std::string areaId;
  std::string areaName;
  int64_t childCount = 0;
};
