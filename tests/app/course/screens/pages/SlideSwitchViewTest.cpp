/*
 * Drives a tabbed pager in a test window and checks what it shows and what it tells its delegate.
 * SlidePagerRig joins three parts: a driver with the window, a SlidePagerSource that serves the
 * pages and records the callbacks, and the pager itself. A test acts through the driver or the
 * pager, lets time pass with advance, then reads the source's records and the pager's views.
 * Delegate and colours are set before buildUI, and the first selection is already told by the time
 * the rig is ready.
 */
#include "app/course/screens/pages/SlideSwitchView.h"

#include <gtest/gtest.h>

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

class SlidePagerSource : public SlideSwitchViewDelegate {
 public:
  explicit SlidePagerSource(size_t pages) {
    for (size_t i = 0; i < pages; ++i) {
      auto page = std::make_shared<UIViewController>();
      // Titles count from 1 while indexes count from 0: index 4 is titled 第5页.
      page->setTitle("第" + std::to_string(i + 1) + "页");
      page->view()->setBackgroundColor(i % 2 ? UIColor::colorWithRGB255(230, 240, 250)
                                             : UIColor::colorWithRGB255(250, 245, 230));
      pages_.push_back(page);
    }
  }
  size_t numberOfTab(SlideSwitchView&) override { return pages_.size(); }
  std::shared_ptr<UIViewController> slideSwitchViewViewOfTab(SlideSwitchView&, size_t index) override {
    // Unchecked: an index must be below numberOfTab, so with zero pages this must not be called at
    // all.
    return pages_[index];
  }
  void slideSwitchViewPanLeftEdge(SlideSwitchView&, UIGestureRecognizer&) override { ++leftPulls; }
  void slideSwitchViewPanRightEdge(SlideSwitchView&, UIGestureRecognizer&) override { ++rightPulls; }
  void slideSwitchViewDidselectTab(SlideSwitchView&, size_t index) override { told.push_back(index); }

  // Kept in order with repeats, so a selection told twice shows up as two entries.
  std::vector<size_t> told;
  int leftPulls = 0;
  int rightPulls = 0;

 private:
  std::vector<std::shared_ptr<UIViewController>> pages_;
};

// Members are destroyed in reverse order, so the rig lets go of the pager before the source and
// the driver's window.
struct SlidePagerRig {
  explicit SlidePagerRig(size_t pages) : source(std::make_shared<SlidePagerSource>(pages)) {
    // The width of 320 is the base of the tab widths and scroll offsets expected below.
    pager = SlideSwitchView::initWithFrame(CGRectMake(0, 64, 320, 504));
    pager->setSlideSwitchViewDelegate(source);
    pager->setTabItemNormalColor(SlideSwitchView::colorFromHexRGB("333333"));
    pager->setTabItemSelectedColor(SlideSwitchView::colorFromHexRGB("7b9f31"));
    driver.window().addSubview(pager);
    pager->buildUI();
    driver.advance(0.1);
  }
  UIDriver driver;
  std::shared_ptr<SlidePagerSource> source;
  std::shared_ptr<SlideSwitchView> pager;
};

TEST(SlideSwitchView, NoPageShowsTheEmptyTextAndTellsIndexZeroOnce) {
  SlidePagerRig rig(0);
  // Index 0 is told even though there is no page 0, so a delegate can't take a told index as proof
  // that a page exists.
  EXPECT_EQ(rig.source->told, std::vector<size_t>{0});
  EXPECT_TRUE(rig.pager->topScrollView().isHidden());
  EXPECT_EQ(rig.pager->rootScrollView().frame().origin.y, 5);
  ASSERT_NE(rig.driver.findView(SlideSwitchView::kEmptyText), nullptr);
  EXPECT_TRUE(rig.pager->isBuildUI());
  rig.driver.screenshot(screenshotPath("course-pages-pager-empty.png"));
}

// With one page there is no strip; a release pulled right reports the left
// edge, any other release the right edge.
TEST(SlideSwitchView, OnePageReportsEdgePulls) {
  SlidePagerRig rig(1);
  EXPECT_TRUE(rig.pager->topScrollView().isHidden());
  EXPECT_EQ(rig.driver.findView(SlideSwitchView::kEmptyText), nullptr);
  // The finger moves 200 points to the right, which counts as a pull at the left edge; the drag
  // back counts at the right.
  rig.driver.drag(CGPointMake(60, 300), CGPointMake(260, 300));
  rig.driver.advance(1);
  EXPECT_EQ(rig.source->leftPulls, 1);
  rig.driver.drag(CGPointMake(260, 300), CGPointMake(60, 300));
  rig.driver.advance(1);
  EXPECT_EQ(rig.source->rightPulls, 1);
}

// The tab width is 320 divided by the page count, but by no more than 3. Five pages give tabs of
// 106.67 and a strip of 533.33, wider than the view, so it has to scroll.
TEST(SlideSwitchView, TabsShareTheWidthUpToThreeAndMoreMakeThirds) {
  struct Case {
    size_t pages;
    CGFloat tabWidth;
    CGFloat stripWidth;
  } cases[] = {{2, 160, 320}, {3, 320.0 / 3, 320}, {5, 320.0 / 3, 5 * 320.0 / 3}};
  for (const auto& c : cases) {
    SlidePagerRig rig(c.pages);
    EXPECT_FALSE(rig.pager->topScrollView().isHidden()) << c.pages;
    ASSERT_NE(rig.pager->tabButton(c.pages - 1), nullptr);
    EXPECT_NEAR(rig.pager->tabButton(c.pages - 1)->frame().size.width, c.tabWidth, 0.01) << c.pages;
    EXPECT_NEAR(rig.pager->topScrollView().contentSize().width, c.stripWidth, 0.01) << c.pages;
    // Tags are the index plus 100, which is why index 2 reads as channel 102 after the tap below.
    EXPECT_EQ(rig.pager->tabButton(0)->tag(), 100);
    EXPECT_TRUE(rig.pager->tabButton(0)->isSelected());
  }
}

// A tab tap moves the bar, then scrolls the area and tells the delegate; the
// selected tab tapped again tells nothing; a turned page selects its tab without
// scrolling the area again; the last tab is kept in sight.
TEST(SlideSwitchView, TapsAndPageTurnsSelectTabs) {
  SlidePagerRig rig(5);
  // Building the pager has already told index 0; without this the comparisons below would start
  // with it.
  rig.source->told.clear();
  rig.driver.tap(*rig.pager->tabButton(2));
  rig.driver.advance(1);
  EXPECT_EQ(rig.source->told, std::vector<size_t>{2});
  EXPECT_EQ(rig.pager->userSelectedChannelID(), 102);
  // Page 2 begins at 2 * 320 = 640, while the bar moves by tab widths, to 213.33.
  EXPECT_NEAR(rig.pager->rootScrollView().contentOffset().x, 640, 0.5);
  EXPECT_NEAR(rig.pager->shadowView()->frame().origin.x, 2 * 320.0 / 3, 0.5);
  EXPECT_FALSE(rig.pager->tabButton(0)->isSelected());
  rig.driver.screenshot(screenshotPath("course-pages-pager.png"));

  rig.driver.tap(*rig.pager->tabButton(2));
  rig.driver.advance(1);
  EXPECT_EQ(rig.source->told, std::vector<size_t>{2});

  // Stands in for a swipe: the offset is set directly and the end of the scroll is reported by
  // hand. 1280 / 320 gives page 4.
  rig.pager->rootScrollView().setContentOffset(CGPointMake(4 * 320, 0));
  rig.pager->scrollViewDidEndDecelerating(rig.pager->rootScrollView());
  rig.driver.advance(1);
  EXPECT_EQ(rig.source->told, (std::vector<size_t>{2, 4}));
  EXPECT_FALSE(rig.pager->isRootScroll());
  // The strip can scroll no further than 533.33 - 320 = 213.33, which is two tab widths.
  EXPECT_NEAR(rig.pager->topScrollView().contentOffset().x, 2 * 320.0 / 3, 0.5) << "the last tab ends at the edge";
}

TEST(SlideSwitchView, HexColours) {
  // Pairs of hex digits are red, green and blue: 7b is 123, 9f is 159, 31 is 49. Empty text falls
  // back to black.
  EXPECT_EQ(SlideSwitchView::colorFromHexRGB("7b9f31"), UIColor::colorWithRGB255(123, 159, 49));
  EXPECT_EQ(SlideSwitchView::colorFromHexRGB(""), UIColor::blackColor());
}

}  // namespace
