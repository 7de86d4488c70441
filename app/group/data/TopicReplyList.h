#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

struct GroupAPIResult;
class ReplyInfo;

// A topic's top-level replies with their sub-replies and the state of their pages:
// the page last asked for, the pages and replies the service counts, the replies
// the page itself removed since the last good page, and the request that is out.
// Only the answer to the last request asked for merges, so a quick order switch
// never mixes two lists. No window; main thread.
class TopicReplyList {
 public:
  using Rows = std::vector<std::shared_ptr<ReplyInfo>>;

  const Rows& rows() const { return rows_; }
  // The list itself, for patches that insert or move rows.
  Rows& mutableReplies() { return rows_; }
  size_t size() const { return rows_.size(); }
  // The row `row`; nullptr outside the list.
  std::shared_ptr<ReplyInfo> at(int64_t row) const;
  // The row holding `replyId` as its top-level reply; -1 when none does.
  int64_t indexOf(const std::string& replyId) const;
  // The reply `replyId` at row `row`: the row's own reply or one of its sub-replies.
  std::shared_ptr<ReplyInfo> find(int64_t row, const std::string& replyId) const;

  int64_t currPageNum() const { return currPageNum_; }
  int64_t totalPage() const { return totalPage_; }
  int64_t totalResult() const { return totalResult_; }
  int64_t deleteTopReplyNum() const { return deleteTopReplyNum_; }
  void setDeleteTopReplyNum(int64_t count) { deleteTopReplyNum_ = count; }
  bool isLoadingReplyData() const { return loading_; }
  // Reply-page answers that came, merged or dropped as out of date.
  uint64_t replyPagesAnswered() const { return answered_; }

  // A reply page is asked for: its number (page 1 or the floor's page on a restart)
  // and the request's mark for `answer`.
  struct Ask {
    int64_t page;
    uint64_t generation;
  };
  Ask ask(bool restart, bool showOrderReply, const std::string& floor);
  // Counts the answer; false when a later request went out since (the answer is dropped).
  bool answer(uint64_t generation);
  // The answer to page `page` merged: the counts, page 1 in place of the list, a
  // reply that comes again listed once.
  void merge(const GroupAPIResult& result, int64_t page);
  // A request failed: an empty list starts at page 1, else the page goes back.
  void failed();
  // The last good page is in: nothing removed since.
  void pageShown() { deleteTopReplyNum_ = 0; }

  // The user's new top-level reply counted.
  void countNewReply() { ++totalResult_; }
  // Marks the rows of the users in `ids` (numbers) as friends; whether any is.
  bool markFriends(const Json& ids);

  // What a deletion did to the list: the row it touched (-1 none) and whether
  // that was a sub-reply under it.
  struct Removal {
    int64_t row = -1;
    bool sub = false;
  };
  // The reply `replyId` taken out: a sub-reply from its row; a top-level reply
  // from the list, or, when the service left `replacement` in its place, kept
  // with that text, no pictures and marked deleted.
  Removal remove(const std::string& replyId, const std::string& replacement);

 private:
  Rows rows_;
  int64_t currPageNum_ = 1, totalPage_ = 1, totalResult_ = 0, deleteTopReplyNum_ = 0;
  // Counts the reply pages asked for: an answer merges only while it is the last one.
  uint64_t generation_ = 0, answered_ = 0;
  bool loading_ = false;
};
