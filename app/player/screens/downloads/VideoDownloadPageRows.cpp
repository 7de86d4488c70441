/*
 * Maps between a page's lessons and its table rows. A section is a lesson's place in the order;
 * row 0 is its title, so video i sits at row i + 1, and the three functions must agree on that
 * shift.
 */
#include "app/player/screens/downloads/VideoDownloadPageRows.h"

#include <algorithm>

#include "app/academic/data/records/videoInfo.h"

TableRowKeys::Keys VideoDownloadPageRows::keys(const Lessons& lessons) {
  TableRowKeys::Keys keys;
  for (const std::string& lesson : lessons.order) {
    keys.push_back({"#" + lesson});
    for (const auto& video : lessons.videos.at(lesson)) keys.back().push_back(video->m_video_id);
  }
  return keys;
}

std::shared_ptr<videoInfo> VideoDownloadPageRows::videoAt(const Lessons& lessons, const NSIndexPath& path) {
  // Row 0 is a title, hence the lower bound of 1; row 3 gives list[2].
  if (path.section < 0 || path.section >= static_cast<int64_t>(lessons.order.size()) || path.row < 1) return nullptr;
  const auto& list = lessons.videos.at(lessons.order[static_cast<size_t>(path.section)]);
  return path.row <= static_cast<int64_t>(list.size()) ? list[static_cast<size_t>(path.row - 1)] : nullptr;
}

std::optional<NSIndexPath> VideoDownloadPageRows::pathOf(const Lessons& lessons, const std::shared_ptr<videoInfo>& video) {
  for (size_t section = 0; section < lessons.order.size(); ++section) {
    const auto& list = lessons.videos.at(lessons.order[section]);
    // Compares pointers, so another record with the same id is not found.
    const auto found = std::find(list.begin(), list.end(), video);
    if (found != list.end())
      return NSIndexPath::indexPathForRow(static_cast<int64_t>(found - list.begin()) + 1, static_cast<int64_t>(section));
  }
  return std::nullopt;
}
