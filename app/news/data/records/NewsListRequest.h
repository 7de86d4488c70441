#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// Opens a source's news list, or the user's favourites (`NewsListViewController`).
// The source travels as the opener holds it (its category, content JSON and logo
// among its fields), so that a subscription made on the list stores the source
// whole; `cataID` is the market category a new subscription is filed under ("" to
// keep the source's own).
struct NewsListRequest {
  static constexpr const char* kScreen = "NewsListViewController";
  static constexpr int32_t kNewsStyle = 1;
  static constexpr int32_t kFavoritesStyle = 2;

  std::shared_ptr<rssSiteInfo> site;
  std::string cataID{};
  int32_t listStyle = kNewsStyle;
  int32_t fromMainPage = 0;  // 1: opened from the user's own page (no subscribe button)
  // What a request read from JSON found wrong ("siteUUID: missing").
  std::vector<std::string> faults{};

  Json toJson() const {
    Json arguments{{"listStyle", listStyle}, {"fromMainPage", fromMainPage}};
    if (site) {
      arguments["siteUUID"] = site->siteUUID;
      arguments["siteName"] = site->siteName;
      arguments["siteType"] = site->siteType;
      arguments["cateIdStr"] = site->cateIdStr;
      arguments["siteLogoURL"] = site->siteLogoURL;
      arguments["jsonContent"] = site->jsonContent;
    }
    if (!cataID.empty()) arguments["cataID"] = cataID;
    return arguments;
  }
  // The launch argument's form: {"listStyle", "fromMainPage", "cataID"} and, for a
  // source's list, "siteUUID" (required), "siteName", "siteType", "cateIdStr",
  // "siteLogoURL", "jsonContent".
  static NewsListRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    NewsListRequest request;
    request.listStyle = fields.optionalInteger("listStyle", kNewsStyle) == kFavoritesStyle ? kFavoritesStyle : kNewsStyle;
    request.fromMainPage = static_cast<int32_t>(fields.optionalInteger("fromMainPage"));
    request.cataID = fields.optionalText("cataID");
    if (request.listStyle == kNewsStyle) {
      auto source = std::make_shared<rssSiteInfo>();
      source->siteUUID = fields.text("siteUUID");
      source->siteName = fields.optionalText("siteName");
      source->siteType = fields.optionalInteger("siteType", rssSiteInfo::kWebReading);
      source->cateIdStr = fields.optionalText("cateIdStr");
      source->siteLogoURL = fields.optionalText("siteLogoURL");
      source->jsonContent = fields.optionalText("jsonContent");
      request.site = std::move(source);
    }
    request.faults = fields.finish();
    return request;
  }
};
