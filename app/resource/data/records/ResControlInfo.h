#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// Per-category control data of the service: availability and login needs.
class ResControlInfo {
 public:
  std::string cateIdStr;
  std::string cateName;
  int64_t availableType = 0;
  int64_t loginId = 0;
  int64_t loginFlag = 0;
  std::string loginKey;
  std::string loginURL;
  std::string usableURL;
  Json otherConfig;
  std::string updateTime;
};
