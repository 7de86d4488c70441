/*
 * Checks the pull-up footer's sizes, the moment it triggers and the bottom inset it holds open
 * while loading. StoreList is the table's data source and delegate and the footer's delegate at
 * once: it forwards the scroll callbacks to the footer, which reports back through
 * loadMoreTableFooterDidTriggerLoadMore. Nothing here ends a load by itself, so a test has to call
 * loadMoreScrollViewDataSourceDidFinishedLoading.
 */
#include <gtest/gtest.h>

#include "app/widgets/LoadMoreTableFooterView.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/UIDriver.h"

namespace {

// The book-store pattern: 44-point rows, a 30-point footer just below them.
class StoreList : public UITableViewDataSource, public UITableViewDelegate, public LoadMoreTableFooterDelegate {
 public:
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return rows; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return std::make_shared<UITableViewCell>();
  }
  // The footer is null until Store has built it, so the table must not scroll before then.
  void scrollViewDidScroll(UIScrollView& s) override { footer->loadMoreScrollViewDidScroll(s); }
  void scrollViewDidEndDragging(UIScrollView& s, bool) override { footer->loadMoreScrollViewDidEndDragging(s); }
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) override { ++loads; }

  int64_t rows = 20;
  int loads = 0;
  std::shared_ptr<LoadMoreTableFooterView> footer;
};

struct Store {
  explicit Store(int64_t rows) {
    list->rows = rows;
    table->setDataSource(list);
    table->setDelegate(list);
    ui.window().addSubview(table);
    table->reloadData();
    table->layoutIfNeeded();
    list->footer = std::make_shared<LoadMoreTableFooterView>(CGRectMake(0, 0, 320, 30));
    // Replaces the default trigger of 35 with 4, so a pull of 3 falls short and one of 5 is
    // enough.
    list->footer->setPullTriggerHeight(4);
    list->footer->setDelegate(list);
    // Needs the content height from the layout above: 20 rows of 44 put the footer at 880.
    list->footer->setFrame(CGRectMake(0, std::max<CGFloat>(table->contentSize().height, 0), 320, 30));
    table->addSubview(list->footer);
  }
  UIDriver ui;
  std::shared_ptr<StoreList> list = std::make_shared<StoreList>();
  std::shared_ptr<UITableView> table = std::make_shared<UITableView>(CGRectMake(0, 64, 320, 504));
};

// The pull area follows the footer's height up to 50, and the trigger lies 5 beyond it: 30 gives
// 35, 80 gives 55.
TEST(LoadMoreFooter, SizesFromItsHeight) {
  LoadMoreTableFooterView small(CGRectMake(0, 0, 320, 30));
  EXPECT_EQ(small.pullAreaHeight(), 30);
  EXPECT_EQ(small.pullTriggerHeight(), 35);
  LoadMoreTableFooterView tall(CGRectMake(0, 0, 320, 80));
  EXPECT_EQ(tall.pullAreaHeight(), 50);
  EXPECT_EQ(tall.pullTriggerHeight(), 55);
  EXPECT_EQ(small.state(), LoadMoreTableFooterView::kNormal);
  EXPECT_EQ(small.statusLabel().text(), "上拉查看更多");
  EXPECT_TRUE(small.backgroundColor()->isClear());
}

TEST(LoadMoreFooter, PullBeyondTheTriggerLoadsWhileTheFingerIsDown) {
  Store s(20);
  ScrollDriver fingers(*s.table);
  // 880 - 504 = 376 is the offset at which the last row rests on the bottom edge, so the pulls
  // below start from there.
  s.table->setContentOffset(CGPointMake(0, 20 * 44 - 504));
  fingers.pullPastBottom(3);
  EXPECT_EQ(s.list->loads, 0);
  fingers.release();
  fingers.settle();
  EXPECT_EQ(s.list->loads, 0);

  fingers.pullPastBottom(5);
  EXPECT_EQ(s.list->loads, 1);
  EXPECT_TRUE(s.list->footer->isLoading());
  EXPECT_EQ(s.list->footer->statusLabel().text(), "加载中...");
  EXPECT_TRUE(s.list->footer->activityView().isAnimating());
  fingers.pullPastBottom(40);  // further pulls keep at most the pull area open
  EXPECT_LE(s.table->contentInset().bottom, 30);
  fingers.release();
  fingers.settle();
  EXPECT_EQ(s.list->loads, 1);

  s.list->footer->loadMoreScrollViewDataSourceDidFinishedLoading(*s.table);
  s.ui.advance(0.5);
  EXPECT_FALSE(s.list->footer->isLoading());
  EXPECT_EQ(s.table->contentInset().bottom, 0);
  EXPECT_EQ(s.list->footer->state(), LoadMoreTableFooterView::kNormal);
}

TEST(LoadMoreFooter, ShortListKeepsTheFooterRightBelowTheLastRow) {
  Store s(3);
  ScrollDriver fingers(*s.table);
  fingers.pullPastBottom(10);
  EXPECT_EQ(s.list->loads, 1);
  s.ui.advance(0.3);
  // The empty height below the rows is added, so the footer shows under the last row.
  EXPECT_GT(s.table->contentInset().bottom, 504 - 3 * 44);
  // Three rows fill 132 of 504 points and leave 372 empty, so the inset must lie above 372 and at
  // most 402.
  EXPECT_LE(s.table->contentInset().bottom, 30 + (504 - 3 * 44));
  fingers.release();

  // Disabled before the load is finished, so the next pull, though well beyond the trigger of 4,
  // must leave the count at 1.
  s.list->footer->setEnable(false);
  s.list->footer->loadMoreScrollViewDataSourceDidFinishedLoading(*s.table);
  fingers.pullPastBottom(10);
  fingers.release();
  EXPECT_EQ(s.list->loads, 1);
}

}  // namespace
