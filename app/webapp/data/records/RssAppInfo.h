#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// An app-like resource (app, special topic, library, journal) with its function link.
class RssAppInfo {
 public:
  static constexpr int64_t kSiteType = 4;

  std::string siteUUID;
  std::string siteAppID;  // "vesk://webapp_<appid>"
  std::string siteName;
  std::string siteOwner;
  std::string ppFidStr;
  std::string cateIdStr;
  std::string cateName;
  std::string siteAppUrl;
  std::string siteLogoURL;
  std::string siteListLogoURL;
  std::string siteAbstract;
  int64_t siteType = 0;
  int64_t availableType = 0;  // 0: not available to the user
  int64_t toolbarType = 0;
  int64_t focusState = 0;  // 1: the user cannot remove it
  int64_t siteOrder = 0;
  int64_t siteState = 0;
  int64_t parentFid = -1;
  int64_t loginId = 0;
  int64_t loginFlag = 0;
  std::string loginKey;
  std::string loginURL;
  std::string usableURL;
  Json otherConfig;  // an object, or null when none
  std::string updateTime;
  std::string jsonContent;
  std::string transferLink;
  std::string transferContent;
  std::string transferDescription;

  // Whether a stored app must be rewritten: compares what the server describes,
  // not the local placement (owner, unit, order, state, folder, time).
  bool isEqualToOther(const RssAppInfo* other) const;
};
