#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

struct MoviePlayerRequest;
class videoInfo;

// The episodes of a player request's first source (catalogue series, open-class
// lesson, subscribed video source or video resource), fetched with blocking
// requests (run it off the main thread).
class MovieEpisodeLists {
 public:
  // Settings of "videoHosts": the video catalogue and the mobile-site API.
  static constexpr const char* kSettingsParentKey = "videoHosts";
  static constexpr const char* kVideoCatalogueHostKey = "videoCatalogueHost";
  static constexpr const char* kMobileApiHostKey = "mobileApiHost";
  static constexpr const char* kCataloguePath = "/iphone/getdata.aspx?action=search&page=0&count=10000&sid=%@";
  static constexpr const char* kLessonPath = "/apis/video/videoVo.jspx?rzid=%@";
  static constexpr const char* kSourceItemsPath = "/apis/scribe/getScribeVideoItems";
  static constexpr double kResourceTimeout = 15;

  struct List {
    std::vector<std::shared_ptr<videoInfo>> videos;
    // The lesson's introduction (open-class lessons only).
    std::string content;
  };
  static List fetch(const MoviePlayerRequest& request);
  // The setting's base address (trailing "/" removed) followed by `path`.
  static std::string urlForKey(const std::string& key, const std::string& path);

  // The episodes of a video resource's list answer: "videolist" of an object whose
  // "result" is 1; the resource's own JSON names the series.
  static std::vector<std::shared_ptr<videoInfo>> resourceEpisodes(const Json& resource, const Json& answer);
};
