/*
 * Tracks reply paging in rounds: ask picks the page number, answered merges the rows, settle
 * updates the list. settle has to follow answered, because it judges by the merged rows and new
 * totals.
 */
#include "app/notices/screens/page/ReplyPages.h"

#include "app/group/data/TopicReplyPaging.h"
#include "app/notices/screens/page/ReplyListEnd.h"

int64_t ReplyPages::ask(bool restart, bool showOrderReply, const std::string& floor) {
  loading_ = true;
  currPageNum_ = TopicReplyPaging::pageNumber({rows_.size(), currPageNum_, deleteTopReplyNum, restart, showOrderReply, floor});
  return currPageNum_;
}

void ReplyPages::answered(const std::optional<ReplyPageLoading::Page>& answer, int64_t page, bool takeReplies) {
  loading_ = false;
  // A failed load ends the loading but keeps the rows and totals.
  if (!answer) return;
  totalPage_ = answer->totalPage;
  totalResult_ = answer->totalResult;
  ReplyPageLoading::merge(rows_, *answer, page, takeReplies);
}

void ReplyPages::settle(bool good, UIMyTableView& table, UILabel* footer, bool keepInView, bool shownInPlace) {
  if (good) {
    ReplyListEnd::answered(table, footer, morePages(), rows_.empty(), shownInPlace);
    // Reset on success only, as the rollback below still needs the count.
    deleteTopReplyNum = 0;
    return;
  }
  currPageNum_ = TopicReplyPaging::rolledBack(rows_.size(), currPageNum_, deleteTopReplyNum);
  ReplyListEnd::failed(table, rows_.empty(), keepInView);
}

void ReplyPages::countRemovedReply() {
  // The total stops at zero, while each removal still counts towards the next page number.
  if (totalResult_ > 0) --totalResult_;
  ++deleteTopReplyNum;
}
