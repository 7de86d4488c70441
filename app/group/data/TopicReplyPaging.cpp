/*
 * Works out page numbers and list positions from floors and row counts, without keeping any state.
 * `pageNumber` and `rolledBack` form a pair: the second undoes the first after a failed request,
 * so a change to one needs the matching change in the other.
 */
#include "app/group/data/TopicReplyPaging.h"

#include <algorithm>

#include "app/group/data/records/ReplyInfo.h"
#include "platform/core/Strings.h"

namespace {

int64_t replyFloorValue(const std::string& floor) { return Strings::integerValue(floor); }

// Negative positions also go to the last row, not the first. Callers rule out an empty list, for
// which this would give -1.
int64_t clampedReplyIndex(int64_t index, size_t listed) {
  const int64_t last = static_cast<int64_t>(listed) - 1;
  return index < 0 || index > last ? last : index;
}

}  // namespace

int64_t TopicReplyPaging::getOrderReplyPageNum(const std::string& floor) {
  if (floor.empty()) return 0;
  const int64_t f = replyFloorValue(floor);
  // Floor 20 gives 2 + 0 = page 2, and floor 21 gives 2 + 1 = page 3.
  return f / kPageSize + (f % kPageSize != 0 ? 1 : 0);
}

int64_t TopicReplyPaging::getOrderReplyFloorAsce(const std::string& floor, size_t listed) {
  if (floor.empty() || listed == 0) return 0;
  const int64_t f = replyFloorValue(floor);
  const int64_t r = f % kPageSize;
  // Floor 23 has remainder 3 and gives index 2. Floor 20 has remainder 0, so 20 itself is passed
  // on and clamped to the last row, index 9 of a full page.
  return clampedReplyIndex(r > 0 ? r - 1 : f, listed);
}

int64_t TopicReplyPaging::getOrderReplyFloorDesc(const std::string& floor, size_t listed) {
  if (floor.empty() || listed == 0) return 0;
  const int64_t f = replyFloorValue(floor);
  const int64_t r = f % kPageSize;
  return clampedReplyIndex(r > 0 ? kPageSize - 1 - r : f, listed);
}

int64_t TopicReplyPaging::pageNumber(const Request& request) {
  const int64_t floorPage = getOrderReplyPageNum(request.floor);
  // A floor that gives no page of its own (none, or below 1) starts at page 1.
  const int64_t start = request.showOrderReply ? std::max<int64_t>(1, floorPage) : 1;
  int64_t page = request.previous;
  if (request.listed == 0) page = start;
  else if (request.listed % kPageSize == 0) page = request.previous + 1;
  // With 20 rows, previous page 3 and 10 removed, page 4 goes back to 3. A count of 0 passes the
  // test too but subtracts nothing.
  if (request.deleted % kPageSize == 0) page = std::max<int64_t>(1, page - request.deleted / kPageSize);
  // Comes last so that a restart overrides the steps above.
  if (request.restart) page = start;
  return page;
}

int64_t TopicReplyPaging::rolledBack(size_t listed, int64_t page, int64_t deleted) {
  if (listed == 0) page = 1;
  else if (listed % kPageSize == 0) page = std::max<int64_t>(1, page - 1);
  // Gives back what `pageNumber` took off: in that example page 3 drops to 2 and returns to 3.
  if (deleted % kPageSize == 0) page += deleted / kPageSize;
  return page;
}

void TopicReplyPaging::deleteSameDataWithArray(std::vector<std::shared_ptr<ReplyInfo>>& list,
                                               const std::vector<std::shared_ptr<ReplyInfo>>& page) {
  for (const auto& fresh : page) {
    if (!fresh) continue;
    const auto old = std::find_if(list.begin(), list.end(),
                                  [&](const auto& listed) { return listed && listed->replyID == fresh->replyID; });
    // The old copy goes, so a repeated reply takes its new content and its place in the new page.
    if (old != list.end()) list.erase(old);
  }
  list.insert(list.end(), page.begin(), page.end());
}
