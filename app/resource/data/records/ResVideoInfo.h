#pragma once

#include <string>

// A video series resource, opened in the video player.
class ResVideoInfo {
 public:
  bool canDownload = false;
  std::string seriesid;
  std::string seriesName;
  std::string resUID;
  std::string resFidStr;
  std::string cateIdStr;
  std::string cateName;
  std::string jsonContent;
};
