#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/player/data/records/CourseVideoPlay.h"
#include "platform/core/Json.h"

class ResVideoInfo;
class VideoLessonModel;
class rssSiteInfo;
class seriesInfo;
class videoInfo;

// What a caller hands the video player: exactly one source of episodes (a series,
// a lesson, a subscribed source, a video resource, or its own list), the episode to
// start with and whether the download list is offered.
struct MoviePlayerRequest {
  static constexpr const char* kScreen = "MoviePlayerViewController";
  // videoSource
  static constexpr int32_t kOrdinary = 0;
  static constexpr int32_t kResourceVideo = 4;
  static constexpr int32_t kCourseVideo = 5;

  std::shared_ptr<seriesInfo> seriesInfor;
  std::shared_ptr<VideoLessonModel> openClassInfo;
  std::shared_ptr<class rssSiteInfo> rssSiteInfo;
  std::shared_ptr<ResVideoInfo> resVideoInfo;
  std::vector<std::shared_ptr<videoInfo>> videoListData;
  bool hasGetVideoListAlready = false;
  int32_t videoSource = kOrdinary;
  std::shared_ptr<videoInfo> currVideoInfo;
  bool canDownload = false;
  std::string courseIntroduce;
  // What chapter study sets for a course video (videoSource 5).
  MoviePlayerCourseMode course;

  Json toJson() const;
  // The forms the callers send by name: the source under its property name (the
  // media shelf sends a source's fields at the top level, web pages a resource
  // under "videoInfo"), episodes with their record field names.
  static MoviePlayerRequest fromJson(const Json& arguments);
};
