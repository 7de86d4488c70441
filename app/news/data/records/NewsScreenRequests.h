#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

class UIViewController;

// The news reader (`NewsDetailViewController`) as other areas open it: one shared item
// (list style 3: a page's news command, a shared link, a push), or a source's list
// at an index. `--open-screen` hands the same fields over as JSON, read with
// RequestFields; a shared item needs its "newsID".
struct NewsDetailRequest {
  static constexpr const char* kScreen = "NewsDetailViewController";
  static constexpr int32_t kSharedItemStyle = 3;

  int32_t listStyle = kSharedItemStyle;
  std::shared_ptr<rssSiteInfo> site;        // the source, when the reader pages through one
  std::shared_ptr<rssNewsInfo> sharedNews;  // the one item of list style 3
  int64_t currentNewsIndex = 0;
  int64_t totalNewsCount = 1;
  bool subscribed = false;  // the item's source is among the user's subscriptions
  std::vector<std::string> faults;

  Json toJson() const {
    Json arguments{{"listStyle", listStyle},
                   {"currentNewsIndex", currentNewsIndex},
                   {"totalNewsCount", totalNewsCount},
                   {"subscribeStatus", subscribed}};
    if (site) {
      arguments["siteUUID"] = site->siteUUID;
      arguments["siteName"] = site->siteName;
      arguments["siteType"] = site->siteType;
    }
    if (sharedNews) {
      const rssNewsInfo& n = *sharedNews;
      arguments.update(Json{{"newsID", n.newsID},           {"siteID", n.siteID},       {"siteType", n.siteType},
                            {"newsTitle", n.newsTitle},     {"newsAbastract", n.newsAbastract},
                            {"newsCover", n.newsCover},     {"newsLink", n.newsLink},   {"newsPubDate", n.newsPubDate},
                            {"newsOwner", n.newsOwner},     {"originateFrom", n.originateFrom}});
      if (!n.newsFullText.empty()) arguments["newsFullText"] = n.newsFullText;
    }
    return arguments;
  }
  static NewsDetailRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    NewsDetailRequest request;
    request.listStyle = static_cast<int32_t>(fields.optionalInteger("listStyle", kSharedItemStyle));
    request.currentNewsIndex = fields.optionalInteger("currentNewsIndex");
    request.totalNewsCount = fields.optionalInteger("totalNewsCount", 1);
    request.subscribed = fields.optionalFlag("subscribeStatus");
    const int64_t siteType = fields.optionalInteger("siteType");
    const std::string uuid = fields.optionalText("siteUUID");
    const std::string siteName = fields.optionalText("siteName");
    if (!uuid.empty()) {
      request.site = std::make_shared<rssSiteInfo>();
      request.site->siteUUID = uuid;
      request.site->siteName = siteName;
      request.site->siteType = siteType;
    }
    if (request.listStyle == kSharedItemStyle) {
      auto item = std::make_shared<rssNewsInfo>();
      item->newsID = fields.text("newsID");
      item->siteID = fields.optionalText("siteID");
      item->siteType = siteType;
      item->newsTitle = fields.optionalText("newsTitle");
      item->newsAbastract = fields.optionalText("newsAbastract");
      item->newsCover = fields.optionalText("newsCover");
      item->newsLink = fields.optionalText("newsLink");
      item->newsPubDate = fields.optionalText("newsPubDate");
      item->newsOwner = fields.optionalText("newsOwner");
      item->originateFrom = fields.optionalText("originateFrom");
      item->newsFullText = fields.optionalText("newsFullText");
      request.sharedNews = std::move(item);
      request.currentNewsIndex = 0;
      request.totalNewsCount = 1;
    }
    request.faults = fields.finish();
    return request;
  }
};

// The offline download (`DownloadViewController`) and its settings
// (`DownloadSettingsViewController`), opened from the settings screen.
struct NewsDownloadRequest {
  static constexpr const char* kScreen = "DownloadViewController";
  Json toJson() const { return Json::object(); }
  static NewsDownloadRequest fromJson(const Json&) { return {}; }
};

struct NewsDownloadSettingsRequest {
  static constexpr const char* kScreen = "DownloadSettingsViewController";
  // The offline download screen that hears every change (none: they are only stored).
  std::shared_ptr<UIViewController> downloadScreen;
  Json toJson() const { return Json::object(); }
  static NewsDownloadSettingsRequest fromJson(const Json&) { return {}; }
};
