// The launcher and the scroll grid: pages, content sizes, cell places and the
// current page.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/widgets/grids/PagedGridLayout.h"
#include "app/widgets/grids/QMLauncherScrollView.h"
#include "app/widgets/grids/UIScrollGridView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

class LauncherPages : public QMLauncherScrollViewDelegate {
 public:
  // Adds an entry for every report, so a test can tell a repeated report from none at all.
  void gridScrollViewDidChangePage(QMLauncherScrollView&, int64_t page) override { pages.push_back(page); }
  std::vector<int64_t> pages;
};

class GridPages : public UIScrollGridViewDelegate {
 public:
  void ScrollGridViewDidChangeToPage(UIScrollGridView&, int64_t page) override { pages.push_back(page); }
  std::vector<int64_t> pages;
};

// A 320 × 175 launcher of 4 rows by 3 columns, as the issue picker shows it.
std::shared_ptr<QMLauncherScrollView> launcherWith(int count) {
  auto launcher = std::make_shared<QMLauncherScrollView>(CGRectMake(0, 100, 320, 175));
  launcher->setM_rowCount(4);
  launcher->setM_columnCount(3);
  // Has to come before the items are added, because it empties the item list along with the pages.
  // The reload after the loop then builds the pages from a clean state.
  launcher->resetInitInfor();
  for (int i = 0; i < count; ++i) launcher->addItem(std::make_shared<QMLauncherCell>());
  launcher->reload();
  launcher->scrollToFirstPage();
  return launcher;
}

// The result holds plain pointers to views the launcher owns, so they are good only while those
// pages stay in it.
std::vector<QMLauncherView*> launcherPagesOf(QMLauncherScrollView& launcher) {
  std::vector<QMLauncherView*> pages;
  for (auto& sub : launcher.subviews()) {
    if (auto* page = dynamic_cast<QMLauncherView*>(sub.get())) pages.push_back(page);
  }
  return pages;
}

}  // namespace

TEST(Launcher, ThirteenItemsMakePagesOfTwelveAndOne) {
  UIDriver ui;
  auto launcher = launcherWith(13);
  ui.window().addSubview(launcher);
  // The pages are unset after a reset until the next reload, so this is asserted before they are
  // dereferenced below.
  ASSERT_TRUE(launcher->pages());
  ASSERT_EQ(launcher->pageCount(), 2);
  EXPECT_EQ((*launcher->pages())[0].size(), 12u);
  EXPECT_EQ((*launcher->pages())[1].size(), 1u);
  EXPECT_EQ(launcher->contentSize(), CGSizeMake(640, 175));
  const auto pages = launcherPagesOf(*launcher);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1]->frame(), CGRectMake(320, 0, 320, 175));
  launcher->layoutIfNeeded();
  // Cells of (320 − 30) / 3 by 175 / 4, 15 points in from the left.
  const auto& first = pages[0]->items();
  EXPECT_EQ(first[0]->frame(), CGRectMake(15, 0, 290.0 / 3, 43.75));
  // Items fill row by row: item 5 is row 5 / 3 = 1, column 2, and item 11 is row 3, column 2, the
  // last place on the page.
  EXPECT_EQ(first[5]->frame(), CGRectMake(15 + 2 * (290.0 / 3), 43.75, 290.0 / 3, 43.75));
  EXPECT_EQ(first[11]->frame(), CGRectMake(15 + 2 * (290.0 / 3), 3 * 43.75, 290.0 / 3, 43.75));
  EXPECT_EQ(pages[1]->items()[0]->frame(), CGRectMake(15, 0, 290.0 / 3, 43.75));
  EXPECT_EQ(pages[0]->cellSize(), CGSizeMake(290.0 / 3, 43.75));
}

TEST(Launcher, AnOffsetOfHalfAPageReportsTheNextPage) {
  UIDriver ui;
  auto launcher = launcherWith(30);  // three pages
  auto pages = std::make_shared<LauncherPages>();
  launcher->setScrollViewDelegate(pages);
  ui.window().addSubview(launcher);
  struct Case {
    CGFloat x;
    int64_t page;
  };
  // The page is the offset plus half a width, divided by the width and rounded down: (159 + 160) /
  // 320 gives 0 and (160 + 160) / 320 gives 1.
  for (auto c : {Case{159, 0}, Case{160, 1}, Case{479, 1}, Case{480, 2}, Case{640, 2}}) {
    pages->pages.clear();
    launcher->setContentOffset(CGPointMake(c.x, 0));
    // Exactly one report for each change of offset, even from 160 to 479, where the page stays 1.
    EXPECT_EQ(pages->pages, std::vector<int64_t>{c.page}) << c.x;
  }
  // A page past the last one is not reported.
  pages->pages.clear();
  // (800 + 160) / 320 gives page 3, while the last of the three pages is 2.
  launcher->setContentOffset(CGPointMake(800, 0));
  EXPECT_TRUE(pages->pages.empty());
  // Back to the first page, animated.
  launcher->setContentOffset(CGPointMake(640, 0));
  launcher->scrollToFirstPage();
  ui.advance(0.5);
  EXPECT_EQ(launcher->contentOffset().x, 0);
  EXPECT_EQ(pages->pages.back(), 0);
}

TEST(Launcher, NoItemsGiveNoPagesAndNoWidth) {
  UIDriver ui;
  auto launcher = launcherWith(0);
  ui.window().addSubview(launcher);
  EXPECT_EQ(launcher->pageCount(), 0);
  EXPECT_EQ(launcher->contentSize().width, 0);
  EXPECT_TRUE(launcherPagesOf(*launcher).empty());
}

TEST(Launcher, PagesStayUntilResetAndAPageLaysOutOnePagesWorth) {
  auto launcher = launcherWith(5);
  launcher->addItem(std::make_shared<QMLauncherCell>());
  launcher->reload();  // pages kept since the last reset
  // Six items are in the launcher now, but the page still holds the five from the first reload.
  // New items show up only after a reset, which also discards the ones added before.
  EXPECT_EQ((*launcher->pages())[0].size(), 5u);
  launcher->resetInitInfor();
  EXPECT_FALSE(launcher->pages());
  EXPECT_TRUE(launcher->items().empty());

  auto page = std::make_shared<QMLauncherView>(CGRectMake(0, 0, 330, 100));
  page->setM_rowCount(1);
  page->setM_colomnCount(3);
  std::vector<std::shared_ptr<UIView>> cells;
  for (int i = 0; i < 4; ++i) {
    cells.push_back(std::make_shared<UIView>());
    page->addItem(cells.back());
  }
  page->layoutSubviews();
  // Cells are (330 - 30) / 3 = 100 wide, so the third starts at 15 + 2 * 100.
  EXPECT_EQ(cells[2]->frame(), CGRectMake(215, 0, 100, 100));
  // One row of three has room for three cells, and the fourth is never added to the page.
  EXPECT_EQ(cells[3]->superview(), nullptr);  // beyond one page's worth
}

TEST(ScrollGrid, RebuildsItsPagesOnEveryReloadSideBySideOrStacked) {
  UIDriver ui;
  auto grid = std::make_shared<UIScrollGridView>(CGRectMake(0, 0, 300, 200));
  ui.window().addSubview(grid);
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(grid->columnCount(), 3);
  EXPECT_EQ(grid->compositionStyle(), 1);
  for (int i = 0; i < 25; ++i) grid->addItem(std::make_shared<UIGridCell>());
  grid->reloadGridViews();
  // Pages of 4 * 3 = 12 hold the 25 items as 12, 12 and 1.
  EXPECT_EQ(grid->arrPages().size(), 3u);
  EXPECT_EQ(grid->contentSize(), CGSizeMake(900, 200));
  grid->reloadGridViews();  // the old page views go
  size_t pageViews = 0;
  for (auto& sub : grid->subviews()) pageViews += dynamic_cast<UIGridView*>(sub.get()) ? 1 : 0;
  // Without removing the earlier page views, the second reload would leave six here.
  EXPECT_EQ(pageViews, 3u);

  grid->setCompositionStyle(0);
  // The style is applied when the pages are rebuilt, so the reload has to follow the setter.
  grid->reloadGridViews();
  EXPECT_EQ(grid->contentSize(), CGSizeMake(300, 600));
  std::vector<UIGridView*> pages;
  for (auto& sub : grid->subviews()) {
    if (auto* page = dynamic_cast<UIGridView*>(sub.get())) pages.push_back(page);
  }
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[2]->frame(), CGRectMake(0, 400, 300, 200));
  grid->layoutIfNeeded();
  // The first cell of the last page is placed relative to its own page: (300 - 30) / 3 wide and
  // 200 / 4 high.
  EXPECT_EQ(pages[2]->items()[0]->frame(), CGRectMake(15, 0, 90, 50));

  auto listener = std::make_shared<GridPages>();
  grid->setScrolldelegate(listener);
  grid->setContentOffset(CGPointMake(0, 100));
  grid->setContentOffset(CGPointMake(0, 99));
  // Stacked pages are told apart by the vertical offset and the height of 200, so 100 is exactly
  // half a page and counts as the next one.
  EXPECT_EQ(listener->pages, (std::vector<int64_t>{1, 0}));
  grid->setContentOffset(CGPointMake(0, 400));
  grid->scrollToFirstPage();
  ui.advance(0.5);
  EXPECT_EQ(grid->contentOffset().y, 0);
}

TEST(ScrollGrid, AGridPageLaysOutAllOfItsItems) {
  auto page = std::make_shared<UIGridView>(CGRectMake(0, 0, 330, 100));
  page->setRowCount(1);
  page->setColomnCount(3);
  std::vector<std::shared_ptr<UIView>> cells;
  for (int i = 0; i < 4; ++i) {
    cells.push_back(std::make_shared<UIView>());
    page->addItem(cells.back());
  }
  page->layoutSubviews();
  // Unlike a launcher page, this one places items beyond its rows: the fourth wraps to row 1 at y
  // = 100, just below the page's own bounds.
  EXPECT_EQ(cells[3]->frame(), CGRectMake(15, 100, 100, 100));
  EXPECT_EQ(cells[3]->superview(), page.get());
  EXPECT_EQ(PagedGridLayout::pageAtOffset(50, 100), 1);
  EXPECT_EQ(PagedGridLayout::pageAtOffset(49.9, 100), 0);
  // A page length of zero gives page 0 instead of a division by zero.
  EXPECT_EQ(PagedGridLayout::pageAtOffset(0, 0), 0);
}
