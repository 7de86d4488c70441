#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// Where the user stopped in each course video, for this run of the app only: the
// player starts a course video played again at the second it was left. Nothing is
// written to disk. Main thread only.
class MoviePlayTimeInfo {
 public:
  static constexpr const char* kCurrentPlayTimeKey = "currentPlayTime";
  static constexpr const char* kVideoIDKey = "videoID";
  static constexpr const char* kChapterIDKey = "chapterID";

  static MoviePlayTimeInfo& sharedMovieTimeInfo();
  MoviePlayTimeInfo(const MoviePlayTimeInfo&) = delete;
  MoviePlayTimeInfo& operator=(const MoviePlayTimeInfo&) = delete;

  // A record {"currentPlayTime": whole seconds as text, "videoID", "chapterID"}.
  static Json record(const std::string& chapterID, const std::string& videoID, long seconds);

  // Appends a record, making the list first when there is none.
  void addInfoData(Json record);
  // The records in the order they were added; nothing before the first.
  std::optional<std::vector<Json>>& playTimeInfo() { return playTimeInfo_; }
  void setPlayTimeInfo(std::optional<std::vector<Json>> records) { playTimeInfo_ = std::move(records); }
  // The first record of the video in the chapter, or nullptr; callers change its
  // "currentPlayTime" in place.
  Json* recordOf(const std::string& chapterID, const std::string& videoID);

 private:
  MoviePlayTimeInfo() = default;
  std::optional<std::vector<Json>> playTimeInfo_;
};
