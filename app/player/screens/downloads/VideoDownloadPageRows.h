#pragma once

#include <memory>
#include <optional>

#include "app/player/screens/downloads/VideoDownloadController.h"
#include "platform/ui/TableRowChanges.h"

class videoInfo;

// The rows of a downloads page (each lesson's title row, then its videos) as the page's
// table has them: by key for in-place changes, and from row to video and back.
struct VideoDownloadPageRows {
  using Lessons = VideoDownloadController::Lessons;
  // The title row's key is "#" and the lesson's id; a video's is its id.
  static TableRowKeys::Keys keys(const Lessons& lessons);
  // The video of a row; none on a title row or past the lists.
  static std::shared_ptr<videoInfo> videoAt(const Lessons& lessons, const NSIndexPath& path);
  static std::optional<NSIndexPath> pathOf(const Lessons& lessons, const std::shared_ptr<videoInfo>& video);
};
