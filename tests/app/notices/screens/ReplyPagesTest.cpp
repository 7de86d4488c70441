// The note and notice pages' replies and their pages: which page is asked for
// after good pages, failures and removals, and what the list's end shows.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/records/ReplyInfo.h"
#include "app/notices/screens/page/ReplyListEnd.h"
#include "app/notices/screens/page/ReplyPages.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UILabel.h"

namespace {

// A page of `count` replies named from `first` on, of `totalPage` pages.
ReplyPageLoading::Page servicePage(int first, int count, int64_t totalPage, int64_t totalResult) {
  ReplyPageLoading::Page page;
  page.totalPage = totalPage;
  page.totalResult = totalResult;
  // The end is exclusive: first 10 with count 5 gives r10 to r14. The totals are passed
  // separately, so a test may let them differ from the number listed.
  for (int n = first; n < first + count; ++n) {
    auto reply = std::make_shared<ReplyInfo>();
    reply->replyID = "r" + std::to_string(n);
    page.replyList.push_back(reply);
  }
  return page;
}

TEST(ReplyPages, PagesFollowGoodAnswersAndGoBackAfterAFailure) {
  ReplyPages pages;
  auto table = UIMyTableView::create(CGRectMake(0, 0, 320, 480));
  UILabel footer(CGRectZero);

  // Each round runs ask, answered, settle. Asking with true starts at page 1 and with false goes
  // to the next page; the loading flag stays set until settle.
  EXPECT_EQ(pages.ask(true), 1);
  EXPECT_TRUE(pages.isLoadingReplyData());
  pages.answered(servicePage(0, 10, 2, 15), 1);
  pages.settle(true, *table, &footer, false);
  EXPECT_FALSE(pages.isLoadingReplyData());
  EXPECT_EQ(pages.replyDataArray().size(), 10u);
  EXPECT_TRUE(pages.morePages());
  EXPECT_EQ(footer.text(), "") << "the footer speaks only on the last page";

  EXPECT_EQ(pages.ask(false), 2);
  // No page means the request failed. The number falls back from 2 to 1, so the next ask gives 2
  // again; without that, page 3 would follow and page 2 would be missing from the list.
  pages.answered(std::nullopt, 2);
  pages.settle(false, *table, &footer, false);
  EXPECT_FALSE(pages.isLoadingReplyData());
  EXPECT_EQ(pages.currPageNum(), 1) << "the failed page is asked again next time";
  EXPECT_EQ(pages.replyDataArray().size(), 10u) << "a failure keeps what was listed";
  EXPECT_EQ(pages.totalResult(), 15);

  EXPECT_EQ(pages.ask(false), 2);
  pages.answered(servicePage(10, 5, 2, 15), 2);
  // Page 2 of 2 has arrived, so settle writes the footer and tells the table that everything is
  // loaded.
  pages.settle(true, *table, &footer, false);
  EXPECT_EQ(pages.replyDataArray().size(), 15u);
  EXPECT_FALSE(pages.morePages());
  EXPECT_EQ(footer.text(), ReplyListEnd::kNoMoreRepliesText);
  EXPECT_TRUE(table->hasLoadAllData());
}

TEST(ReplyPages, RemovedRepliesAreCountedUntilTheNextGoodPage) {
  ReplyPages pages;
  auto table = UIMyTableView::create(CGRectMake(0, 0, 320, 480));
  pages.ask(true);
  // Ten replies with a total of only 1, so the second removal below would take the total under
  // zero.
  pages.answered(servicePage(0, 10, 3, 1), 1);
  // The footer may be null; the pages then settle without it.
  pages.settle(true, *table, nullptr, false);

  pages.countRemovedReply();
  pages.countRemovedReply();
  EXPECT_EQ(pages.totalResult(), 0) << "the count never goes below none";
  // Both removals count here, though the total stopped at 0 after the first.
  EXPECT_EQ(pages.deleteTopReplyNum, 2);
  pages.countNewReply();
  EXPECT_EQ(pages.totalResult(), 1);

  pages.ask(false);
  pages.answered(std::nullopt, pages.currPageNum());
  pages.settle(false, *table, nullptr, false);
  EXPECT_EQ(pages.deleteTopReplyNum, 2) << "a failed page leaves the removals counted";
  pages.ask(false);
  // Only a page that arrives clears the removals; the failure before it went back a page and left
  // them.
  pages.answered(servicePage(10, 10, 3, 30), pages.currPageNum());
  pages.settle(true, *table, nullptr, false);
  EXPECT_EQ(pages.deleteTopReplyNum, 0);
}

}  // namespace
