#include <gtest/gtest.h>

#include "app/widgets/DOVezuruZevoduvIred.h"
#include "app/widgets/RefreshAndLoadMoreRefreshView.h"
#include "app/widgets/RefreshAndLoadMoreTableView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/UIDriver.h"

namespace {

// The news list: the table's data source and delegate, forwarding its scrolling.
class NewsScreen : public UITableViewDataSource, public UITableViewDelegate, public RefreshAndLoadMoreDelegate {
 public:
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return rows; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return std::make_shared<UITableViewCell>();
  }
  void scrollViewDidScroll(UIScrollView& s) override { table->scrollViewDidScroll(s); }
  void scrollViewDidEndDragging(UIScrollView& s, bool) override { table->scrollViewDidEndDragging(s); }
  bool isRefreshing() override { return refreshing; }
  bool isLoading() override { return loading; }
  void didTrigerRefresh() override {
    ++refreshes;
    refreshing = true;
  }
  void didTrigerLoadMore() override {
    ++loadMores;
    loading = true;
  }

  int64_t rows = 20;
  bool refreshing = false, loading = false;
  int refreshes = 0, loadMores = 0;
  RefreshAndLoadMoreTableView* table = nullptr;
};

struct News {
  explicit News(int64_t rows, bool reload = true) {
    screen->rows = rows;
    screen->table = table.get();
    table->setDataSource(screen);
    table->setDelegate(screen);
    table->setRefreshAndLoadMoreDelegate(screen);
    table->setRefreshEnabled(true);
    table->setLoadMoreEnabled(true);
    ui.window().addSubview(table);
    if (reload) table->reloadData();
    table->layoutIfNeeded();
  }
  UIDriver ui;
  std::shared_ptr<NewsScreen> screen = std::make_shared<NewsScreen>();
  std::shared_ptr<RefreshAndLoadMoreTableView> table = RefreshAndLoadMoreTableView::create(CGRectMake(0, 64, 320, 504));
};

TEST(RefreshAndLoadMore, FooterLoadsOnceWhenItComesIntoSight) {
  News n(20);
  ASSERT_EQ(n.table->tableFooterView().get(), n.table->loadMoreView());
  EXPECT_EQ(n.table->loadMoreView()->loadingLable().text(), "正在刷新...");
  EXPECT_TRUE(n.table->loadMoreView()->activityView().isAnimating());
  const CGFloat reach = 20 * 44 - 504;  // the footer's top meets the bottom edge
  n.table->setContentOffset(CGPointMake(0, reach - 0.5));
  EXPECT_EQ(n.screen->loadMores, 0);
  n.table->setContentOffset(CGPointMake(0, reach));
  EXPECT_EQ(n.screen->loadMores, 1);
  n.table->setContentOffset(CGPointMake(0, reach + 30));  // while loading: nothing more
  EXPECT_EQ(n.screen->loadMores, 1);

  n.screen->loading = false;
  n.table->didLoadAllData();
  EXPECT_NE(n.table->tableFooterView().get(), n.table->loadMoreView());
  n.table->setContentOffset(CGPointMake(0, reach + 60));
  EXPECT_EQ(n.screen->loadMores, 1);
  n.table->finishedRefreshing();  // brings the footer back for a long list
  EXPECT_EQ(n.table->tableFooterView().get(), n.table->loadMoreView());
}

// The table reloads itself on its first layout and when an update does not match
// the new counts; both go through the override, so the footer follows the rows.
TEST(RefreshAndLoadMore, TheTablesOwnReloadsResetTheFooter) {
  News n(20, false);
  EXPECT_EQ(n.table->tableFooterView().get(), n.table->loadMoreView()) << "first layout";

  n.screen->rows = 3;
  n.table->beginUpdates();
  n.table->insertRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)}, UITableViewRowAnimationNone);
  n.table->endUpdates();  // 20 + 1 is not 3: the table falls back to a reload
  EXPECT_EQ(n.table->numberOfRowsInSection(0), 3);
  EXPECT_NE(n.table->tableFooterView().get(), n.table->loadMoreView()) << "a short list has no footer";
}

TEST(RefreshAndLoadMore, ShortListNeverShowsTheFooter) {
  News n(3);
  EXPECT_NE(n.table->tableFooterView().get(), n.table->loadMoreView());
  ScrollDriver fingers(*n.table);
  fingers.pullPastBottom(40);
  fingers.release();
  fingers.settle();
  EXPECT_EQ(n.screen->loadMores, 0);
}

TEST(RefreshAndLoadMore, RefreshArmsAt75PointsBelowTheHeader) {
  News n(20);
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, 320, 40));
  n.table->setHeaderView(header);
  EXPECT_EQ(n.table->contentInset().top, 40);
  EXPECT_EQ(header->frame().origin.y, -40);
  n.table->setContentOffset(CGPointMake(0, -40));
  ScrollDriver fingers(*n.table);
  RefreshAndLoadMoreRefreshView& strip = *n.table->refreshView();
  EXPECT_EQ(strip.triggerRefreshEventLength(), 75);

  fingers.pullPastTop(74);
  EXPECT_EQ(strip.state(), PullRefreshView::kNormal);
  EXPECT_EQ(header->frame().origin.y, n.table->contentOffset().y);  // pinned to the top edge
  fingers.release();
  fingers.settle();
  EXPECT_EQ(n.screen->refreshes, 0);

  fingers.pullPastTop(75);
  EXPECT_EQ(n.table->contentOffset().y, -115);
  EXPECT_EQ(strip.state(), PullRefreshView::kPulling);
  EXPECT_EQ(strip.statusLabel().text(), "释放刷新");
  fingers.release();
  EXPECT_EQ(n.screen->refreshes, 1);
  EXPECT_TRUE(n.table->isLoadMoreViewHidden());
  fingers.settle();
  EXPECT_EQ(n.table->contentInset().top, 105);

  n.screen->refreshing = false;
  n.table->finishedRefreshing();
  n.ui.advance(0.5);
  EXPECT_EQ(n.table->contentInset().top, 40);
  EXPECT_FALSE(n.table->isLoadMoreViewHidden());
}

TEST(RefreshAndLoadMore, BeginRefreshingShowsTheLoadingStateWithoutADrag) {
  News n(20);
  n.table->setHeaderView(std::make_shared<UIView>(CGRectMake(0, 0, 320, 40)));
  n.table->beginRefreshing();
  EXPECT_EQ(n.table->contentOffset().y, -105);
  EXPECT_EQ(n.table->refreshView()->state(), PullRefreshView::kLoading);
  EXPECT_EQ(n.screen->refreshes, 0);  // the screen started it itself

  RefreshAndLoadMoreRefreshView* first = n.table->refreshView();
  n.table->setRefreshEnabled(false);
  EXPECT_TRUE(first->isHidden());
  n.table->setRefreshEnabled(true);
  EXPECT_EQ(n.table->refreshView(), first);
}

TEST(RefreshAndLoadMore, NothingMovesWhileTheScreenLoads) {
  News n(20);
  n.screen->loading = true;
  ScrollDriver fingers(*n.table);
  fingers.pullPastTop(90);
  EXPECT_EQ(n.table->refreshView()->state(), PullRefreshView::kNormal);
  fingers.release();
  fingers.settle();
  EXPECT_EQ(n.screen->refreshes, 0);
}

}  // namespace
