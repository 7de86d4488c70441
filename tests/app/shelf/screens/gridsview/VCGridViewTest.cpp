/*
 * Tests the grid's scroll view and page with simulated touches: slot layout, reuse of cells, taps,
 * long presses, dragging to a new order and the view on top. Tests fill the in-memory shelf first
 * and then call load(), which puts the grid into a window and makes the cells. Touches go through
 * the shared injector, and time moves on only when the driver advances it. Results are read from
 * the shelf's event strings, a count of drag notifications and the order stored in the database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/screens/gridsview/VCGridCell.h"
#include "app/shelf/screens/gridsview/VCGridScrollView.h"
#include "app/shelf/screens/gridsview/VCGridView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/app/shelf/screens/gridsview/GridTestShelf.h"
#include "tests/support/UIDriver.h"

namespace {

// Owns the shelf, the window and the grid, and counts the notifications that mark the start of a
// drag. The grid stays null until load() runs, so page() and shown() may only be used after it.
class VCGridViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The observer captures the fixture, so it has to be removed in TearDown; a later notification
    // would otherwise reach a destroyed object.
    token = NSNotificationCenter::defaultCenter().addObserverForName(VCGridView::kBeginMoveBook, nullptr,
                                                                     [this](const NSNotification&) { ++dragStarts; });
  }
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(token);
    if (grid) grid->removeFromSuperview();
    grid.reset();
  }
  // The grid in the window, loaded (the first reload makes the page, the next fills it).
  void load(std::shared_ptr<UIView> top = nullptr) {
    grid = VCGridScrollView::initWithFrame(CGRectMake(0, 0, 320, 568));
    grid->setStyle(1);
    grid->setDataSource(shelf);
    grid->setViewDelegate(shelf);
    grid->setTopView(std::move(top));
    ui.window().addSubview(grid);
    grid->reload(false);
    grid->reload(false);
    ui.advance(0.1);
  }
  VCGridView& page() { return *grid->VisiblePage(); }
  // Counts only the cells in use on the page, so a book without its folder takes no index here. A
  // bad index throws through at().
  VCGridCell& shown(size_t index) { return *page().currentClassCells().at(index); }
  CGPoint centreOf(size_t index) { return UIDriver::screenCenterOf(shown(index)); }
  // Press, hold for `hold` seconds, move by (dx, dy) in steps, lift.
  void pressAndMove(CGPoint from, double hold, CGFloat dx, CGFloat dy, int steps = 10) {
    auto& touches = UITouchInjector::shared();
    const int id = touches.touchDown(from);
    ui.advance(hold);
    for (int i = 1; i <= steps; ++i) {
      touches.touchMove(id, {from.x + dx * i / steps, from.y + dy * i / steps});
      ui.advance(0.05);
    }
    touches.touchUp(id, {from.x + dx, from.y + dy});
    ui.advance(0.5);
  }
  // Reads the ids from the database and not from the shelf in memory, so a match proves that the
  // new order was written.
  std::vector<std::string> storedOrder() {
    std::vector<std::string> ids;
    const auto books = fvBookSQLite().EnumLocalBookEx();
    for (const auto& book : *books) ids.push_back(book->m_fvid);
    return ids;
  }
  // A drag changes the order of stored rows, so the books must be in the database before it
  // starts.
  void storeBooks() {
    for (const auto& book : shelf->books) fvBookSQLite().addBookWithInfor(*book);
  }

  ShelfTestHome home;
  UIDriver ui;
  std::shared_ptr<GridTestShelf> shelf = std::make_shared<GridTestShelf>();
  std::shared_ptr<VCGridScrollView> grid;
  NSNotificationCenter::ObserverToken token;
  int dragStarts = 0;
};

TEST_F(VCGridViewTest, AnEmptyShelfHoldsOnlyTheAddTile) {
  load();
  ASSERT_EQ(page().allBookCells().size(), 1u);
  EXPECT_FALSE(shown(0).canBeEditor());
  ui.tap(centreOf(0));
  ui.advance(0.2);
  EXPECT_EQ(shelf->events, std::vector<std::string>{"add"});
  // One second is longer than the 0.7 that starts a drag on a book in these tests, so the missing
  // notification is due to the tile and not to a short press.
  ui.longPress(centreOf(0), 1.0);
  EXPECT_EQ(dragStarts, 0) << "the add tile is never dragged";
  EXPECT_EQ(grid->contentSize().height, 185) << "one cell height stands in for the empty rows";
}

TEST_F(VCGridViewTest, CellsSitInSlotsAndReloadsReuseThem) {
  for (const char* id : {"a1", "b2", "c3", "d4"}) shelf->addBook(id);
  load();
  ASSERT_EQ(page().currentClassCells().size(), 5u);
  const CGFloat w = (320 - 18) / 3.0;
  // The side margin is half of the 18 points left over, so the first centre lies at 9 + 100.67 /
  // 2, about 59.3.
  EXPECT_EQ(shown(0).center(), CGPointMake(9 + w / 2, 92.5));
  // Index 4 is the second column of the second row: its centre is at 160 across and 277.5 down.
  EXPECT_EQ(shown(4).center(), CGPointMake(9 + w + w / 2, 185 + 92.5));
  EXPECT_EQ(grid->contentSize(), CGSizeMake(320, 2 * 185));
  VCGridCell* first = &shown(0);
  shelf->books.pop_back();
  grid->reload(false);
  EXPECT_EQ(&shown(0), first) << "cells are refilled, not made again";
  EXPECT_EQ(page().allBookCells().size(), 4u);
  // A book the page does not know gives an empty frame, so callers can ask about any book.
  EXPECT_EQ(page().frameForCellWithBookInfo(book_info()), CGRectZero);
  EXPECT_EQ(page().frameForCellWithBookInfo(*shelf->books[1]), CGRectMake(9 + w, 0, w, 185));
}

TEST_F(VCGridViewTest, ATapAllowsLessThanFifteenPointsOfMovement) {
  shelf->addBook("a1");
  load();
  const struct {
    CGFloat dx, dy;
    // A move of 14 on both axes covers nearly 20 points in a straight line and still counts as a
    // tap, so each axis is compared with the limit on its own. At exactly 15 the tap is lost.
    bool opens;
  } moves[] = {{14, 0, true}, {0, 14, true}, {14, 14, true}, {15, 0, false}, {0, 15, false}, {16, 0, false}};
  for (const auto& move : moves) {
    SCOPED_TRACE(std::to_string(move.dx) + "," + std::to_string(move.dy));
    shelf->events.clear();
    pressAndMove(centreOf(0), 0, move.dx, move.dy, 3);
    EXPECT_EQ(!shelf->events.empty(), move.opens);
  }
  // The same move in 10 steps lasts half a second and must still open the book without starting a
  // drag.
  pressAndMove(centreOf(0), 0, 14, 0);
  EXPECT_EQ(shelf->events, std::vector<std::string>{"open a1"});
  EXPECT_EQ(dragStarts, 0);
}

// On the page itself: the scroll view around it takes a longer finger move as a
// drag of its own, which ends the long press as well.
TEST_F(VCGridViewTest, AMoveOfFifteenKeepsTheLongPressSixteenCancelsIt) {
  shelf->addBook("a1");
  auto bare = std::make_shared<VCGridView>(CGRectMake(0, 0, 320, 568));
  bare->setDataSource(shelf);
  bare->setViewDelegate(shelf);
  ui.window().addSubview(bare);
  bare->reload();
  ui.advance(0.1);
  auto& touches = UITouchInjector::shared();
  // Both distances are too long for a tap, so no book opens in either case. They differ only in
  // the long press, which survives a move of 15 and ends at 16.
  for (const CGFloat distance : {15.0, 16.0}) {
    SCOPED_TRACE(distance);
    dragStarts = 0;
    shelf->events.clear();
    const CGPoint start = UIDriver::screenCenterOf(*bare->currentClassCells()[0]);
    const int id = touches.touchDown(start);
    ui.advance(0.1);
    // The finger moves 0.1 seconds after it lands, before the long press can have begun. The 0.8
    // seconds that follow are enough for it to start if the move has not ended it.
    touches.touchMove(id, {start.x, start.y + distance});
    ui.advance(0.8);
    EXPECT_EQ(dragStarts, distance == 15 ? 1 : 0);
    touches.touchUp(id, {start.x, start.y + distance});
    ui.advance(0.5);
    EXPECT_FALSE(bare->isMoving());
    EXPECT_TRUE(shelf->events.empty()) << "no tap";
  }
  bare->removeFromSuperview();
}

TEST_F(VCGridViewTest, ADragStoresTheNewOrderOnceAndADropInPlaceStoresNothing) {
  for (const char* id : {"a1", "b2", "c3"}) shelf->addBook(id);
  storeBooks();
  load();
  const CGFloat w = (320 - 18) / 3.0;

  pressAndMove(centreOf(0), 0.7, 0, 0);
  EXPECT_EQ(dragStarts, 1);
  EXPECT_EQ(shelf->orderChanges, 0) << "a drop without a move stores nothing";

  // The move is one column plus 10 points, about 110.7, which carries the first book over the
  // second slot: a1, b2, c3 becomes b2, a1, c3.
  pressAndMove(centreOf(0), 0.7, w + 10, 0);
  EXPECT_EQ(shelf->orderChanges, 1);
  EXPECT_EQ(storedOrder(), (std::vector<std::string>{"b2", "a1", "c3"}));
  EXPECT_EQ(shown(1).m_bookinfo()->m_fvid, "a1");
  EXPECT_FALSE(shown(3).isHidden()) << "the add tile is back";
  // Scrolling has to work again once the drop is done.
  EXPECT_TRUE(grid->isScrollEnabled());

  // Right past the last book lands on the add tile's slot: refused.
  pressAndMove(centreOf(2), 0.7, w + 10, 0);
  EXPECT_EQ(shelf->orderChanges, 1);
  EXPECT_EQ(shown(3).canBeEditor(), false) << "nothing drops after the add tile";
}

TEST_F(VCGridViewTest, MoveRulesNeverPassTheAddTile) {
  for (int i = 0; i < 7; ++i) shelf->addBook("b" + std::to_string(i));
  load();  // 7 books and the add tile: indexes 0 to 7
  // Half a cell plus a little: 50.33 + 1 across and 93 against 92.5 down, just enough to pass the
  // middle of a cell.
  const CGFloat hw = (320 - 18) / 6.0 + 1, hh = 93;
  const struct {
    int64_t index;
    CGFloat ox, oy;
    // Moves go one column or one row (3 indexes) at a time. From 3 down is 6, a book; from 4 down
    // is 7, the add tile, and from 5 down is 8, past the end, so both are refused. Index 2 ends
    // its row and cannot go right, index 0 cannot go left or up, and no offset gives no target.
    std::optional<int64_t> target;
  } cases[] = {{1, -hw, 0, 0},            {0, -hw, 0, std::nullopt}, {2, hw, 0, std::nullopt},
               {6, hw, 0, std::nullopt},  {5, 0, hh, std::nullopt},  {3, 0, hh, 6},
               {4, 0, hh, std::nullopt},  {4, 0, -hh, 1},            {0, 0, -hh, std::nullopt},
               {1, hw, 0, 2},             {1, 0, 0, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " by " + std::to_string(c.ox) + "," + std::to_string(c.oy));
    EXPECT_EQ(page().slots().moveTargetFor(c.index, static_cast<int64_t>(page().currentClassCells().size()), c.ox, c.oy),
              c.target);
  }
}

TEST_F(VCGridViewTest, ADownloadedBookWithoutItsFolderIsKeptButNotShown) {
  shelf->addBook("gone1", 1);
  shelf->addBook("here1", 1);
  // Only the second book gets a folder. Both have status 1, and the folder decides which is shown;
  // books with status -1 in the other tests appear without one.
  std::filesystem::create_directories(BookFileManager::privateFolder() + "/here1");
  load();
  // The two counts differ by design: the full list keeps a cell for both books and the tile, while
  // the cells in use leave out the book without a folder and start with here1.
  EXPECT_EQ(page().allBookCells().size(), 3u);
  ASSERT_EQ(page().currentClassCells().size(), 2u);
  EXPECT_EQ(shown(0).m_bookinfo()->m_fvid, "here1");
  EXPECT_FALSE(page().allBookCells()[0]->isShown());
}

TEST_F(VCGridViewTest, TheTopViewSitsAboveThePage) {
  shelf->addBook("a1");
  load(std::make_shared<UIView>(CGRectMake(0, 0, 320, 150)));
  ASSERT_NE(grid->topView(), nullptr);
  EXPECT_EQ(grid->topView()->superview(), grid.get());
  EXPECT_EQ(page().frame().origin.y, 150);
  EXPECT_EQ(grid->contentSize().height, 185 + 150);
  // The page is taller than its content: 568 - 150 + 1000 = 1418 points, although the content
  // height is only 335.
  EXPECT_EQ(page().frame().size.height, 568 - 150 + 1000);

  // The first grid is taken out of the window before load() replaces the pointer, since the window
  // would otherwise keep showing it beneath the new one.
  grid->removeFromSuperview();
  load(std::make_shared<UIView>(CGRectMake(0, 0, 320, 0)));
  // The grid still returns the view it was given, but without a parent, and the page starts at the
  // top edge.
  EXPECT_EQ(grid->topView()->superview(), nullptr) << "a top view of height 0 is not added";
  EXPECT_EQ(page().frame().origin.y, 0);
}

}  // namespace
