#pragma once

#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The open-class screens as other screens open them through the screen makers.

// The recommended lessons, the lessons by category and the play history: no fields.
struct RecommendedVideoRequest {
  static constexpr const char* kScreen = "RecommendedVideoController";
  Json toJson() const { return Json::object(); }
  static RecommendedVideoRequest fromJson(const Json&) { return {}; }
};
struct VideoLessonRequest {
  static constexpr const char* kScreen = "VideoLessonController";
  Json toJson() const { return Json::object(); }
  static VideoLessonRequest fromJson(const Json&) { return {}; }
};
struct VideoPlayHistoryRequest {
  static constexpr const char* kScreen = "VideoPlayHistoryController";
  Json toJson() const { return Json::object(); }
  static VideoPlayHistoryRequest fromJson(const Json&) { return {}; }
};

// The catalogue's root with its bottom tab bar: a tab each, the screen it shows
// ("RecommendedVideoController", "VideoLessonController", "VideoDownloadController"
// or "VideoPlayHistoryController"), its title and its two images. Without tabs the
// catalogue's four: "推荐", "讲堂", "下载", "播放记录". By name {"tabs": [{"screen",
// "title", "image", "selectedImage"}]}; a tab with a fault is left out.
struct OpenClassRootRequest {
  static constexpr const char* kScreen = "OpenClassRootController";
  struct Tab {
    std::string screen, title, image, selectedImage;
  };
  std::vector<Tab> tabs = catalogueTabs();

  static std::vector<Tab> catalogueTabs() {
    return {{RecommendedVideoRequest::kScreen, "推荐", "class_hot_gray.png", "class_hot_blue.png"},
            {VideoLessonRequest::kScreen, "讲堂", "class_all_gray.png", "class_all_blue.png"},
            {"VideoDownloadController", "下载", "class_download_gray.png", "class_download_blue.png"},
            {VideoPlayHistoryRequest::kScreen, "播放记录", "class_history_gray.png", "class_history_blue.png"}};
  }
  Json toJson() const {
    Json list = Json::array();
    for (const Tab& tab : tabs)
      list.push_back({{"screen", tab.screen}, {"title", tab.title}, {"image", tab.image}, {"selectedImage", tab.selectedImage}});
    return Json{{"tabs", list}};
  }
  static OpenClassRootRequest fromJson(const Json& arguments) {
    RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
    OpenClassRootRequest request;
    const Json list = fields.optionalList("tabs");
    fields.logFaults();
    if (!list.is_array()) return request;
    request.tabs.clear();
    for (const Json& entry : list) {
      RequestFields tab(RequestFields::objectOrEmpty(entry), kScreen);
      Tab read{tab.text("screen"), tab.optionalText("title"), tab.optionalText("image"), tab.optionalText("selectedImage")};
      if (tab.logFaults()) request.tabs.push_back(std::move(read));
    }
    return request;
  }
};
