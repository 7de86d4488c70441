#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TopicInfo;

// The paging rule the group page and the topic and reply searches share: pages of
// 20 (or `pageSize`); a list whose count is not a multiple of the page asks for its
// last page again, and the merge then drops what is already shown, so a topic is
// never listed twice.
class TopicListPaging {
 public:
  static constexpr int64_t kPageSize = 20;

  // The page to ask for next, given the loaded count and the current page.
  static int64_t nextPage(size_t count, int64_t current, bool refresh, int64_t pageSize = kPageSize);
  // The page after a failed request for `current`.
  static int64_t rolledBack(size_t count, int64_t current, int64_t pageSize = kPageSize);
  // Appends `page` in its order, each topic first taken out of its old place (by ID).
  static void merge(std::vector<std::shared_ptr<TopicInfo>>& list,
                    const std::vector<std::shared_ptr<TopicInfo>>& page);
  // The first topic of `list` with that ID, -1 when none.
  static int64_t indexOf(const std::vector<std::shared_ptr<TopicInfo>>& list, const std::string& id);
};
