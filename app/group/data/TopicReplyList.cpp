/*
 * Keeps the reply rows in step with the page requests. A load begins with `ask`, whose mark goes
 * back through `answer`; when that returns true, `merge` or `failed` settles the page number and
 * ends the loading state. Local removals are counted in between, because the service's pages shift
 * when replies disappear, and the next `ask` allows for that count.
 */
#include "app/group/data/TopicReplyList.h"

#include <algorithm>

#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/TopicReplyPaging.h"
#include "platform/core/JsonValues.h"

std::shared_ptr<ReplyInfo> TopicReplyList::at(int64_t row) const {
  if (row < 0 || row >= static_cast<int64_t>(rows_.size())) return nullptr;
  return rows_[static_cast<size_t>(row)];
}

// Looks at top-level replies only; null rows are passed over.
int64_t TopicReplyList::indexOf(const std::string& replyId) const {
  const auto found =
      std::find_if(rows_.begin(), rows_.end(), [&](const auto& reply) { return reply && reply->replyID == replyId; });
  return found == rows_.end() ? -1 : found - rows_.begin();
}

std::shared_ptr<ReplyInfo> TopicReplyList::find(int64_t row, const std::string& replyId) const {
  std::shared_ptr<ReplyInfo> floor = at(row);
  // Returns null for a row outside the list, or the row's own reply on a match; otherwise the
  // sub-replies are searched.
  if (!floor || floor->replyID == replyId) return floor;
  const auto& subs = floor->subReplyListArray;
  const auto found = std::find_if(subs.begin(), subs.end(), [&](const auto& sub) { return sub && sub->replyID == replyId; });
  return found == subs.end() ? nullptr : *found;
}

TopicReplyList::Ask TopicReplyList::ask(bool restart, bool showOrderReply, const std::string& floor) {
  loading_ = true;
  // The new page is worked out from the previous one, so repeated asks can move it on: with 20
  // rows, page 2 last asked for and nothing removed, this gives page 3.
  currPageNum_ = TopicReplyPaging::pageNumber({rows_.size(), currPageNum_, deleteTopReplyNum_, restart, showOrderReply, floor});
  return {currPageNum_, ++generation_};
}

// If requests 4 and 5 are both out, the answer to 4 is counted but returns false, because
// `generation_` is already 5.
bool TopicReplyList::answer(uint64_t generation) {
  ++answered_;
  return generation == generation_;
}

void TopicReplyList::merge(const GroupAPIResult& result, int64_t page) {
  loading_ = false;
  totalPage_ = result.number("totalPage");
  totalResult_ = result.number("totalResult");
  if (page == 1) rows_.clear();
  if (!result.replyList.empty()) TopicReplyPaging::deleteSameDataWithArray(rows_, result.replyList);
}

void TopicReplyList::failed() {
  loading_ = false;
  // Undoes the step `ask` made, so that a retry asks for the same page and skips none.
  currPageNum_ = rows_.empty() ? 1 : TopicReplyPaging::rolledBack(rows_.size(), currPageNum_, deleteTopReplyNum_);
}

bool TopicReplyList::markFriends(const Json& ids) {
  if (!ids.is_array()) return false;
  bool any = false;
  for (const Json& id : ids) {
    // The IDs come as numbers while `createrID` is text, so each is compared in decimal form.
    const std::string text = std::to_string(JsonValues::integer(id));
    for (const auto& reply : rows_)
      if (reply && reply->createrID == text) any = reply->isMyFriend = true;
  }
  return any;
}

TopicReplyList::Removal TopicReplyList::remove(const std::string& replyId, const std::string& replacement) {
  Removal removal;
  removal.row = indexOf(replyId);
  // The `break` leaves just the inner loop; the test of `removal.row` in the outer condition ends
  // the search.
  for (size_t i = 0; i < rows_.size() && removal.row < 0; ++i)
    for (const auto& sub : rows_[i]->subReplyListArray)
      if (sub && sub->replyID == replyId) {
        removal.row = static_cast<int64_t>(i);
        removal.sub = sub->replyLevel != 0;
        break;
      }
  if (removal.row < 0) return removal;
  ReplyInfo& floor = *rows_[static_cast<size_t>(removal.row)];
  if (removal.sub) {
    auto& subs = floor.subReplyListArray;
    const auto sub = std::find_if(subs.begin(), subs.end(), [&](const auto& s) { return s && s->replyID == replyId; });
    if (sub != subs.end()) subs.erase(sub);
  } else if (!replacement.empty()) {
    // The row stays in the list, so neither the total nor the removal count changes.
    floor.replyContent = replacement;
    floor.arrReplyImageList = std::make_shared<Json>(Json::array());
    floor.isDelete = true;
  } else {
    if (totalResult_ > 0) totalResult_ -= 1;
    // Feeds the paging arithmetic: after ten removals the service's later replies have moved up by
    // one page.
    deleteTopReplyNum_ += 1;
    rows_.erase(rows_.begin() + removal.row);
  }
  return removal;
}
