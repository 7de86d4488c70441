#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWheelTarget.h"
#include "tests/platform/ui/UIFixture.h"

namespace {

// A view that takes the wheel (or leaves it) and keeps what it was given.
class WheelRecorder : public UIView, public UIWheelTarget {
 public:
  WheelRecorder(CGRect frame, bool takes) : UIView(frame), takes_(takes) {}
  bool wheelScrolled(CGPoint point, CGFloat dy) override {
    turns.push_back({point, dy});
    return takes_;
  }
  struct Turn {
    CGPoint point;
    CGFloat dy;
  };
  std::vector<Turn> turns;

 private:
  bool takes_;
};

// A list of 2,000 points in a window, a page-like view in it and, above that page, a
// native header.
class WheelTest : public UIWindowFixture {
 protected:
  void SetUp() override {
    UIWindowFixture::SetUp();
    scroll = std::make_shared<UIScrollView>(CGRectMake(0, 64, 320, 400));
    scroll->setContentSize({320, 2000});
    window->addSubview(scroll);
  }
  std::shared_ptr<UIScrollView> scroll;
};

TEST_F(WheelTest, TheNearestViewThatTakesTheWheelGetsItElseTheScrollViewScrollsWithinItsContent) {
  auto page = std::make_shared<WheelRecorder>(CGRectMake(0, 100, 320, 100), true);
  auto declining = std::make_shared<WheelRecorder>(CGRectMake(0, 300, 320, 50), false);
  scroll->addSubview(page);
  scroll->addSubview(declining);

  EXPECT_TRUE(UIWheelScroll(*window, CGPointMake(40, 214), 40));
  ASSERT_EQ(page->turns.size(), 1u);
  EXPECT_EQ(page->turns[0].point, CGPointMake(40, 50)) << "in the target's own points";
  EXPECT_EQ(page->turns[0].dy, 40);
  EXPECT_EQ(scroll->contentOffset().y, 0) << "the page scrolls itself";

  // One that leaves the wheel: the scroll view around it moves, and stops at its ends.
  EXPECT_TRUE(UIWheelScroll(*window, CGPointMake(40, 394), 40));
  EXPECT_EQ(declining->turns.size(), 1u);
  EXPECT_EQ(scroll->contentOffset().y, 40);
  EXPECT_TRUE(UIWheelScroll(*window, CGPointMake(40, 100), 5000));
  EXPECT_EQ(scroll->contentOffset().y, 1600);
  EXPECT_TRUE(UIWheelScroll(*window, CGPointMake(40, 100), -5000));
  EXPECT_EQ(scroll->contentOffset().y, 0);

  // Outside every scroll view nothing takes it.
  EXPECT_FALSE(UIWheelScroll(*window, CGPointMake(40, 500), 40));
  EXPECT_FALSE(UIWheelScroll(*window, CGPointMake(40, 214), 0));
}

// A page that scrolls the scroll view holding it (its native header above the
// document scrolls with it): the wheel over the header goes to the page.
TEST_F(WheelTest, OverANativeHeaderThePageThatScrollsItTakesTheWheel) {
  scroll->setScrollEnabled(false);
  auto page = std::make_shared<WheelRecorder>(CGRectMake(0, 0, 320, 400), true);
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, 320, 95));
  scroll->addSubview(page);
  scroll->addSubview(header);
  EXPECT_TRUE(UIWheelScroll(*window, CGPointMake(160, 100), 40));
  ASSERT_EQ(page->turns.size(), 1u);
  EXPECT_EQ(page->turns[0].point, CGPointMake(160, 36));
  EXPECT_EQ(scroll->contentOffset().y, 0);
}

}  // namespace
