#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/TopicListPaging.h"

class ReplyMyInfo;
struct GroupAPIResult;

// The pages of a reply feed with no window: the replies to the user's topics (kind
// 0), the replies naming the user (2) or the user's own (3), 20 a page, asked of the
// group service on a thread of its own. A page that brings listed replies again
// moves them to its place; the total is the service's count. One load at a time; a
// failed page, or one without its list or with a total that is no number, keeps the
// list and the next load asks for the same page again.
class ReplyMineFeed : public std::enable_shared_from_this<ReplyMineFeed> {
 public:
  static constexpr int64_t kPageSize = 20;

  explicit ReplyMineFeed(int64_t kind) : kind_(kind) {}
  static std::shared_ptr<ReplyMineFeed> make(int64_t kind) { return std::make_shared<ReplyMineFeed>(kind); }

  // Asks for page 1 (`refresh`) or the next one for `uid`, pictures at most
  // `maxWidth` pixels wide; `done` hears on the main thread whether the page came.
  // The page asked for, or nothing (and no call) while a load runs.
  std::optional<int64_t> load(const std::string& uid, bool refresh, int64_t maxWidth,
                              std::function<void(bool loaded)> done);
  // What a page's answer does to the list; whether it was a page.
  bool take(const std::optional<GroupAPIResult>& result, int64_t page);

  const std::vector<std::shared_ptr<ReplyMyInfo>>& items() const { return items_; }
  int64_t total() const { return total_; }
  int64_t page() const { return paging_.page(); }
  bool isUpdating() const { return paging_.loading(); }
  bool allLoaded() const { return static_cast<int64_t>(items_.size()) >= total_; }

 private:
  int64_t kind_;
  std::vector<std::shared_ptr<ReplyMyInfo>> items_;
  TopicListPaging paging_{kPageSize};
  int64_t total_ = 0;
};
