#include "app/shelf/screens/mycollectionview/DragAutoScroll.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/UIScrollView.h"

// Which way a list 400 points high over 1,000 points of rows scrolls under a row
// 80 points high, and how far a frame: only within 50 points of an edge with more
// list beyond it, faster the deeper the row is in the band, never past 10 points.
TEST(DragAutoScrollTest, TheEdgeBandsChooseTheWayAndTheStepStaysWithinTenPoints) {
  const struct {
    std::string name;
    CGFloat offset, rowTop, groupBand;
    int direction;
    CGFloat step;
  } cases[] = {
      {"in the middle", 200, 350, 0, DragAutoScroll::kNone, 0},
      {"into the bottom band", 0, 300, 0, DragAutoScroll::kDown, 6},
      {"deep below the bottom", 0, 400, 0, DragAutoScroll::kDown, 10},
      {"at the bottom of the list", 600, 900, 0, DragAutoScroll::kNone, 0},
      {"above the open group's band", 0, 150, 180, DragAutoScroll::kDown, 0},
      {"into the top band", 200, 230, 0, DragAutoScroll::kUp, -4},
      {"at the top of the list", 0, 10, 0, DragAutoScroll::kNone, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 400));
    list->setContentSize(CGSizeMake(320, 1000));
    list->setContentOffset(CGPointMake(0, c.offset));
    DragAutoScroll scroll([] {});
    const CGRect row = CGRectMake(0, c.rowTop, 320, 80);
    scroll.decideAutoScroll(*list, row, c.groupBand);
    EXPECT_EQ(scroll.scrollDirection(), c.direction);
    if (c.groupBand == 0) { EXPECT_NEAR(scroll.stepFor(row, c.offset, 400), c.step, 1e-9); }
    scroll.stop();
    EXPECT_EQ(scroll.scrollDirection(), DragAutoScroll::kNone);
  }
}
