#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

struct MoviePlayerRequest;
class videoInfo;

// The player's list step and its series keys: the episodes of the request's first
// source, fetched with blocking requests (run it off the main thread).
class MoviePlayerEpisodes {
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

  // The play history's key of the series: reading looks at the sources in the order
  // subscribed source, series, resource, lesson, own list; saving takes the
  // resource before the series and the playing episode's series ids.
  static std::optional<std::string> seriesKeyForReading(const MoviePlayerRequest& request);
  static std::optional<std::string> seriesKeyForSaving(const MoviePlayerRequest& request, const videoInfo& playing);

  // A fetched list becomes the request's (an open-class lesson without an
  // introduction takes the lesson's), its download states read when downloads are
  // allowed. Main thread.
  static void getListDataSucceed(MoviePlayerRequest& request, List list);
  // Makes the list's episode with the id of `video` the request's current one, its
  // index set (outside course mode it takes the play time of `video`); whether one
  // matched.
  static bool findVideoPlayIndex(MoviePlayerRequest& request, const std::shared_ptr<videoInfo>& video);
  // The downloaded file when it exists, else the episode's address.
  static std::string getPlayURL(const videoInfo& video);
};
