#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/ReplyPageLoading.h"

class ReplyInfo;
class UILabel;
class UIMyTableView;

// The replies of a note's or a notice's page and the state of their pages: the
// page last asked for, the pages and replies the service counts, the top-level
// replies the page removed since the last good page and whether a page is being
// loaded. The page numbers are `TopicReplyPaging`'s; an answer merges as
// `ReplyPageLoading::merge` does. No window; main thread.
class ReplyPages {
 public:
  using Rows = std::vector<std::shared_ptr<ReplyInfo>>;

  const Rows& replyDataArray() const { return rows_; }
  // The list itself, for the parts that insert, patch or remove rows.
  Rows& replyDataArray() { return rows_; }
  int64_t currPageNum() const { return currPageNum_; }
  int64_t totalPage() const { return totalPage_; }
  int64_t totalResult() const { return totalResult_; }
  bool isLoadingReplyData() const { return loading_; }
  // Pages follow the one last asked for.
  bool morePages() const { return currPageNum_ < totalPage_; }
  // Top-level replies removed since the last good page.
  int64_t deleteTopReplyNum = 0;

  // A page is asked for: its number (page 1, or the floor's page when the list
  // opens at a floor, on a restart), kept as the current page.
  int64_t ask(bool restart, bool showOrderReply = false, const std::string& floor = "");
  // The answer to page `page` came: the counts and the replies merged (with
  // `takeReplies` off the list keeps what it has); nothing merged for a failure.
  void answered(const std::optional<ReplyPageLoading::Page>& answer, int64_t page, bool takeReplies = true);
  // The list's end once the answer is shown: after a good page nothing is removed
  // since and `ReplyListEnd::answered` tells the table (and `footer`) whether pages
  // follow; after a failure the page goes back and `ReplyListEnd::failed` tells it,
  // an empty list that keeps the page's own item in view (`keepInView`) stopping.
  // Rows already `shownInPlace` are not reloaded.
  void settle(bool good, UIMyTableView& table, UILabel* footer, bool keepInView, bool shownInPlace = false);

  // The user's new top-level reply counted; one removed (never below none).
  void countNewReply() { ++totalResult_; }
  void countRemovedReply();

 private:
  Rows rows_;
  int64_t currPageNum_ = 1, totalPage_ = 1, totalResult_ = 0;
  bool loading_ = false;
};
