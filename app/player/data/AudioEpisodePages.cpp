/*
 * Tracks one unbroken run of loaded episodes by its page bounds: a restart empties the list and
 * sets both bounds to one page, and later merges widen them at either end.
 */
#include "app/player/data/AudioEpisodePages.h"

#include <algorithm>

#include "app/academic/data/records/videoInfo.h"

// A negative index counts as 0; index 60 gives 60 / 25 + 1, page 3.
void AudioEpisodePages::startAt(int64_t playIndex) { restartAtPage(pageOfIndex(std::max<int64_t>(playIndex, 0))); }

void AudioEpisodePages::restartAtPage(int64_t page) {
  episodes_.clear();
  currentPage = startPage = endPage = std::max<int64_t>(page, 1);
  isGetPrePage = false;
}

bool AudioEpisodePages::merge(int64_t page, std::vector<std::shared_ptr<videoInfo>> episodes) {
  if (page > startPage) {
    if (page <= endPage) return false;  // already loaded
    endPage = page;
    episodes_.insert(episodes_.end(), episodes.begin(), episodes.end());
    return true;
  }
  // Right after a restart the list is empty, so the start page itself passes here and enters
  // through the front insert.
  if (page == startPage && !episodes_.empty()) return false;
  startPage = page;
  isGetPrePage = true;
  episodes_.insert(episodes_.begin(), episodes.begin(), episodes.end());
  return true;
}

int64_t AudioEpisodePages::maxPlayIndex() const { return episodes_.empty() ? 0 : episodes_.back()->index + 1; }

std::shared_ptr<videoInfo> AudioEpisodePages::videoInfoOfIndex(int64_t index) const {
  for (const auto& episode : episodes_)
    if (episode->index == index) return episode;
  return nullptr;
}

int64_t AudioEpisodePages::rowCount() const {
  const auto n = static_cast<int64_t>(episodes_.size());
  // Rounds up: 25 episodes give 28 / 4 = 7 rows, the last holding one.
  return (n + kItemsPerRow - 1) / kItemsPerRow;
}
