#pragma once

#include <cstdint>
#include <string>

// A resource area: a folder published as a public page.
class ResAreaInfo {
 public:
  int64_t toolbarType = 0;
  std::string cateIdStr;
  std::string cateName;
  std::string resUID;
  std::string createrId;
  std::string areaUUID;
  std::string areaName;
  std::string areaURLStr;
  std::string jsonContent;
};
