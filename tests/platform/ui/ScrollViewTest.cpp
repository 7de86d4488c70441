/*
 * Exercises a UIScrollView with finger drags, flicks and pinches, with offsets, insets and zoom
 * set in code, and with timers on the main run loop. A ScrollDriver or the shared touch injector
 * supplies the touches, RunLoop::main().runFor() lets time pass, and a ScrollDelegateRecorder
 * keeps the delegate calls with the offsets they saw. A test starts a motion, runs the loop or
 * settles the driver, then compares the view's state with that record. The fixture's view is 568
 * points high over 2000 points of content, so 1432 is the last resting offset unless a test
 * changes the sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIScrollView.h"
#include "tests/platform/ui/UIFixture.h"
#include "tests/support/ScrollDelegateRecorder.h"
#include "tests/support/ScrollDriver.h"

namespace {

class ScrollViewTest : public UIWindowFixture {
 protected:
  void SetUp() override {
    UIWindowFixture::SetUp();
    scroll = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 568));
    // As wide as the view, so only the vertical axis has room to scroll; the paging and
    // directional lock tests set wider content themselves.
    scroll->setContentSize({320, 2000});
    recorder = std::make_shared<ScrollDelegateRecorder>();
    scroll->setDelegate(recorder);
    window->addSubview(scroll);
  }

  std::shared_ptr<UIScrollView> scroll;
  std::shared_ptr<ScrollDelegateRecorder> recorder;
};

// Follows one pull through three stages: held at -60, springing back, and at rest. State is read
// at each stage, and the order of the delegate calls is checked once the motion is over.
TEST_F(ScrollViewTest, PullPastTopAndReleaseSendsEventsInOrderAndSpringsBack) {
  ScrollDriver driver(*scroll);
  driver.pullPastTop(60);
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_TRUE(scroll->isTracking());
  EXPECT_EQ(scroll->contentOffset().y, -60);
  // The rubber band: the content moved less than the finger, always downwards.
  auto pulled = recorder->offsetsOf("didScroll");
  // Fatal on failure, because the loop below proves nothing when there are too few offsets to
  // compare.
  ASSERT_GT(pulled.size(), 5u);
  for (size_t i = 1; i < pulled.size(); ++i) EXPECT_LE(pulled[i].y, pulled[i - 1].y);

  driver.release();
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_TRUE(scroll->isDecelerating());
  RunLoop::main().runFor(0.1);
  double halfway = scroll->contentOffset().y;
  EXPECT_GT(halfway, -60);
  EXPECT_LT(halfway, 0);
  driver.settle();

  // folded() gives a run of equal calls as one entry: more than five didScroll calls came in
  // during the pull, yet they appear once. The second didScroll is the spring back.
  EXPECT_EQ(recorder->folded(),
            (std::vector<std::string>{"willBeginDragging", "didScroll", "willEndDragging", "didEndDragging",
                                      "willBeginDecelerating", "didScroll", "didEndDecelerating"}));
  // Both start at the first call so that they never hold null. They stay usable because the run
  // loop is not run again before they are read, so no new call is recorded meanwhile.
  const auto* willEnd = &recorder->calls[0];
  const auto* didEnd = &recorder->calls[0];
  for (auto& c : recorder->calls) {
    if (c.name == "willEndDragging") willEnd = &c;
    if (c.name == "didEndDragging") didEnd = &c;
  }
  EXPECT_EQ(willEnd->offset.y, -60);
  // The target is where the spring back will rest, already known while the offset is still -60.
  EXPECT_EQ(willEnd->target, CGPointMake(0, 0));
  EXPECT_TRUE(didEnd->willDecelerate);
  EXPECT_EQ(didEnd->offset.y, -60);
  EXPECT_EQ(recorder->calls.back().offset, CGPointMake(0, 0));
  EXPECT_FALSE(scroll->isDecelerating());
}

// A release is judged by the offset alone: 54 points past the top must be reachable
// exactly, and 53.9 must stay short of it, with and without a top inset.
TEST_F(ScrollViewTest, ReleaseThresholdIsReachableExactly) {
  struct Case { CGFloat inset, pull; bool armed; };
  for (auto c : {Case{0, 54, true}, Case{0, 53.9, false}, Case{40, 54, true}, Case{40, 53.9, false}}) {
    scroll->setContentInset({c.inset, 0, 0, 0});
    // Starts from the resting place under this inset, so the pull is measured from there: with
    // inset 40, a pull of 54 ends at -94, and -94 + 40 = -54 is armed. A pull of 53.9 ends at
    // -93.9, which gives -53.9 and is not.
    scroll->setContentOffset({0, -c.inset});
    // Drops the calls of the previous case and those caused by setting the inset and offset,
    // leaving this drag alone in the record.
    recorder->clear();
    ScrollDriver driver(*scroll);
    driver.pullPastTop(c.pull);
    driver.release();
    bool armed = false;
    for (auto& call : recorder->calls) {
      if (call.name == "didEndDragging") armed = call.offset.y + c.inset <= -54;
    }
    EXPECT_EQ(armed, c.armed) << "inset " << c.inset << " pull " << c.pull;
    driver.settle();
    EXPECT_EQ(scroll->contentOffset().y, -c.inset);
  }
}

TEST_F(ScrollViewTest, DragWithinContentFollowsFingerAndRestsWithoutDeceleration) {
  ScrollDriver driver(*scroll);
  driver.drag({0, -150});
  // Inside the content there is no rubber band: the finger goes up 150 points and the offset grows
  // by exactly 150.
  EXPECT_EQ(scroll->contentOffset().y, 150);
  EXPECT_EQ(recorder->folded(), (std::vector<std::string>{"willBeginDragging", "didScroll", "willEndDragging",
                                                          "didEndDragging"}));
  EXPECT_FALSE(recorder->calls.back().willDecelerate);
}

TEST_F(ScrollViewTest, FlickDeceleratesFartherAtTheNormalRateThanTheFast) {
  ScrollDriver driver(*scroll);
  driver.flick({0, -100});
  EXPECT_TRUE(scroll->isDecelerating());
  driver.settle();
  double normal = scroll->contentOffset().y;
  // The finger itself covers 100 points, so an offset beyond 300 can only come from the
  // deceleration after the release.
  EXPECT_GT(normal, 300);
  EXPECT_LE(normal, scroll->maximumContentOffset().y);
  EXPECT_EQ(recorder->folded().back(), "didEndDecelerating");

  // The second flick must start from the same offset as the first, with the rate as the only
  // difference, or the two resting places could not be compared.
  scroll->setContentOffset({0, 0});
  scroll->setDecelerationRate(UIScrollViewDecelerationRateFast);
  driver.flick({0, -100});
  driver.settle();
  EXPECT_GT(scroll->contentOffset().y, 100);
  EXPECT_LT(scroll->contentOffset().y, normal);
}

TEST_F(ScrollViewTest, FlickTowardsTheEndStopsAtTheLastOffset) {
  // Leaves 1432 - 1400 = 32 points to the end, so a flick of 150 is sure to reach it.
  scroll->setContentOffset({0, 1400});
  ScrollDriver driver(*scroll);
  driver.flick({0, -150});
  driver.settle();
  EXPECT_EQ(scroll->contentOffset().y, 2000 - 568);
  // On the way it ran past the end and sprang back, still decelerating.
  CGFloat furthest = 0;
  for (auto& p : recorder->offsetsOf("didScroll")) furthest = std::max(furthest, p.y);
  // The furthest recorded offset must pass 1437; resting at 1432 alone would not show that the
  // content bounced.
  EXPECT_GT(furthest, 2000 - 568 + 5);
  EXPECT_EQ(recorder->folded().back(), "didEndDecelerating");
}

TEST_F(ScrollViewTest, AnimatedSetContentOffsetSendsDidScrollOnEveryStep) {
  scroll->setContentOffset({0, 300}, true);
  // Starting the animation sends nothing by itself; the calls come once the run loop turns.
  EXPECT_TRUE(recorder->calls.empty());
  RunLoop::main().runFor(1);
  auto steps = recorder->offsetsOf("didScroll");
  // About one step per frame over the animation.
  EXPECT_GE(steps.size(), 15u);
  // Strictly rising steps that end at 300 also show that no step repeats an offset or overshoots
  // the goal.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i].y, steps[i - 1].y);
  EXPECT_EQ(steps.back().y, 300);
  EXPECT_EQ(recorder->calls.back().name, "didEndScrollingAnimation");
  // names() leaves out the calls it is given, so this shows that the animation sent no dragging or
  // deceleration calls.
  EXPECT_EQ(recorder->names({"didScroll"}), (std::vector<std::string>{"didEndScrollingAnimation"}));
}

// Whatever moves the offset by itself (an animated offset, insets changed in an animation
// block, a flick's deceleration), the view is moving until the offset rests: what a
// picture of the screen waits for.
TEST_F(ScrollViewTest, IsMovingWhileTheOffsetMovesByItselfUntilItRests) {
  ScrollDriver driver(*scroll);
  struct Case {
    const char* name;
    std::function<void()> start;
  } cases[] = {
      {"an animated offset", [&] { scroll->setContentOffset({0, 300}, true); }},
      {"insets changed in an animation block",
       [&] {
         // Puts the view at rest under a 44-point inset first. Removing the inset then makes -44
         // an invalid resting place, and the offset has to travel to 0.
         scroll->setContentInset({44, 0, 0, 0});
         scroll->setContentOffset({0, -44});
         UIView::animateWithDuration(0.3, [&] { scroll->setContentInset(UIEdgeInsetsZero); });
       }},
      {"a flick", [&] { driver.flick({0, -100}); }},
  };
  EXPECT_FALSE(scroll->isMoving());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scroll->setContentOffset({0, 0});
    c.start();
    EXPECT_TRUE(scroll->isMoving());
    RunLoop::main().runFor(0.1);
    EXPECT_TRUE(scroll->isMoving());
    driver.settle();
    EXPECT_FALSE(scroll->isMoving());
    const CGPoint rested = scroll->contentOffset();
    // Half a second more shows that isMoving() did not turn false before the last step.
    RunLoop::main().runFor(0.5);
    EXPECT_EQ(scroll->contentOffset(), rested);
  }
  scroll->setContentOffset({0, 100}, false);  // at once: nothing moves
  EXPECT_FALSE(scroll->isMoving());
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesJustEnough) {
  scroll->scrollRectToVisible({{0, 600}, {320, 100}}, false);
  // The rectangle ends at 700, below the visible part, so its bottom edge is brought to the bottom
  // of the view: 700 - 568 = 132.
  EXPECT_EQ(scroll->contentOffset().y, 700 - 568);
  scroll->scrollRectToVisible({{0, 50}, {320, 10}}, false);
  // Now the rectangle starts above offset 132, so its top edge decides.
  EXPECT_EQ(scroll->contentOffset().y, 50);
  scroll->scrollRectToVisible({{0, 1990}, {320, 100}}, false);  // clamped to the content
  EXPECT_EQ(scroll->contentOffset().y, 2000 - 568);
}

TEST_F(ScrollViewTest, ContentThatShrinksUnderTheOffsetAtRestBringsItToTheNewEnd) {
  scroll->setContentOffset({0, 2000 - 568});
  scroll->setContentSize({320, 1000});  // a reload with fewer rows
  EXPECT_EQ(scroll->contentOffset().y, 1000 - 568);
  scroll->setContentSize({320, 100});  // less than a screen
  // Content shorter than the view rests at 0, not at the negative 100 - 568.
  EXPECT_EQ(scroll->contentOffset().y, 0);
  scroll->setContentSize({320, 2000});  // more again: the offset stays
  EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, InsetChangedInAnimationBlockBringsTheOffsetBackOverItsDuration) {
  scroll->setContentInset({44, 0, 0, 0});
  scroll->setContentOffset({0, -44});
  recorder->clear();
  UIView::animateWithDuration(0.3, [&] { scroll->setContentInset(UIEdgeInsetsZero); });
  // The block leaves the offset where it was; the run loop moves it over the 0.3 seconds.
  EXPECT_EQ(scroll->contentOffset().y, -44);
  RunLoop::main().runFor(0.15);
  EXPECT_GT(scroll->contentOffset().y, -44);
  EXPECT_LT(scroll->contentOffset().y, 0);
  RunLoop::main().runFor(0.3);
  EXPECT_EQ(scroll->contentOffset().y, 0);
  EXPECT_GT(recorder->offsetsOf("didScroll").size(), 5u);

  // Outside an animation block it moves at once.
  scroll->setContentInset({20, 0, 0, 0});
  scroll->setContentOffset({0, -20});
  scroll->setContentInset(UIEdgeInsetsZero);
  EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, InsetsSetDuringTheSpringBackMoveItsRestingPlace) {
  // As a refresh strip does: on release past 54 points it opens a 44-point inset.
  struct Opener : ScrollDelegateRecorder {
    // Calls the recorder first, so the call is still logged. The inset is opened from inside the
    // release itself: at -70 the test against -54 holds, and the spring back that was heading for
    // 0 must end at -44.
    void scrollViewDidEndDragging(UIScrollView& s, bool d) override {
      ScrollDelegateRecorder::scrollViewDidEndDragging(s, d);
      if (s.contentOffset().y <= -54) UIView::animateWithDuration(0.2, [&] { s.setContentInset({44, 0, 0, 0}); });
    }
  };
  auto opener = std::make_shared<Opener>();
  scroll->setDelegate(opener);
  ScrollDriver driver(*scroll);
  driver.pullPastTop(70);
  driver.release();
  driver.settle();
  EXPECT_EQ(scroll->contentOffset().y, -44);
}

TEST_F(ScrollViewTest, ShortContentBouncesOnlyWhenAlwaysBounceIsSet) {
  scroll->setContentSize({320, 300});
  ScrollDriver driver(*scroll);
  driver.drag({0, 80});
  EXPECT_EQ(scroll->contentOffset().y, 0);
  // Content of 300 points in a 568-point view does not even begin a drag, so the delegate hears
  // nothing.
  EXPECT_TRUE(recorder->calls.empty());

  scroll->setAlwaysBounceVertical(true);
  driver.pullPastTop(30);
  EXPECT_EQ(scroll->contentOffset().y, -30);
  driver.release();
  driver.settle();
  EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, WithoutBouncesTheOffsetStopsAtTheEdge) {
  scroll->setBounces(false);
  ScrollDriver driver(*scroll);
  driver.drag({0, 100});
  EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, ScrollDisabledIgnoresDrags) {
  scroll->setScrollEnabled(false);
  ScrollDriver driver(*scroll);
  driver.drag({0, -100});
  EXPECT_EQ(scroll->contentOffset().y, 0);
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(ScrollViewTest, PagingSettlesOnPageBoundaries) {
  scroll->setContentSize({320 * 5, 568});
  scroll->setPagingEnabled(true);
  ScrollDriver driver(*scroll);
  // The steps share one view, and each starts on the page where the last one ended, so their order
  // matters. From page 1 (320), a drag of 500 reaches 820, nearest to page 3 at 960; from there
  // 700 more would pass the last page, 4 at 1280, and settles on it.
  struct Step { CGFloat dx; bool flick; CGFloat page; };
  // Slow drags settle on the nearest page; a flick turns one page from where it began.
  for (auto s : {Step{-100, false, 0}, Step{-200, false, 1}, Step{-60, true, 2}, Step{40, true, 1},
                 Step{-500, false, 3}, Step{-700, false, 4}, Step{-100, false, 4}, Step{-30, true, 4}}) {
    if (s.flick) driver.flick({s.dx, 0}, 0.05);
    else driver.drag({s.dx, 0});
    driver.settle();
    EXPECT_EQ(scroll->contentOffset().x, s.page * 320) << "dx " << s.dx;
    EXPECT_EQ(scroll->contentOffset().y, 0);
  }
}

TEST_F(ScrollViewTest, DirectionalLockKeepsTheDominantAxis) {
  scroll->setContentSize({1000, 2000});
  scroll->setDirectionalLockEnabled(true);
  ScrollDriver driver(*scroll);
  driver.drag({-30, -200});
  // The drag is mostly vertical, so its 30 sideways points are dropped even though the content is
  // wide enough to take them.
  EXPECT_EQ(scroll->contentOffset().x, 0);
  EXPECT_GT(scroll->contentOffset().y, 150);
}

TEST_F(ScrollViewTest, ZoomsBetweenItsScalesAndReportsEachStep) {
  auto image = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  scroll->addSubview(image);
  scroll->setContentSize({320, 568});
  scroll->setMinimumZoomScale(1);
  scroll->setMaximumZoomScale(2);
  // The recorder is given a plain pointer; the local shared pointer keeps the view alive while the
  // test zooms.
  recorder->zoomView = image.get();

  scroll->zoomToRect({{110, 234}, {100, 100}}, true);
  EXPECT_TRUE(scroll->isZooming());
  RunLoop::main().runFor(1);
  EXPECT_FALSE(scroll->isZooming());
  EXPECT_EQ(scroll->zoomScale(), 2);  // 3.2 asked, capped at the maximum
  EXPECT_EQ(scroll->contentSize(), CGSizeMake(640, 1136));
  EXPECT_EQ(image->frame(), CGRectMake(0, 0, 640, 1136));
  // The middle of the rectangle is in the middle of the view.
  EXPECT_EQ(scroll->contentOffset(), CGPointMake(160 * 2 - 160, 284 * 2 - 284));
  EXPECT_GT(recorder->offsetsOf("didZoom").size(), 5u);
  EXPECT_EQ(recorder->names({"didScroll", "didZoom"}), (std::vector<std::string>{"didEndZooming"}));

  scroll->setZoomScale(0.2);
  // 0.2 is raised to the minimum of 1, where the content fits the view exactly and the offset can
  // only be 0.
  EXPECT_EQ(scroll->zoomScale(), 1);
  EXPECT_EQ(scroll->contentOffset(), CGPointMake(0, 0));
}

TEST_F(ScrollViewTest, PinchZoomsAroundTheFingers) {
  auto image = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  scroll->addSubview(image);
  scroll->setContentSize({320, 568});
  scroll->setMaximumZoomScale(3);
  recorder->zoomView = image.get();
  auto& fingers = UITouchInjector::shared();
  auto ids = fingers.touchesDown({{110, 284}, {210, 284}});
  for (int i = 1; i <= 10; ++i) {
    // Each finger moves 5 points outwards per step, so after ten steps the gap has grown from 100
    // to 200 points and the scale is 2, below the maximum of 3.
    CGFloat d = 5.0 * i;
    RunLoop::main().runFor(ScrollDriver::kStep);
    fingers.touchesMove(ids, {{110 - d, 284}, {210 + d, 284}});
  }
  EXPECT_TRUE(scroll->isZooming());
  EXPECT_NEAR(scroll->zoomScale(), 2, 1e-9);
  // The point between the fingers stays under them.
  EXPECT_NEAR(scroll->contentOffset().x, 160 * 2 - 160, 1e-6);
  // The fingers lift where they last were, so the release adds no zoom of its own.
  fingers.touchesUp(ids, {{60, 284}, {260, 284}});
  EXPECT_FALSE(scroll->isZooming());
  EXPECT_EQ(recorder->names({"didScroll", "didZoom"}), (std::vector<std::string>{"didEndZooming"}));
  EXPECT_GT(recorder->offsetsOf("didZoom").size(), 3u);
}

TEST_F(ScrollViewTest, LeavingTheWindowStopsTheMotion) {
  ScrollDriver driver(*scroll);
  driver.flick({0, -100});
  ASSERT_TRUE(scroll->isDecelerating());
  scroll->removeFromSuperview();
  EXPECT_FALSE(scroll->isDecelerating());
  // Read after the removal: any step still pending would show up as a difference one second later.
  double y = scroll->contentOffset().y;
  RunLoop::main().runFor(1);
  EXPECT_EQ(scroll->contentOffset().y, y);
}

TEST_F(ScrollViewTest, RubberBandInverseIsExact) {
  for (CGFloat d : {1.0, 5.0, 53.9, 54.0, 75.0, 200.0}) {
    // Asks how far a finger must travel for the content to move d, then feeds the answer back
    // through the band. The travel is longer than d because the band damps it.
    CGFloat o = UIScrollView::overshootForRubberBandDistance(d, 568);
    EXPECT_NEAR(UIScrollView::rubberBandDistance(o, 568), d, 1e-9);
    EXPECT_GT(o, d);
  }
}

TEST_F(ScrollViewTest, TouchDuringDecelerationStopsTheContent) {
  ScrollDriver driver(*scroll);
  driver.flick({0, -100});
  RunLoop::main().runFor(0.1);
  ASSERT_TRUE(scroll->isDecelerating());
  int finger = UITouchInjector::shared().touchDown({160, 300});
  double stoppedAt = scroll->contentOffset().y;
  RunLoop::main().runFor(0.5);
  EXPECT_FALSE(scroll->isDecelerating());
  EXPECT_EQ(scroll->contentOffset().y, stoppedAt);
  // The injector is shared, so the finger is lifted before the test ends.
  UITouchInjector::shared().touchUp(finger, {160, 300});
}

}  // namespace

namespace {

TEST_F(ScrollViewTest, DefaultModeWorkWaitsWhileTheFingerScrolls) {
  auto& loop = RunLoop::main();
  int common = 0, standard = 0;
  bool posted = false;
  auto commonTimer = NSTimer::timerWithTimeInterval(1.0, true, [&](NSTimer&) { ++common; });
  // Added by hand to the common modes, which take in tracking; the scheduled timer below runs in
  // the default mode alone and has to wait.
  loop.addTimer(commonTimer, NSRunLoopCommonModes);
  auto defaultTimer = NSTimer::scheduledTimerWithTimeInterval(1.0, true, [&](NSTimer&) { ++standard; });

  ScrollDriver driver(*scroll);
  // The extra 0.05 seconds puts the third fire, due at 3.0, safely inside the pull.
  driver.pullPastTop(60, 3.05);  // a finger on the content for three seconds
  EXPECT_EQ(loop.currentMode(), UITrackingRunLoopMode);
  loop.post([&] { posted = true; });
  EXPECT_EQ(common, 3);
  EXPECT_EQ(standard, 0);
  driver.release();
  EXPECT_TRUE(scroll->isDecelerating());  // springing back: still tracking
  EXPECT_EQ(loop.currentMode(), UITrackingRunLoopMode);
  EXPECT_FALSE(posted);
  driver.settle();
  EXPECT_FALSE(scroll->isDecelerating());
  EXPECT_EQ(loop.currentMode(), NSDefaultRunLoopMode);
  // The mode is the default again, but the posted block needs one more turn of the loop to run.
  loop.runFor(0);
  EXPECT_TRUE(posted);
  EXPECT_EQ(standard, 1);  // the missed fires come as one
  // The timers repeat and their blocks refer to this test's local counters, so they must not
  // outlive it on the main loop.
  commonTimer->invalidate();
  defaultTimer->invalidate();
}

}  // namespace
