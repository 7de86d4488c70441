#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class videoInfo;

// The loaded part of an audio source's episode list: the episodes of the
// contiguous pages startPage..endPage in index order, pages of 25, shown four to a
// list row. Main thread only; it does no requests.
class AudioEpisodePages {
 public:
  static constexpr int64_t kPageSize = 25;
  static constexpr int64_t kItemsPerRow = 4;

  // The page that holds `playIndex` becomes the first and only page to load.
  void startAt(int64_t playIndex);
  // Forgets the episodes and starts again at `page`.
  void restartAtPage(int64_t page);
  // Page `page`'s episodes: appended after the last page, put in front at or
  // before the first one; a page inside the loaded range is dropped (false).
  bool merge(int64_t page, std::vector<std::shared_ptr<videoInfo>> episodes);

  static int64_t pageOfIndex(int64_t index) { return index / kPageSize + 1; }
  // The index of the last loaded episode + 1, or 0 for an empty list.
  int64_t maxPlayIndex() const;
  int64_t firstIndex() const { return (startPage - 1) * kPageSize; }
  std::shared_ptr<videoInfo> videoInfoOfIndex(int64_t index) const;
  bool isLoaded(int64_t index) const { return videoInfoOfIndex(index) != nullptr; }

  int64_t rowCount() const;
  int64_t indexAt(int64_t row, int64_t item) const { return firstIndex() + kItemsPerRow * row + item; }
  int64_t rowOf(int64_t index) const { return (index - firstIndex()) / kItemsPerRow; }
  int64_t itemOf(int64_t index) const { return (index - firstIndex()) % kItemsPerRow; }

  // Next wraps to 0 past the last loaded episode; previous stops at 0.
  int64_t nextIndex(int64_t current) const { return current + 1 < maxPlayIndex() ? current + 1 : 0; }
  static int64_t previousIndex(int64_t current) { return current > 0 ? current - 1 : 0; }

  // Every page of the source is loaded.
  bool allLoaded() const { return totalPages > 0 && totalPages == endPage - startPage + 1; }
  // Nothing before the first page / after the last one.
  bool frontComplete() const { return startPage == 1 || allLoaded(); }
  bool backComplete() const { return (totalPages > 1 && totalPages == endPage) || allLoaded(); }

  const std::vector<std::shared_ptr<videoInfo>>& episodes() const { return episodes_; }

  int64_t currentPage = 1;
  int64_t startPage = 1;
  int64_t endPage = 1;
  int64_t totalPages = 0;
  bool isGetPrePage = false;

 private:
  std::vector<std::shared_ptr<videoInfo>> episodes_;
};
