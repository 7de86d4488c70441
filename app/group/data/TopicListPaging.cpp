/*
 * Holds the page arithmetic and the merge behind the paged lists. `begin` sets the loading flag
 * and moves to the page to ask for; `failed` clears the flag and works the page back from the item
 * count, which must not have changed in between.
 */
#include "app/group/data/TopicListPaging.h"

#include <algorithm>
#include <string>

#include "app/group/data/records/TopicInfo.h"

std::optional<int64_t> TopicListPaging::begin(size_t count, bool refresh) {
  if (loading_) return std::nullopt;
  loading_ = true;
  page_ = nextPage(count, page_, refresh, pageSize_);
  return page_;
}

void TopicListPaging::failed(size_t count) {
  loading_ = false;
  page_ = rolledBack(count, page_, pageSize_);
}

int64_t TopicListPaging::nextPage(size_t count, int64_t current, bool refresh, int64_t pageSize) {
  if (refresh || count == 0) return 1;
  // At 20 a page, 40 items on page 2 lead to page 3, while 45 items on page 3 ask for page 3
  // again.
  if (static_cast<int64_t>(count) % pageSize == 0) return current + 1;
  return current;
}

int64_t TopicListPaging::rolledBack(size_t count, int64_t current, int64_t pageSize) {
  if (count == 0) return 1;
  // Only a full last page made `nextPage` step forward; the floor of 1 covers a refresh.
  if (static_cast<int64_t>(count) % pageSize == 0) return std::max<int64_t>(1, current - 1);
  return current;
}

void TopicListPaging::merge(std::vector<std::shared_ptr<TopicInfo>>& list,
                            const std::vector<std::shared_ptr<TopicInfo>>& page) {
  for (const auto& topic : page) {
    if (!topic) continue;
    const int64_t at = indexOf(list, topic->ID);
    if (at >= 0) list.erase(list.begin() + at);
  }
  // Appended once the old places are cleared, so `indexOf` never meets this page's own topics.
  for (const auto& topic : page)
    if (topic) list.push_back(topic);
}

int64_t TopicListPaging::indexOf(const std::vector<std::shared_ptr<TopicInfo>>& list, const std::string& id) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& topic) { return topic && topic->ID == id; });
  return it == list.end() ? -1 : static_cast<int64_t>(it - list.begin());
}
