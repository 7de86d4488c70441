#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/webapp/screens/HomeLauncherGrid.h"
#include "app/webapp/screens/HomeLauncherView.h"

namespace {

constexpr CGFloat kPageWidth = 320;
constexpr CGFloat kPageHeight = 400;

// A grid of `count` tiles "t0" … in three columns and three rows a page.
struct Grid {
  Grid(size_t count, int64_t direction) {
    grid.setScrollDirection(direction);
    grid.setColumnCount(3);
    grid.setRowCount(3);
    grid.setPaddingY(10);
    for (size_t i = 0; i < count; ++i) {
      auto item = HomeLauncherItem::create("t" + std::to_string(i), "", "WebApp", true);
      item->setUniqueID("t" + std::to_string(i));
      grid.add(item);
    }
    grid.measure(CGSizeMake(kPageWidth, kPageHeight), kPageWidth);
    grid.itemsToPages();
  }
  std::vector<std::vector<std::string>> pages() const {
    std::vector<std::vector<std::string>> ids;
    for (const auto& page : grid.pages()) {
      auto& row = ids.emplace_back();
      for (const auto& item : page) row.push_back(item->uniqueID());
    }
    return ids;
  }
  std::vector<std::string> order() const {
    std::vector<std::string> ids;
    for (const auto& item : grid.items()) ids.push_back(item->uniqueID());
    return ids;
  }
  const HomeLauncherItemPtr& tile(const std::string& id) const {
    for (const auto& item : grid.items())
      if (item->uniqueID() == id) return item;
    throw std::out_of_range(id);
  }
  // The centre of slot `slot` on page `page`, in scroll-view coordinates.
  CGPoint slotCentre(size_t page, size_t slot) const {
    const CGRect frame = grid.frames(CGSizeMake(kPageWidth, kPageHeight)).at(page).at(slot);
    return CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame));
  }
  HomeLauncherGrid grid;
};

using Ids = std::vector<std::string>;

TEST(HomeLauncherGrid, PagesAndFramesFollowTheDirection) {
  struct Case {
    size_t tiles;
    int64_t direction;
    std::vector<size_t> pageSizes;
  };
  for (const Case& c : {Case{14, 0, {14}}, Case{14, 1, {9, 5}}, Case{9, 1, {9}}, Case{0, 1, {}}}) {
    Grid g(c.tiles, c.direction);
    std::vector<size_t> sizes;
    for (const auto& page : g.grid.pages()) sizes.push_back(page.size());
    EXPECT_EQ(sizes, c.pageSizes) << c.tiles << " tiles, direction " << c.direction;
  }

  // Paged: the second page starts a page width on, at the top again.
  Grid paged(14, 1);
  const double w = paged.grid.itemWidth();
  const double h = paged.grid.itemHeight();
  const auto frames = paged.grid.frames(CGSizeMake(kPageWidth, kPageHeight));
  EXPECT_EQ(frames[0][4].origin.x, w);
  EXPECT_EQ(frames[0][4].origin.y, 10 + h);
  EXPECT_EQ(frames[1][0].origin.x, kPageWidth);
  EXPECT_EQ(frames[1][0].origin.y, 10);
  // Vertical: one page, the rows going on down past the third.
  Grid vertical(14, 0);
  EXPECT_EQ(vertical.grid.frames(CGSizeMake(kPageWidth, kPageHeight))[0][12].origin.y, 10 + 4 * h);
}

TEST(HomeLauncherGrid, ADraggedTileTakesTheSlotUnderItsCentre) {
  // Within the first page.
  Grid g(12, 1);
  EXPECT_TRUE(g.grid.moveDragged(g.tile("t0"), g.slotCentre(0, 4), 0, kPageWidth, 0));
  EXPECT_EQ(g.order(), (Ids{"t1", "t2", "t3", "t4", "t0", "t5", "t6", "t7", "t8", "t9", "t10", "t11"}));
  // Over its own slot nothing moves.
  EXPECT_FALSE(g.grid.moveDragged(g.tile("t0"), g.slotCentre(0, 4), 0, kPageWidth, 0));

  // Carried to the second page, shown: it goes in before the tile it covers.
  Grid across(12, 1);
  const CGPoint second = across.slotCentre(1, 1);
  EXPECT_TRUE(across.grid.moveDragged(across.tile("t0"), second, kPageWidth, kPageWidth, 0));
  EXPECT_EQ(across.pages(), (std::vector<Ids>{{"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"},
                                              {"t9", "t0", "t10", "t11"}}));

  // Brought back into the full first page: its last tile goes on to the next page.
  Grid back(12, 1);
  EXPECT_TRUE(back.grid.moveDragged(back.tile("t9"), back.slotCentre(0, 2), 0, kPageWidth, 1));
  EXPECT_EQ(back.pages(), (std::vector<Ids>{{"t0", "t1", "t9", "t2", "t3", "t4", "t5", "t6", "t7"},
                                            {"t8", "t10", "t11"}}));

  // Over an immovable tile nothing moves.
  Grid fixed(6, 0);
  fixed.grid.setNumberOfImmovableItems(2);
  EXPECT_FALSE(fixed.grid.moveDragged(fixed.tile("t4"), fixed.slotCentre(0, 1), 0, kPageWidth, 0));
  EXPECT_EQ(fixed.order(), (Ids{"t0", "t1", "t2", "t3", "t4", "t5"}));
  EXPECT_TRUE(fixed.grid.moveDragged(fixed.tile("t4"), fixed.slotCentre(0, 2), 0, kPageWidth, 0));
  EXPECT_EQ(fixed.order(), (Ids{"t0", "t1", "t4", "t2", "t3", "t5"}));
}

TEST(HomeLauncherGrid, DeletionLowersTheImmovableCountOnlyWithinIt) {
  struct Case {
    std::string deleted;
    bool found;
    long immovableAfter;
  };
  for (const Case& c : {Case{"t1", true, 2}, Case{"t3", true, 3}, Case{"elsewhere", false, 3}}) {
    Grid g(6, 0);
    g.grid.setNumberOfImmovableItems(3);
    const auto item = c.found ? g.tile(c.deleted) : HomeLauncherItem::create("x", "", "", true);
    EXPECT_EQ(g.grid.removeDeleted(item), c.found) << c.deleted;
    EXPECT_EQ(g.grid.numberOfImmovableItems(), c.immovableAfter) << c.deleted;
    EXPECT_EQ(g.grid.items().size(), c.found ? 5u : 6u) << c.deleted;
  }
}

}  // namespace
