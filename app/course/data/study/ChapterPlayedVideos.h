#pragma once

#include <memory>
#include <vector>

class videoInfo;

// The videos a chapter study played, one entry per series and video, the last one
// played last; on leaving they go into the player's list of recent plays (past
// 20 rows its oldest gives way to each one written), each from its start.
class ChapterPlayedVideos {
 public:
  static constexpr int kPlayListLimit = 20;

  void addPlayedVideo(const std::shared_ptr<videoInfo>& video);
  // Writes the videos into the recent plays and forgets them.
  void saveToPlayList();

  const std::vector<std::shared_ptr<videoInfo>>& videoInfoArray() const { return videoInfoArray_; }

 private:
  std::vector<std::shared_ptr<videoInfo>> videoInfoArray_;
};
