#include <gtest/gtest.h>

#include "app/widgets/MyTableRefreshView.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/UIDriver.h"

namespace {

// A list screen: `rows` rows of 44 points; it counts the loads the list asks for.
class ListScreen : public UIMyTableViewDataSource, public UIMyTableViewDelegate {
 public:
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return rows; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "row");
    cell->textLabel()->setText("第 " + std::to_string(p.row + 1) + " 条");
    return cell;
  }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 44; }
  void DidPullDownTriggerRefreshInTableView(UITableView&) override { ++refreshes; }
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { ++loadMores; }
  void didSelectRowAtIndexPath(UITableView& t, const NSIndexPath& p) override {
    selected = p;
    selectionShownWhenTold = t.indexPathForSelectedRow().has_value();
  }
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override { return handlesBottom; }

  int64_t rows = 30;
  int refreshes = 0;
  int loadMores = 0;
  bool handlesBottom = false;
  std::optional<NSIndexPath> selected;
  bool selectionShownWhenTold = true;
};

struct RefreshableList {
  explicit RefreshableList(int32_t type, int64_t rows = 30) {
    screen->rows = rows;
    list = UIMyTableView::create(CGRectMake(0, 64, 320, 504));
    list->setDataSource(screen);
    list->setDelegate(screen);
    list->setRefreshViewType(type);
    ui.window().addSubview(list);
    list->layoutIfNeeded();
    list->reloadData();
    ui.advance(0.1);
  }
  UIDriver ui;
  std::shared_ptr<ListScreen> screen = std::make_shared<ListScreen>();
  std::shared_ptr<UIMyTableView> list;
};

TEST(RefreshableTable, ReleaseAt54PointsRefreshesAnd53Point9DoesNot) {
  RefreshableList t(UIMyTableView::kBoth);
  ScrollDriver fingers(t.list->tableView());
  MyTableRefreshView& strip = *t.list->pushDownRefreshView();
  EXPECT_EQ(strip.frame(), CGRectMake(0, -44, 320, 44));
  EXPECT_EQ(strip.triggerRefreshEventLength(), 54);

  fingers.pullPastTop(53.9);
  EXPECT_FALSE(strip.isHidden());
  EXPECT_EQ(strip.state(), PullRefreshView::kNormal);
  EXPECT_EQ(strip.statusLabel().text(), "下拉刷新");
  fingers.release();
  fingers.settle();
  EXPECT_EQ(t.screen->refreshes, 0);
  EXPECT_FALSE(t.list->isUpdating());
  EXPECT_EQ(t.list->tableView().contentOffset().y, 0);

  fingers.pullPastTop(54);
  EXPECT_EQ(strip.state(), PullRefreshView::kPulling);
  EXPECT_EQ(strip.statusLabel().text(), "释放刷新");
  EXPECT_TRUE(strip.isArrowTurned());
  fingers.release();
  EXPECT_EQ(t.screen->refreshes, 1);
  EXPECT_TRUE(t.list->isUpdating());
  EXPECT_EQ(strip.state(), PullRefreshView::kLoading);
  EXPECT_EQ(strip.loadingLable().text(), "正在刷新...");
  EXPECT_TRUE(strip.arrowImage().isHidden());
  fingers.settle();
  EXPECT_EQ(t.list->tableView().contentInset().top, 44);  // the strip stays in sight
  EXPECT_EQ(t.list->tableView().contentOffset().y, -44);

  t.list->loadDataSucceed();
  t.ui.advance(0.5);
  EXPECT_FALSE(t.list->isUpdating());
  EXPECT_TRUE(strip.isHidden());
  EXPECT_EQ(strip.state(), PullRefreshView::kNormal);
  EXPECT_EQ(t.list->tableView().contentInset().top, 0);
  EXPECT_EQ(t.list->tableView().contentOffset().y, 0);
  // The strip renewed its time line (kept hidden in the list) and wrote it down.
  EXPECT_EQ(strip.lastUpdatedLabel().text().rfind("最近刷新: ", 0), 0u);
  EXPECT_TRUE(strip.lastUpdatedLabel().isHidden());
  EXPECT_EQ(NSUserDefaults::standardUserDefaults().stringForKey(PullRefreshView::kLastRefreshKey),
            strip.lastUpdatedLabel().text());
}

TEST(RefreshableTable, LoadMoreStartsOncePushedFivePointsBeyondTheEnd) {
  RefreshableList t(UIMyTableView::kBoth);
  ScrollDriver fingers(t.list->tableView());
  MyTableRefreshView& strip = *t.list->pushUpRefreshView();
  const CGFloat end = 30 * 44 - 504;  // the offset at which the last row meets the bottom
  EXPECT_EQ(strip.frame().origin.y, 30 * 44);
  t.list->tableView().setContentOffset(CGPointMake(0, end));

  fingers.pullPastBottom(4.9);
  EXPECT_EQ(t.screen->loadMores, 0);
  fingers.release();
  fingers.settle();
  EXPECT_EQ(t.screen->loadMores, 0);

  fingers.pullPastBottom(5);
  EXPECT_EQ(t.screen->loadMores, 1);  // while the finger is still down
  EXPECT_EQ(strip.state(), PullRefreshView::kLoading);
  fingers.release();
  fingers.settle();
  EXPECT_EQ(t.list->tableView().contentInset().bottom, 44);

  // A second pull at either end while the load runs starts nothing.
  fingers.pullPastBottom(30);
  fingers.release();
  fingers.settle();
  t.list->tableView().setContentOffset(CGPointMake(0, 0));
  fingers.pullPastTop(80);
  EXPECT_NE(t.list->pushDownRefreshView()->state(), PullRefreshView::kPulling);
  fingers.release();
  fingers.settle();
  EXPECT_EQ(t.screen->loadMores, 1);
  EXPECT_EQ(t.screen->refreshes, 0);
  t.list->pushDownRefreshView()->delegate()->refreshTableHeaderDidTriggerPullDownRefresh(
      *t.list->pushDownRefreshView());  // a late trigger
  EXPECT_EQ(t.screen->refreshes, 0);

  t.screen->rows = 40;
  t.list->loadDataSucceed();
  t.ui.advance(0.5);
  EXPECT_EQ(strip.frame().origin.y, 40 * 44);
  EXPECT_FALSE(t.list->isUpdating());
}

TEST(RefreshableTable, AllLoadedBlocksBothEndsUntilTheNextLoad) {
  RefreshableList t(UIMyTableView::kBoth);
  ScrollDriver fingers(t.list->tableView());
  t.list->hasLoadAll();
  EXPECT_TRUE(t.list->pushDownRefreshView()->isHidden());
  EXPECT_TRUE(t.list->pushUpRefreshView()->isHidden());

  fingers.pullPastTop(80);
  EXPECT_TRUE(t.list->pushDownRefreshView()->isHidden());
  fingers.release();
  fingers.settle();
  t.list->tableView().setContentOffset(CGPointMake(0, 30 * 44 - 504));
  fingers.pullPastBottom(40);
  fingers.release();
  fingers.settle();
  t.list->pullDownRefreshAutomatic(false);
  t.ui.advance(1);
  EXPECT_EQ(t.screen->refreshes, 0);
  EXPECT_EQ(t.screen->loadMores, 0);

  t.list->loadDataFaild();  // any end of a load brings both ends back
  EXPECT_FALSE(t.list->hasLoadAllData());
  t.list->tableView().setContentOffset(CGPointMake(0, 0));
  fingers.pullPastTop(60);
  fingers.release();
  EXPECT_EQ(t.screen->refreshes, 1);
}

TEST(RefreshableTable, RefreshStartedByProgramTriggersExactlyOnce) {
  RefreshableList t(UIMyTableView::kBoth);
  t.list->pullDownRefreshAutomatic(true);
  EXPECT_TRUE(t.list->isPullDownRefreshAutomatic());
  EXPECT_FALSE(t.list->pushDownRefreshView()->isHidden());
  t.ui.advance(1);
  EXPECT_EQ(t.screen->refreshes, 1);
  EXPECT_EQ(t.list->tableView().contentOffset().y, -54);
  EXPECT_EQ(t.list->pushDownRefreshView()->state(), PullRefreshView::kLoading);

  t.list->pullDownRefreshAutomatic(true);  // type 3 while loading: refused
  t.ui.advance(1);
  EXPECT_EQ(t.screen->refreshes, 1);

  t.list->loadDataSucceed();
  t.ui.advance(1);
  EXPECT_FALSE(t.list->isPullDownRefreshAutomatic());
  EXPECT_FALSE(t.list->pushDownRefreshView()->autoDraggingRefresh());
  EXPECT_EQ(t.list->tableView().contentOffset().y, 0);

  t.list->cancelPullDownRefresh();
  t.list->pullDownRefreshAutomatic(false);
  t.ui.advance(1);
  EXPECT_EQ(t.screen->refreshes, 1);
}

TEST(RefreshableTable, ShortListStartsLoadingAsSoonAsItIsPushedUp) {
  RefreshableList t(UIMyTableView::kBoth, 3);
  ScrollDriver fingers(t.list->tableView());
  EXPECT_EQ(t.list->pushUpRefreshView()->frame().origin.y, 504);  // below the bounds
  fingers.drag(CGPointMake(0, -10));
  EXPECT_EQ(t.screen->loadMores, 1);

  RefreshableList handled(UIMyTableView::kBoth, 3);
  handled.screen->handlesBottom = true;
  ScrollDriver other(handled.list->tableView());
  other.drag(CGPointMake(0, -10));
  EXPECT_EQ(handled.screen->loadMores, 0);
}

TEST(RefreshableTable, OnlyTheStripsTheTypeAsksFor) {
  RefreshableList none(UIMyTableView::kNone);
  EXPECT_EQ(none.list->pushDownRefreshView(), nullptr);
  EXPECT_EQ(none.list->pushUpRefreshView(), nullptr);
  none.list->setRefreshViewType(UIMyTableView::kPullDownOnly);
  none.list->layoutIfNeeded();
  ASSERT_NE(none.list->pushDownRefreshView(), nullptr);
  EXPECT_EQ(none.list->pushUpRefreshView(), nullptr);
  MyTableRefreshView* first = none.list->pushDownRefreshView();
  none.list->setRefreshViewType(UIMyTableView::kBoth);
  none.list->layoutIfNeeded();
  EXPECT_EQ(none.list->pushDownRefreshView(), first);  // never made twice
  EXPECT_NE(none.list->pushUpRefreshView(), nullptr);
}

TEST(RefreshableTable, ATagSetThroughTheViewReachesTheInnerTable) {
  RefreshableList t(UIMyTableView::kNone);
  UIView& asView = *t.list;
  asView.setTag(7);
  EXPECT_EQ(t.list->tag(), 7);
  EXPECT_EQ(t.list->tableView().tag(), 7);
}

TEST(RefreshableTable, HeaderAndInformationViewStayPinned) {
  RefreshableList t(UIMyTableView::kPullDownOnly);
  auto header = std::make_shared<UIView>();
  auto info = std::make_shared<UIView>();
  t.list->setTableHeardView(header, 40);
  t.list->setTableInforView(info, 22);
  EXPECT_EQ(t.list->topInsetHeight(), 62);
  EXPECT_EQ(t.list->tableView().contentOffset().y, -62);
  EXPECT_EQ(header->frame(), CGRectMake(0, -62, 320, 40));
  EXPECT_EQ(info->frame(), CGRectMake(0, -22, 320, 22));

  t.list->tableView().setContentOffset(CGPointMake(0, 200));
  EXPECT_EQ(header->frame().origin.y, 200);
  EXPECT_EQ(info->frame().origin.y, 240);

  t.list->setTableInforView(std::make_shared<UIView>(), 30);  // already in the table: ignored
  EXPECT_EQ(t.list->topInsetHeight(), 62);
}

TEST(RefreshableTable, SelectionIsClearedBeforeTheScreenHears) {
  RefreshableList t(UIMyTableView::kNone);
  TableDriver fingers(t.list->tableView());
  fingers.tapRow(NSIndexPath::indexPathForRow(2, 0));
  t.ui.advance(0.5);
  ASSERT_TRUE(t.screen->selected.has_value());
  EXPECT_EQ(t.screen->selected->row, 2);
  EXPECT_FALSE(t.screen->selectionShownWhenTold);
  EXPECT_EQ(t.list->tableView().delegate()->titleForDeleteConfirmationButtonForRowAtIndexPath(t.list->tableView(), {0, 0}),
            "Delete");
}

// The inner table asks a list whose screen has gone (or never came): it gets the answers
// of an empty plain list, a cell to draw included, and a tap goes nowhere.
TEST(RefreshableTable, AListWithoutItsScreenAnswersAsAnEmptyList) {
  UIDriver ui;
  auto list = UIMyTableView::create(CGRectMake(0, 64, 320, 504));
  UITableView& table = list->tableView();
  const auto source = table.dataSource();
  const auto delegate = table.delegate();
  ASSERT_TRUE(source && delegate);
  const NSIndexPath first{0, 0};
  EXPECT_EQ(source->numberOfSectionsInTableView(table), 1);
  EXPECT_EQ(source->numberOfRowsInSection(table, 0), 0);
  EXPECT_NE(source->cellForRowAtIndexPath(table, first), nullptr);
  EXPECT_FALSE(source->canEditRowAtIndexPath(table, first));
  EXPECT_TRUE(source->sectionIndexTitlesForTableView(table).empty());
  EXPECT_EQ(delegate->heightForRowAtIndexPath(table, first), 0);
  EXPECT_EQ(delegate->willSelectRowAtIndexPath(table, first), first);
  EXPECT_EQ(delegate->editingStyleForRowAtIndexPath(table, first), UITableViewCellEditingStyleNone);
  EXPECT_TRUE(delegate->shouldIndentWhileEditingRowAtIndexPath(table, first));
  EXPECT_EQ(delegate->viewForHeaderInSection(table, 0), nullptr);
  delegate->didSelectRowAtIndexPath(table, first);

  // Another screen's list keeps its own answers apart.
  auto screen = std::make_shared<ListScreen>();
  screen->rows = 3;
  list->setDataSource(screen);
  list->setDelegate(screen);
  EXPECT_EQ(source->numberOfRowsInSection(table, 0), 3);
  EXPECT_EQ(delegate->heightForRowAtIndexPath(table, first), 44);
}

}  // namespace
