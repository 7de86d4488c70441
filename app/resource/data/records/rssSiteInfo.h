#pragma once

#include <cstdint>
#include <string>

// A subscribable source: web reading source, newspaper, video source or audio book.
class rssSiteInfo {
 public:
  // siteType
  static constexpr int64_t kWebReading = 0;
  static constexpr int64_t kNewspaper = 1;
  static constexpr int64_t kVideo = 2;
  static constexpr int64_t kAudioBook = 3;

  std::string siteUUID;
  int64_t siteType = kWebReading;
  std::string siteName;
  std::string siteOwner;
  std::string ppFidStr;
  std::string cateIdStr;
  std::string cateName;
  std::string siteLogoURL;  // may hold "{WIDTH}" and "{HEIGHT}"
  std::string siteListLogoURL;
  int64_t siteChildCount = 0;
  std::string siteAbstract;
  int64_t siteOrder = 0;
  int64_t siteState = 0;   // 1 subscribed by the current user
  int64_t parentFid = -1;  // user folder; -1 at top level
  int64_t readOffline = 0;
  std::string updateTime;
  std::string jsonContent;
};
