#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TopicInfo;

// The paging of the group's topic and reply lists: pages of 20 (or `pageSize`); a
// list whose count is not a multiple of the page asks for its last page again, and
// the merge then drops what is already shown, so an item is never listed twice. The
// model holds the page asked last and one load at a time; the screen keeps its items
// and hands each answer to `take` or `failed`. No window, no thread: main thread only.
class TopicListPaging {
 public:
  static constexpr int64_t kPageSize = 20;

  explicit TopicListPaging(int64_t pageSize = kPageSize) : pageSize_(pageSize) {}

  // The page to ask for with `count` items listed (page 1 on a refresh), which becomes
  // the current one while the list loads; nothing while a load runs.
  std::optional<int64_t> begin(size_t count, bool refresh);
  // The load is over without a page to take (its answer is not for this list).
  void end() { loading_ = false; }
  // The load failed: over, and the current page rolls back to the last one answered.
  void failed(size_t count);
  // The answer to `page`: the load is over; page 1 empties `list`, then `merge` adds
  // the page's items.
  template <class Item, class Merge>
  void take(std::vector<Item>& list, const std::vector<Item>& items, int64_t page, Merge merge) {
    loading_ = false;
    if (page == 1) list.clear();
    merge(list, items);
  }
  // The same for topics, merged by ID.
  void take(std::vector<std::shared_ptr<TopicInfo>>& list, const std::vector<std::shared_ptr<TopicInfo>>& items,
            int64_t page) {
    take(list, items, page, &TopicListPaging::merge);
  }

  int64_t page() const { return page_; }
  bool loading() const { return loading_; }

  // The page to ask for next, given the loaded count and the current page.
  static int64_t nextPage(size_t count, int64_t current, bool refresh, int64_t pageSize = kPageSize);
  // The page after a failed request for `current`.
  static int64_t rolledBack(size_t count, int64_t current, int64_t pageSize = kPageSize);
  // Appends `page` in its order, each topic first taken out of its old place (by ID).
  static void merge(std::vector<std::shared_ptr<TopicInfo>>& list,
                    const std::vector<std::shared_ptr<TopicInfo>>& page);
  // The first topic of `list` with that ID, -1 when none.
  static int64_t indexOf(const std::vector<std::shared_ptr<TopicInfo>>& list, const std::string& id);

 private:
  int64_t pageSize_;
  int64_t page_ = 1;
  bool loading_ = false;
};
