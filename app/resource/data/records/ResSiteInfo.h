#pragma once

#include <cstdint>
#include <string>

// A web-page resource, opened in the web-app host.
class ResSiteInfo {
 public:
  int64_t toolbarType = 0;
  std::string cateIdStr;
  std::string cateName;
  std::string resUID;
  std::string siteUUID;
  std::string siteName;
  std::string siteURLStr;
  std::string jsonContent;
};
