/*
 * Checks three ways of showing a newcomer around: a scrolling guide on a navigation stack, a hint
 * laid once over a view, and a guide that covers its host and leaves from its last page. The page
 * arithmetic is tested first as a plain function, then through the pictures the guide holds as the
 * offset moves in small steps. Pushes, pops and slides are given time through ui.advance before
 * their results are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/me/screens/UserGuideView.h"
#include "app/me/screens/UserGuideViewController.h"
#include "app/me/screens/UserHelperView.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/me/MeTestHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace user_guide_test {

class KeepingHelperDelegate : public UserHelperViewDelegate {
 public:
  // An explicit false refuses the dismissal, while nullopt leaves the decision to the view, which
  // then goes. Flipping keep tests both answers with one delegate.
  std::optional<bool> shouldDismiss() override { return keep ? std::optional<bool>(false) : std::nullopt; }
  void didDismiss() override { ++dismissed; }
  bool keep = true;
  int dismissed = 0;
};

class UserGuideViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nav = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    ui.window().setRootViewController(nav);
  }
  void TearDown() override { nav.reset(); }

  // Members are destroyed in reverse order, so the home outlives the driver and the window built
  // after it.
  MeTestHome home;
  UIDriver ui;
  std::shared_ptr<UINavigationController> nav;
};

TEST_F(UserGuideViewControllerTest, TheNextPageIsPreparedInTheDirectionOfTheSwipe) {
  struct Case {
    double offset, last;
    int page;
  };
  // The expected pages fit two rules. Going forward it is the nearest page plus one, capped at the
  // last: 170 after 10 is nearest to page 1, so 2. Going backward it is the page under the left
  // edge: 900 after 950 gives 2, and -5 after 0 gives -1, which is no page.
  for (const Case& c : {Case{10, 0, 1}, Case{170, 10, 2}, Case{330, 170, 2}, Case{500, 330, 3}, Case{950, 900, 3},
                        Case{900, 950, 2}, Case{150, 170, 0}, Case{-5, 0, -1}}) {
    EXPECT_EQ(UserGuideView::pageToPrepare(c.offset, c.last, 320, 4), c.page) << c.offset << " after " << c.last;
  }
  EXPECT_EQ(UserGuideView::pageToPrepare(1300, 1280, 320, 5), 4) << "the full-screen guide has five";
  EXPECT_EQ(UserGuideView::guidePicture("guide_head_09@2x"), nullptr) << "a missing picture stays empty";
}

TEST_F(UserGuideViewControllerTest, SwipingEitherWayShowsNoEmptyPageAndNothingLiesPastTheFourth) {
  auto guide = std::make_shared<UserGuideViewController>();
  nav->pushViewController(guide, false);
  ui.advance(0.1);
  EXPECT_NE(guide->headView(0).image(), nullptr);
  EXPECT_NE(guide->textView(0).image(), nullptr);
  EXPECT_NE(guide->dotsView(0).image(), nullptr);
  EXPECT_EQ(guide->headView(2).image(), nullptr) << "read only when needed";
  UIScrollView& scroll = guide->scrollView();
  EXPECT_DOUBLE_EQ(scroll.contentSize().width, 4 * 320);
  // Half a page is added before truncation, so 120 still counts as page 0 and 160 as page 1.
  const auto shownPage = [&] { return static_cast<int>((scroll.contentOffset().x + 160) / 320); };
  for (double x = 40; x <= 960; x += 40) {
    scroll.setContentOffset(CGPointMake(x, 0));
    EXPECT_NE(guide->headView(shownPage()).image(), nullptr) << "forward at " << x;
    EXPECT_NE(guide->headView(std::min(shownPage() + 1, 3)).image(), nullptr) << "the next one too, at " << x;
  }
  scroll.setContentOffset(CGPointMake(0, 0));
  ui.screenshot(screenshotPath("me-page-guide.png"));
  // A second guide starts with its far pages unread. The first has loaded all four on the way
  // forward and could no longer show a gap.
  auto back = std::make_shared<UserGuideViewController>();
  nav->pushViewController(back, false);
  ui.advance(0.1);
  back->scrollView().setContentOffset(CGPointMake(960, 0));
  for (double x = 960; x >= 0; x -= 40) {
    back->scrollView().setContentOffset(CGPointMake(x, 0));
    const int shown = static_cast<int>((x + 160) / 320);
    EXPECT_NE(back->headView(shown).image(), nullptr) << "backward at " << x;
  }
  ui.tap(back->backButton());
  ui.advance(0.6);
  EXPECT_EQ(nav->topViewController(), guide.get());
}

TEST_F(UserGuideViewControllerTest, TheHintShowsOncePerKeyAndGoesAtTheFirstTap) {
  auto host = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  ui.window().addSubview(host);
  auto hint = UIImage::imageNamed("helper_back_home.png");
  auto overlay = UserHelperView::showOnce(*host, hint, "FirstInNewsList");
  ASSERT_NE(overlay, nullptr);
  ui.advance(0.3);
  EXPECT_EQ(overlay->superview(), host.get());
  // The key is already set while the hint is on screen, so it records the showing and not the tap.
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults().boolForKey("FirstInNewsList"));
  EXPECT_EQ(UserHelperView::showOnce(*host, hint, "FirstInNewsList"), nullptr) << "once per installation";
  ui.tap(CGPointMake(160, 284));  // on the picture itself
  ui.advance(0.5);
  EXPECT_EQ(overlay->superview(), nullptr);

  // A delegate may keep it.
  auto keeping = std::make_shared<KeepingHelperDelegate>();
  auto kept = UserHelperView::create(host->bounds());
  kept->setDelegate(keeping);
  kept->showInView(*host);
  ui.advance(0.3);
  ui.tap(CGPointMake(40, 40));
  ui.advance(0.5);
  EXPECT_EQ(kept->superview(), host.get());
  keeping->keep = false;
  ui.tap(CGPointMake(40, 40));
  ui.advance(0.5);
  EXPECT_EQ(kept->superview(), nullptr);
  // The refused tap must not count, so two taps give one call.
  EXPECT_EQ(keeping->dismissed, 1);
  host->removeFromSuperview();
}

TEST_F(UserGuideViewControllerTest, TheFullScreenGuideLeavesFromItsLastPage) {
  auto host = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  ui.window().addSubview(host);
  auto guide = UserGuideView::create(host->bounds());
  host->addSubview(guide);
  ui.advance(0.1);
  EXPECT_TRUE(guide->isPageLoaded(0));
  EXPECT_FALSE(guide->isPageLoaded(4));
  // The jump itself has to load page 4, because the check follows with no time advanced.
  guide->reSetContentOffsetLastPage();
  EXPECT_TRUE(guide->isPageLoaded(4));
  ui.advance(0.1);
  ui.tap(CGPointMake(160, 300));
  ui.advance(0.6);
  EXPECT_EQ(guide->superview(), nullptr) << "a tap on the last page slides it away";
  host->removeFromSuperview();
}

}  // namespace user_guide_test
