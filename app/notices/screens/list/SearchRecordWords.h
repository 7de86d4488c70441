#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CGGeometry.h"

class ChannelBarView;
class ChannelBarViewDelegate;
class UIScrollView;

// The recent words of the search overlays over notices, readers and notes: kept in
// the contacts store per user and channel, shown as the words bar under "最近搜索"
// in the overlay's panel ("暂无搜索记录！" when there are none); the dustbin forgets
// them. The channel and the user are the overlay's, asked each time. Main thread.
class SearchRecordWords {
 public:
  static constexpr const char* kRecentTitle = "最近搜索";
  static constexpr const char* kNoRecords = "暂无搜索记录！";

  SearchRecordWords(std::function<int64_t()> channel, std::function<std::string()> user)
      : channel_(std::move(channel)), user_(std::move(user)) {}

  // The title, its dustbin and the words bar added to `panel`, `width` wide; a tap
  // on a word goes to `overlay`, the overlay that owns the words (the dustbin does
  // nothing once it is gone).
  void addTo(const std::shared_ptr<UIScrollView>& panel, CGFloat width,
             const std::shared_ptr<ChannelBarViewDelegate>& overlay);

  // The words read from the store (not shown yet).
  void read();
  // The words read shown in the bar.
  void show() { showIn(*bar_, words_); }
  // `words` shown in a words bar, "暂无搜索记录！" when there are none (also for
  // overlays that keep their words in another store).
  static void showIn(ChannelBarView& bar, const std::vector<std::string>& words);
  // `word` (not empty) kept as the newest, then read and shown again.
  void save(const std::string& word);
  // Every word of the channel forgotten; the bar says there are none.
  void clear();

  const std::vector<std::string>& words() const { return words_; }
  // The word the bar's `index` shows; nothing outside the words.
  std::optional<std::string> at(int64_t index) const;
  const std::shared_ptr<ChannelBarView>& bar() const { return bar_; }

 private:
  std::function<int64_t()> channel_;
  std::function<std::string()> user_;
  std::vector<std::string> words_;
  std::shared_ptr<ChannelBarView> bar_;
};
