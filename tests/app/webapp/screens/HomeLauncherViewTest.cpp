/*
 * Puts a launcher of tiles into a test window and drives it through taps, holds, drags,
 * autoscroll, deletion and paging, then checks the tile order, the geometry and what the delegate
 * heard. make builds the launcher on the root view; tests then call its touch handlers directly or
 * tap through the driver. Time moves when ui->advance is called, so hold timers and animations
 * need an advance before their results can be read. The owner is shared by all launchers made
 * within one test, so its records add up across make calls. The last test saves pictures of the
 * paged and the editing state.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/webapp/screens/HomeLauncherView.h"
#include "platform/kits/BadgeView.h"
#include "platform/core/AppHome.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/UIDriver.h"

namespace {

// What the owner of a launcher hears.
class LauncherOwner : public HomeLauncherViewDelegate {
 public:
  void launcherViewItemSelected(HomeLauncherItem& item) override { selected.push_back(item.uniqueID()); }
  void launcherViewDidRemoveItem(HomeLauncherItem& item) override { removed.push_back(item.uniqueID()); }
  void launcherViewPageDidChange(long page) override { pagesShown.push_back(page); }
  void launcherViewNumberOfPagesDidChange(long count) override { pageCount = count; }
  void launcherViewDidBeginEditing(HomeLauncherView&) override { ++began; }
  void launcherViewDidEndEditing(HomeLauncherView&) override { ++ended; }
  std::vector<std::string> selected;
  std::vector<std::string> removed;
  std::vector<long> pagesShown;
  // Starts at -1, which no real page count can be, so a launcher that never reports its count is
  // told apart from one that reports zero.
  long pageCount = -1;
  int began = 0;
  int ended = 0;
};

class HomeLauncherViewTest : public ::testing::Test {
 protected:
  // A failed ASSERT here also skips the test body. The root view is put in the window and given a
  // moment first, because make takes the launcher's width from that view's bounds.
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    root = std::make_shared<UIViewController>();
    ui->window().setRootViewController(root);
    ui->advance(0.1);
    owner = std::make_shared<LauncherOwner>();
  }
  void TearDown() override {
    // The views go before the driver whose window showed them. ui is an optional so that it can be
    // destroyed here, while home, a plain member, lasts until the fixture itself goes.
    launcher.reset();
    root.reset();
    ui.reset();
  }
  // A launcher over the screen below the status bar with `count` tiles "t0" … .
  void make(size_t count, int64_t direction = 0, CGFloat height = 400) {
    // A direction of 1 makes a paged launcher and 0 a vertical one; the same value feeds both
    // create and setScrollDirection, so the two agree. A second call replaces the launcher pointer
    // but does not take the earlier view off the root, so a test that calls make in a loop removes
    // it itself.
    const CGRect screen = root->view()->bounds();
    launcher = HomeLauncherView::create(CGRectMake(0, 20, screen.size.width, height), direction == 1);
    launcher->setScrollDirection(direction);
    launcher->grid().setColumnCount(3);
    launcher->grid().setRowCount(3);
    launcher->grid().setPaddingY(10);
    launcher->setDelegate(owner);
    for (size_t i = 0; i < count; ++i) {
      // Icons and titles repeat after nine tiles, so "t9" looks like "t0". Tests therefore tell
      // tiles apart by the unique id, which follows the running index.
      static const char* kIcons[] = {"item_web_app.png", "item_web_qikan.png", "res_folder_logo.png", "id_1.png",
                                     "id_2.png",         "id_3.png",           "id_4.png",            "id_5.png",
                                     "mike.png"};
      static const char* kTitles[] = {"课表查询", "考试安排", "校历", "图书馆", "期刊导航",
                                      "读书月专题", "哲学研究", "文学评论", "语音讲座"};
      auto item = HomeLauncherItem::create(kTitles[i % 9], kIcons[i % 9], "WebApp", true);
      item->setUniqueID("t" + std::to_string(i));
      launcher->addItem(item);
    }
    root->view()->addSubview(launcher);
    launcher->reload();
    ui->advance(0.1);
  }
  std::vector<std::string> order() const {
    std::vector<std::string> ids;
    for (const auto& item : launcher->grid().items()) ids.push_back(item->uniqueID());
    return ids;
  }
  // Looks up by current position, not by id: after a drag or a deletion the same index can name
  // another tile. With the order t1, t2, t0, tile(0) is "t1". The index is not checked, so it must
  // be below the tile count.
  HomeLauncherItem& tile(size_t i) { return *launcher->grid().items()[i]; }

  ScratchAppHome home;
  std::optional<UIDriver> ui{std::in_place};
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<LauncherOwner> owner;
  std::shared_ptr<HomeLauncherView> launcher;
};

// Six tiles fill two rows of three, and editing adds a free row: 10 + 2 * (h + 10) becomes 3 * (h
// + 10). Seven tiles already have room in their third row, so the row count stays at 3 and just
// the extra 10 goes.
TEST_F(HomeLauncherViewTest, ContentHeightsInAndOutOfEditing) {
  struct Case {
    size_t tiles;
    long rowsOutside;
    long rowsEditing;
  };
  for (const Case c : {Case{6, 2, 3}, Case{7, 3, 3}}) {
    make(c.tiles);
    const double h = launcher->grid().itemHeight();
    EXPECT_FLOAT_EQ(launcher->scrollView()->contentSize().height, 10 + c.rowsOutside * (h + 10)) << c.tiles;
    launcher->beginEditing();
    launcher->reload();
    EXPECT_FLOAT_EQ(launcher->scrollView()->contentSize().height, c.rowsEditing * (h + 10)) << c.tiles;
    EXPECT_FALSE(tile(0).closeButton()->isHidden());
    launcher->endEditing();
    EXPECT_TRUE(tile(0).closeButton()->isHidden());
    // The counters run on over both cases, so they are compared with each other and not with 1.
    EXPECT_EQ(owner->began, owner->ended);
    launcher->removeFromSuperview();
  }
  // The grid: three tiles a row, their width shared out over the screen.
  EXPECT_EQ(tile(4).frame().origin.x, launcher->grid().itemWidth());
  // This reads the seven-tile launcher of the last case, off the screen but still held by the
  // fixture. Index 4 is the second column of the second row.
  EXPECT_EQ(tile(4).frame().origin.y, 10 + launcher->grid().itemHeight());
}

TEST_F(HomeLauncherViewTest, QuickTapsSelectTheFirstTileOnly) {
  make(4);
  launcher->itemTouchedUpInside(tile(0));
  // A tap 0.1 s after the first is dropped, while the one on "t2", 0.4 s after the first, counts
  // again. Shortening or lengthening these waits changes which side of the limit a tap falls on.
  ui->advance(0.1);
  launcher->itemTouchedUpInside(tile(1));
  ui->advance(0.3);
  EXPECT_EQ(owner->selected, (std::vector<std::string>{"t0"}));
  launcher->itemTouchedUpInside(tile(2));
  ui->advance(0.3);
  EXPECT_EQ(owner->selected, (std::vector<std::string>{"t0", "t2"}));

  // A tap through the window as the user gives it.
  ui->tap(tile(3));
  ui->advance(0.3);
  EXPECT_EQ(owner->selected.back(), "t3");
}

TEST_F(HomeLauncherViewTest, ALongPressEditsAndADragReorders) {
  make(6);
  auto addTile = launcher->grid().items()[5];
  addTile->setCanEdit(false);
  // Calls the timer's handler directly, so the refusal is seen to come from the tile's canEdit
  // flag and not from a hold that was too short.
  launcher->itemHoldTimerFired(addTile);
  EXPECT_FALSE(launcher->editing()) << "a tile that cannot edit starts no editing";

  launcher->itemTouchedDown(tile(0));
  // The extra 0.05 s carries the clock just past the hold timer. One hold does two things: it
  // starts editing and picks up the pressed tile.
  ui->advance(HomeLauncherView::kHoldInterval + 0.05);
  ASSERT_TRUE(launcher->editing());
  ASSERT_EQ(launcher->draggingItem().get(), &tile(0));
  // Drag the first tile over the third slot: it moves there.
  const CGPoint start = tile(0).center();
  launcher->beginTouchAt(start);
  // 2.5 tile widths is the middle of the third column, and the unchanged y keeps the drag in the
  // first row, so the target is slot 2.
  const CGPoint third = CGPointMake(2.5 * launcher->grid().itemWidth(), start.y);
  launcher->dragTo(third, CGPointMake(third.x, third.y + 20));
  EXPECT_EQ(order(), (std::vector<std::string>{"t1", "t2", "t0", "t3", "t4", "t5"}));
  // Past the last tile is an empty slot: nothing moves.
  const CGPoint empty = CGPointMake(2.5 * launcher->grid().itemWidth(), 10 + 2.5 * launcher->grid().itemHeight());
  launcher->dragTo(empty, CGPointMake(empty.x, 300));
  EXPECT_EQ(order(), (std::vector<std::string>{"t1", "t2", "t0", "t3", "t4", "t5"}));
  launcher->endDrag();
  ui->advance(0.4);
  EXPECT_EQ(launcher->draggingItem(), nullptr);

  // Immovable tiles take no other and cannot be picked up.
  launcher->grid().setNumberOfImmovableItems(2);
  // The count covers positions from the front: with 2, positions 0 and 1 are fixed and position 2
  // is the first that moves, whichever tiles the drag left there.
  EXPECT_FALSE(launcher->grid().itemMovable(&tile(1)));
  EXPECT_TRUE(launcher->grid().itemMovable(&tile(2)));
  EXPECT_FALSE(launcher->grid().itemMovable(nullptr));
  launcher->itemTouchedDown(tile(0));
  EXPECT_EQ(launcher->draggingItem(), nullptr);
}

TEST_F(HomeLauncherViewTest, AutoscrollStopsAtTheContentEnd) {
  make(30, 0, 400);
  // The largest offset is the content height less the visible height. Thirty tiles make ten rows,
  // and the check that follows ensures there is enough to scroll for the early reading to fall
  // short of the end.
  const CGFloat end = launcher->scrollView()->contentSize().height - launcher->scrollView()->frame().size.height;
  ASSERT_GT(end, 100);
  launcher->itemTouchedDown(tile(0));
  ui->advance(HomeLauncherView::kHoldInterval + 0.05);
  ASSERT_TRUE(launcher->isDragging());
  launcher->beginTouchAt(tile(0).center());
  // The finger rests near the bottom edge.
  launcher->dragTo(tile(0).center(), CGPointMake(100, 400 - 20));
  ASSERT_TRUE(launcher->autoscrolling());
  ui->advance(0.05);
  const CGFloat early = launcher->scrollView()->contentOffset().y;
  EXPECT_GT(early, 0);
  // In 0.05 s at most three autoscroll steps are allowed, with half a point for rounding. This
  // bounds the speed, which the later check at the end could not show.
  EXPECT_LE(early, 3 * HomeLauncherView::kAutoscrollStep + 0.5);
  ui->advance(5);
  EXPECT_FLOAT_EQ(launcher->scrollView()->contentOffset().y, end) << "never beyond the content";
  // The carried tile's centre is in content coordinates, so it would drift on if scrolling steps
  // kept shifting it after the offset had stopped.
  const CGPoint resting = tile(0).center();
  ui->advance(0.2);
  EXPECT_EQ(tile(0).center().y, resting.y) << "at the end the tile stays put";
  launcher->touchesEnded({}, nullptr);
  EXPECT_FALSE(launcher->autoscrolling());
}

TEST_F(HomeLauncherViewTest, DeletingLowersTheImmovableCountAndIdsMatchOnlyWhenGiven) {
  make(6);
  launcher->grid().setNumberOfImmovableItems(3);
  launcher->beginEditing();
  // "t1" is at position 1, within the first three, so the count drops from 3 to 2. The list closes
  // up, which puts "t4" at position 3 for the next deletion, outside the remaining two.
  tile(1).closeItem();
  EXPECT_EQ(launcher->grid().numberOfImmovableItems(), 2);
  EXPECT_EQ(owner->removed, (std::vector<std::string>{"t1"}));
  tile(3).closeItem();  // "t4", past the immovable ones
  EXPECT_EQ(launcher->grid().numberOfImmovableItems(), 2);
  EXPECT_EQ(order(), (std::vector<std::string>{"t0", "t2", "t3", "t5"}));

  EXPECT_EQ(launcher->grid().itemWithUniqueID("t3").get(), &tile(2));
  tile(0).setUniqueID("");
  EXPECT_EQ(launcher->grid().itemWithUniqueID(""), nullptr) << "an empty id never matches";
  EXPECT_EQ(launcher->grid().itemWithUniqueID("nope"), nullptr);

  // Page-driven filling ignores addItem.
  launcher->grid().setLayoutMode(1);
  launcher->addItem(HomeLauncherItem::create("x", "id_1.png", "", false));
  EXPECT_EQ(launcher->grid().items().size(), 4u);
}

TEST_F(HomeLauncherViewTest, PagesBadgesAndDots) {
  make(14, 1, 480);
  // Nine tiles fit a page of three by three, so 14 split into 9 and 5.
  EXPECT_EQ(launcher->grid().pages().size(), 2u);
  EXPECT_EQ(owner->pageCount, 2);
  auto* dots = launcher->pageControl();
  EXPECT_FALSE(dots->isHidden());
  EXPECT_EQ(dots->numberOfPages(), 2);
  dots->setNumberOfPages(1);
  EXPECT_TRUE(dots->isHidden()) << "one page: no dots";
  dots->setNumberOfPages(3);
  // Pages count from 0, so with three pages an index of 7 is held at the last one, 2.
  dots->setCurrentPage(7);
  EXPECT_EQ(dots->currentPage(), 2);
  const auto lefts = dots->dotLefts();
  ASSERT_EQ(lefts.size(), 3u);
  EXPECT_EQ(lefts[1] - lefts[0], HomeLauncherPageControl::kDotPitch);

  tile(0).setBadgeText("3");
  ASSERT_NE(tile(0).badge(), nullptr);
  EXPECT_EQ(tile(0).badgeText(), "3");
  const CGFloat narrow = tile(0).badge()->bounds().size.width;
  tile(0).setBadgeText("128");
  EXPECT_GT(tile(0).badge()->bounds().size.width, narrow) << "the badge grows with its text";
  // The right edge is tied to the icon, 6 points beyond it, so a wider badge must spread to the
  // left.
  EXPECT_EQ(CGRectGetMaxX(tile(0).badge()->frame()), CGRectGetMaxX(tile(0).iconView()->frame()) + 6);
  tile(0).setBadgeText("");
  EXPECT_EQ(tile(0).badge(), nullptr);
}

// App icons for the pictures: a coloured rounded square with a white mark.
std::string launcherIconFile(int index) {
  static const CGFloat kHues[][3] = {{0.18, 0.48, 0.85}, {0.93, 0.45, 0.2}, {0.2, 0.68, 0.45}, {0.6, 0.35, 0.8},
                                     {0.95, 0.7, 0.15},  {0.85, 0.25, 0.35}, {0.15, 0.65, 0.75}, {0.45, 0.5, 0.6}};
  // Eight colours and three marks repeat together only after 24 indexes, so the 14 tiles of the
  // picture all differ.
  const auto& hue = kHues[index % 8];
  // The context is not opaque, which keeps the corners outside the rounded square transparent;
  // scale 2 gives 80 by 80 pixels. The image has to be taken before the context is ended.
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(40, 40), false, 2);
  CGContext* cg = UIGraphicsGetCurrentContext();
  cg->setFillColor(UIColor::colorWithRed(hue[0], hue[1], hue[2]));
  UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 0, 40, 40), 9)->fill();
  cg->setFillColor(UIColor::colorWithWhite(1, 0.92));
  switch (index % 3) {
    case 0: cg->fillEllipseInRect(CGRectMake(12, 12, 16, 16)); break;
    case 1: UIBezierPath::bezierPathWithRoundedRect(CGRectMake(11, 13, 18, 14), 3)->fill(); break;
    default: UIBezierPath::bezierPathWithRoundedRect(CGRectMake(17, 10, 6, 20), 3)->fill(); break;
  }
  auto icon = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  const std::string path = AppHome::cachesPath() + "/launcher-icon-" + std::to_string(index) + ".png";
  UIImageWriteToFile(UIImagePNGRepresentation(*icon), path);
  return "file://" + path;
}

TEST_F(HomeLauncherViewTest, Screenshots) {
  root->view()->setBackgroundColor(UIColor::whiteColor());
  const CGRect screen = root->view()->bounds();
  auto bar = std::make_shared<UILabel>();
  bar->setFrame(CGRectMake(0, 0, screen.size.width, 64));
  bar->setBackgroundColor(UIColor::colorWithRed(0.16, 0.45, 0.82));
  bar->setTextColor(UIColor::whiteColor());
  bar->setTextAlignment(NSTextAlignmentCenter);
  bar->setFont(UIFont::boldSystemFontOfSize(18));
  // The leading line break, with two lines allowed, pushes the title into the lower half of the
  // bar.
  bar->setText("\n应用");
  bar->setNumberOfLines(2);
  root->view()->addSubview(bar);
  make(14, 1, screen.size.height - 64);
  // make places the launcher 20 points down, so it is moved below the 64-point bar, and the reload
  // further on lays the tiles out again with their new icons.
  launcher->setFrame(CGRectMake(0, 64, screen.size.width, screen.size.height - 64));
  for (size_t i = 0; i < launcher->grid().items().size(); ++i) {
    tile(i).setImage(launcherIconFile(static_cast<int>(i)));
    tile(i).layoutItem();
  }
  launcher->reload();
  launcher->pageControl()->setActivePageColor(UIColor::colorWithRed(0.18, 0.48, 0.85));
  launcher->pageControl()->setInactivePageColor(UIColor::colorWithWhite(0.78));
  tile(1).setBadgeText("3");
  tile(4).setBadgeText("12");
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("launcher-pages.png")));

  launcher->itemTouchedDown(tile(2));
  ui->advance(HomeLauncherView::kHoldInterval + 0.05);
  ASSERT_TRUE(launcher->editing());
  // The hold has also picked the tile up; it is let go so that the picture shows it settled in its
  // slot.
  launcher->endDrag();
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("launcher-editing.png")));
}

}  // namespace
