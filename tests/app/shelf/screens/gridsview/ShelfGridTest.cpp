/*
 * Checks the grid as the shelf itself builds it, with rows in the store, the shelf's download
 * controllers and its recent list behind it. Tests add rows first and then load the shelf, because
 * the grid does not exist before the view loads. They then read cells through the visible page, or
 * build a second grid over the same shelf to watch events at a delegate of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shelf/screens/gridsview/ShelfGrid.h"
#include "app/shelf/screens/gridsview/VCGridCell.h"
#include "app/shelf/screens/gridsview/VCGridView.h"
#include "platform/net/Reachability.h"
#include "tests/app/shelf/screens/ShelfScreenFixture.h"
#include "tests/app/shelf/screens/gridsview/GridTestShelf.h"

namespace {

// The grid the shelf builds into its slot, over the shelf's own lists.
class ShelfGridTest : public ShelfScreenFixture {
 protected:
  // The cast confirms that the slot holds a ShelfGrid. A null result is only recorded as a failure
  // before the dereference, so call this after showShelf().
  ShelfGrid& grid() const {
    auto* grid = dynamic_cast<ShelfGrid*>(shelf->gridsView().get());
    EXPECT_NE(grid, nullptr);
    return *grid;
  }
  // Lists the cells in page order, writing "+" for a cell that cannot be edited or has no book,
  // which makes the add tile's place part of the comparison.
  std::vector<std::string> cellIds() const {
    std::vector<std::string> ids;
    for (const auto& cell : grid().VisiblePage()->allBookCells())
      ids.push_back(cell->canBeEditor() && cell->m_bookinfo() ? cell->m_bookinfo()->m_fvid : "+");
    return ids;
  }
};

TEST_F(ShelfGridTest, TheShelfBuildsTheGridFromItsListsAndNeverShowsIt) {
  EXPECT_EQ(shelf->gridsView(), nullptr) << "empty before the view loads";
  addBook("b1", 0, "春江小记");
  addBook("b2", 1, "山居随笔");
  addGroup("g1", 2, "文集", {});
  showShelf();
  ShelfGrid& shelfGrid = grid();
  EXPECT_EQ(shelfGrid.superview(), nullptr) << "kept, not shown";
  EXPECT_EQ(shelfGrid.frame(), CGRectMake(0, fvShelf::kBarHeight, 320, 568 - fvShelf::kBarHeight));
  EXPECT_EQ(shelfGrid.topView(), shelfGrid.recentStrip());
  EXPECT_EQ(shelfGrid.gridViewNumberOfCells(nullptr), 4);
  EXPECT_EQ(shelfGrid.gridViewNumberOfVisibleColumns(nullptr), 3);
  // Two books, one group and the add tile make 4 cells, which take 2 rows of 3 columns.
  EXPECT_EQ(shelfGrid.gridViewNumberOfAllRows(nullptr), 2);
  EXPECT_EQ(shelfGrid.gridSize(nullptr), CGSizeMake((320 - 18) / 3.0, 185));
  ASSERT_NE(shelfGrid.VisiblePage(), nullptr);
  EXPECT_EQ(cellIds(), (std::vector<std::string>{"b1", "b2", "g1", "+"})) << "shelf order, the add tile last";

  // A new row in the store: the grid follows the lists once they are read again.
  addBook("b3", 3, "新书");
  shelfGrid.didExchageCellOrder();
  shelfGrid.reload(false);
  EXPECT_EQ(cellIds(), (std::vector<std::string>{"b1", "b2", "g1", "b3", "+"}));
}

TEST_F(ShelfGridTest, CellsTakeTheListsDownloadControllerAndTheAddTileOpensTheTransferScreen) {
  addBook("p1", 0, "暂停的书", 0);
  showShelf();
  const auto controller = shelf->collection().downloads().controllerFor("p1");
  ASSERT_NE(controller, nullptr) << "the list holds the paused book's controller";
  const auto& cells = grid().VisiblePage()->allBookCells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->downloadControllerOfBook(), controller);
  EXPECT_FALSE(cells[1]->canBeEditor());
  EXPECT_FALSE(cells[1]->isHidden());

  grid().VisiblePage()->getEbookOnLine();
  // Lets half a second of interface time pass, so the push has finished before the navigation
  // stack is read.
  ui->advance(0.5);
  size_t made = 0;
  // Each comparison adds 0 or 1, so the sum counts how many screens of that name were made and
  // would reveal one opened twice.
  for (const auto& record : RecordingScreenStub::madeStubs()) made += record.screenName == "WiFiTransferCon";
  EXPECT_EQ(made, 1u);
  EXPECT_EQ(ScreenMakers::nameOf(*navigation->viewControllers().back()), "WiFiTransferCon");

  // In edit mode, or when adding is off, the add tile is hidden.
  navigation->popViewControllerAnimated(false);
  grid().setCanAddBookOnline(false);
  grid().reload(false);
  EXPECT_TRUE(grid().VisiblePage()->allBookCells().back()->isHidden());
}

// On a mobile network a cell pauses its book's running download at its very first
// set-up: the page hears of it and tells its own delegate, as for any later one.
TEST_F(ShelfGridTest, WhatACellsFirstSetUpSendsReachesThePage) {
  addBook("m1", 0, "下载中的书", 0);
  showShelf();
  ASSERT_NE(shelf->collection().downloads().controllerFor("m1"), nullptr);
  // The row is stored with status 0, and the running state is set by hand on the list entry once
  // the shelf's own grid has been built. The second grid is therefore the one that meets a running
  // download on a mobile network.
  shelf->controller_all().front()->m_n_status = 2;
  Reachability::shared().setSource([] { return Reachability::ReachableViaWWAN; });
  // Resets the network source in a destructor, so it is also restored when an ASSERT leaves the
  // test early.
  struct SourceBack {
    ~SourceBack() { Reachability::shared().setSource({}); }
  } sourceBack;

  auto listener = std::make_shared<GridTestShelf>();
  auto fresh = std::make_shared<ShelfGrid>(CGRectMake(0, fvShelf::kBarHeight, 320, 400), shelf);
  // The new grid supplies its own cells from the shelf's lists, while the listener only receives
  // events; its own book list stays empty.
  fresh->setDataSource(std::static_pointer_cast<VCGridViewDataSource>(fresh));
  fresh->setViewDelegate(listener);
  fresh->reload(false);
  ASSERT_NE(fresh->VisiblePage(), nullptr);
  fresh->VisiblePage()->reload();
  ASSERT_EQ(fresh->VisiblePage()->allBookCells().size(), 2u);
  // Exactly one event is expected although the page is reloaded again: the pause leaves status 0,
  // so a further set-up finds no running transfer to stop.
  EXPECT_EQ(listener->events, std::vector<std::string>{"stopped m1"});
  EXPECT_EQ(shelf->controller_all().front()->m_n_status, 0);
}

TEST_F(ShelfGridTest, TheRecentStripReadsTheRecentListAgain) {
  auto book = addBook("r1", 0, "读过的书");
  showShelf();
  // The row count is the number of places in the strip and stays 4 while the list is still empty.
  EXPECT_EQ(grid().itemRowCount(), 4);
  EXPECT_TRUE(grid().itemInfo().empty());
  shelf->insertToRecentSql(*book);
  const auto recent = grid().itemInfo();
  ASSERT_EQ(recent.size(), 1u) << "read from the database, not the list held before";
  EXPECT_EQ(recent[0]->m_fvid, "r1");
}

}  // namespace
