/*
 * Loads a reply feed page by page. `load` reserves a page number in `paging_`, fetches that page
 * on a background queue and hands the answer to `take`, which merges it or rolls the paging back.
 * The loading flag set in `load` is cleared in `take`, and until then a further `load` returns
 * nothing.
 */
#include "app/group/data/ReplyMineFeed.h"

#include <algorithm>

#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/ReplyMyInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

namespace {

// Drops the listed items that the page brings again, then appends the page.
void replyFeedMerge(std::vector<std::shared_ptr<ReplyMyInfo>>& list,
                    const std::vector<std::shared_ptr<ReplyMyInfo>>& page) {
  for (const auto& item : page) {
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const auto& listed) { return listed && listed->replyID == item->replyID; });
    if (same != list.end()) list.erase(same);
  }
  // Appended after the loop, so the search above looks only at what was listed before this page.
  list.insert(list.end(), page.begin(), page.end());
}

}  // namespace

std::optional<int64_t> ReplyMineFeed::load(const std::string& uid, bool refresh, int64_t maxWidth,
                                           std::function<void(bool loaded)> done) {
  const auto asked = paging_.begin(items_.size(), refresh);
  if (!asked) return std::nullopt;
  // Copied to plain values, so the worker never touches the feed, which may be gone by then.
  const int64_t page = *asked, feed = kind_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [uid, page, feed, maxWidth]() -> GroupAPI::Result {
        if (feed == 2) return GroupAPI::getAtMeReplyListInfoWithUUID(uid, page, kPageSize, maxWidth, 0);
        if (feed == 3) return GroupAPI::getMyReplysInfoWithUUID(uid, page, kPageSize, maxWidth, 0);
        return GroupAPI::getReplyMinesListInfoWithUUID(uid, page, kPageSize, maxWidth, 0);
      },
      [weak = weak_from_this(), page, done = std::move(done)](GroupAPI::Result result) {
        // `take` runs first, so `done` already finds the merged list and the new total.
        if (auto feed = weak.lock()) done(feed->take(result, page));
      });
  return page;
}

bool ReplyMineFeed::take(const std::optional<GroupAPIResult>& result, int64_t page) {
  // A page without its list, or whose total is not a number, leaves the list as it was.
  const Json* total = result ? DictionaryValues::member(result->values, "totalResult") : nullptr;
  if (!result || !result->replymyListGiven || !total || !total->is_number()) {
    // With 40 listed and page 3 asked, the page falls back to 2, and the next load works out 3
    // again.
    paging_.failed(items_.size());
    return false;
  }
  paging_.take(items_, result->replymyList, page, replyFeedMerge);
  total_ = result->number("totalResult");
  return true;
}
