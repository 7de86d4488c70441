/*
 * Checks view and layer animations by moving time forward in steps and reading what would be on
 * screen. A change in an animation block reaches the model at once, while the layer's presentation
 * moves from the old value to the new one; most cases compare the two at chosen moments.
 * Completions run from the driven time, not inside the call that starts them. Running animations
 * are counted across all layers, so one left over from a case can disturb the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CATransaction.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

// The view sits in the driver's window with its centre at (50, 50), the starting point for the
// positions in the cases.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    driver.window().addSubview(view);
  }
  UIDriver driver;
  std::shared_ptr<UIView> view;
};

TEST_F(AnimationTest, ModelIsFinalAtOnceAndCompletionRunsAtTheEnd) {
  // A list and not a flag, so that a completion called twice would also fail the comparison.
  std::vector<bool> done;
  UIView::animateWithDuration(1.0, 0, UIViewAnimationOptionCurveLinear, [&] {
    view->setAlpha(0);
    view->setCenter({150, 50});
  }, [&](bool finished) { done.push_back(finished); });
  EXPECT_EQ(view->alpha(), 0);
  EXPECT_EQ(view->center(), CGPointMake(150, 50));
  EXPECT_DOUBLE_EQ(view->layer().presentation().opacity, 1);

  // Half way on a linear curve: opacity 1 to 0 gives 0.5, and x from 50 to 150 gives 100.
  driver.advance(0.5);
  auto mid = view->layer().presentation();
  EXPECT_NEAR(mid.opacity, 0.5, 1e-4);
  EXPECT_NEAR(mid.position.x, 100, 1e-4);
  EXPECT_TRUE(done.empty());
  // Stops at 0.99 of 1.0, just short of the end; the next step reaches 1.01 and the completion
  // runs.
  driver.advance(0.49);
  EXPECT_TRUE(done.empty());
  driver.advance(0.02);
  EXPECT_EQ(done, std::vector<bool>{true});
  EXPECT_DOUBLE_EQ(view->layer().presentation().opacity, 0);
  EXPECT_TRUE(view->layer().animationKeys().empty());
}

TEST_F(AnimationTest, DelayCurvesAndNothingToAnimate) {
  UIView::animateWithDuration(1.0, 0.5, UIViewAnimationOptionCurveEaseIn, [&] { view->setAlpha(0); }, nullptr);
  driver.advance(0.25);
  EXPECT_DOUBLE_EQ(view->layer().presentation().opacity, 1);  // still waiting for the delay
  // Now 1.0 after the start, less the delay of 0.5, so half the duration has run. A linear curve
  // would show exactly 0.5; ease-in has covered less than half and shows more.
  driver.advance(0.75);
  EXPECT_GT(view->layer().presentation().opacity, 0.5);  // ease-in: slow at first

  bool called = false;
  // The block changes nothing, so there is nothing to wait for: the completion comes on the next
  // step of time and not after 0.3.
  UIView::animateWithDuration(0.3, [] {}, [&](bool finished) { called = finished; });
  EXPECT_FALSE(called);  // completions never run inside the call
  driver.advance(0.001);
  EXPECT_TRUE(called);
}

TEST_F(AnimationTest, ANewAnimationReplacesTheOldOne) {
  std::vector<std::string> log;
  UIView::animateWithDuration(1.0, 0, UIViewAnimationOptionCurveLinear, [&] { view->setAlpha(0); },
                              [&](bool f) { log.push_back(f ? "first done" : "first cut"); });
  driver.advance(0.5);
  // Starts from the 0.5 on screen. The model already says 0, and starting there would make the
  // view jump. From 0.5 to 1, half way is 0.75.
  UIView::animateWithDuration(1.0, 0, UIViewAnimationOptionBeginFromCurrentState | UIViewAnimationOptionCurveLinear,
                              [&] { view->setAlpha(1); },
                              [&](bool f) { log.push_back(f ? "second done" : "second cut"); });
  EXPECT_NEAR(view->layer().presentation().opacity, 0.5, 1e-4);  // from where it was
  driver.advance(0.5);
  EXPECT_NEAR(view->layer().presentation().opacity, 0.75, 1e-4);
  driver.advance(0.6);
  // The replaced animation still gets its completion, with false, and before the one that replaced
  // it. Code that must run after an animation should look at the flag.
  EXPECT_EQ(log, (std::vector<std::string>{"first cut", "second done"}));
}

TEST_F(AnimationTest, DisabledActionsAndAnimationsChangeAtOnce) {
  bool finished = false;
  UIView::animateWithDuration(1.0, [&] {
    // Two ways to leave the surrounding animation. The disabled actions end with the commit, so
    // the centre below needs its own call.
    CATransaction::begin();
    CATransaction::setDisableActions(true);
    view->setAlpha(0.2);
    CATransaction::commit();
    UIView::performWithoutAnimation([&] { view->setCenter({10, 10}); });
  }, [&](bool f) { finished = f; });
  EXPECT_DOUBLE_EQ(view->layer().presentation().opacity, 0.2);
  EXPECT_EQ(view->layer().presentation().position, CGPointMake(10, 10));
  // No change was animated, so the completion does not wait for the duration of 1.0.
  driver.advance(0.01);
  EXPECT_TRUE(finished);
}

TEST_F(AnimationTest, SpringsSettleOnTheirTarget) {
  bool finished = false;
  // The numbers are duration, delay, damping ratio, starting velocity and options. The centre
  // moves from x = 50 to 250.
  UIView::animateWithDuration(1.0, 0, 0.5, 0, 0, [&] { view->setCenter({250, 50}); }, [&](bool f) { finished = f; });
  bool overshot = false;
  // Twenty steps of 0.05 make the whole duration. Sampling on the way is needed, since the
  // overshoot is over by the end; the margin of 0.5 keeps rounding from counting as one.
  for (int i = 0; i < 20; ++i) {
    driver.advance(0.05);
    overshot = overshot || view->layer().presentation().position.x > 250.5;
  }
  EXPECT_TRUE(overshot);  // a damping ratio of 0.5 swings past the target
  // A little more time, so that rounding in the sum of the steps cannot leave the end just out of
  // reach.
  driver.advance(0.01);
  EXPECT_TRUE(finished);
  EXPECT_EQ(view->layer().presentation().position, CGPointMake(250, 50));
}

TEST_F(AnimationTest, KeyframesAndLayerAnimations) {
  // Start and length are fractions of the duration. In the first half x goes from 50 to 100, in
  // the second y from 50 to 150. At 0.25 x is 75 and y has not moved; at 0.75 y is 100.
  UIView::animateKeyframesWithDuration(1.0, 0, 0, [&] {
    UIView::addKeyframeWithRelativeStartTime(0, 0.5, [&] { view->setCenter({100, 50}); });
    UIView::addKeyframeWithRelativeStartTime(0.5, 0.5, [&] { view->setCenter({100, 150}); });
  }, nullptr);
  EXPECT_EQ(view->center(), CGPointMake(100, 150));
  driver.advance(0.25);
  EXPECT_NEAR(view->layer().presentation().position.x, 75, 1e-4);
  EXPECT_NEAR(view->layer().presentation().position.y, 50, 1e-4);
  driver.advance(0.5);
  EXPECT_NEAR(view->layer().presentation().position.y, 100, 1e-4);

  auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
  spin->fromValue = 0.0;
  spin->toValue = 2 * M_PI;
  spin->duration = 1;
  // Repeats without end, so it has to be removed by its key.
  spin->repeatCount = INFINITY;
  view->layer().addAnimation(spin, "spin");
  // Ten whole turns and a quarter, so the angle is π / 2. For a rotation, atan2 of b and a gives
  // the angle back.
  driver.advance(10.25);
  CGAffineTransform t = view->layer().presentation().transform;
  EXPECT_NEAR(std::atan2(t.b, t.a), M_PI / 2, 1e-6);
  EXPECT_TRUE(CALayer::anyAnimationRunning());
  view->layer().removeAnimationForKey("spin");

  auto shake = CAKeyframeAnimation::animationWithKeyPath("position.x");
  // Four values make three equal stretches of 0.1, so after 0.1 the second value, 10, is reached.
  // The values are positions, not offsets from the view's x of 100.
  shake->values = {0.0, 10.0, -10.0, 0.0};
  shake->duration = 0.3;
  view->layer().addAnimation(shake, "shake");
  driver.advance(0.1);
  EXPECT_NEAR(view->layer().presentation().position.x, 10, 1e-3);
}

TEST_F(AnimationTest, BlocksTouchesUnlessAllowed) {
  UIView::animateWithDuration(1.0, [&] { view->setAlpha(0.5); });
  // The point lies inside the view, but while the view animates the touch falls through to the
  // window behind. Once the animation is over the view is hit again.
  EXPECT_EQ(driver.window().hitTest({50, 50}, nullptr), &driver.window());
  driver.advance(1.1);
  EXPECT_EQ(driver.window().hitTest({50, 50}, nullptr), view.get());
  UIView::animateWithDuration(1.0, 0, UIViewAnimationOptionAllowUserInteraction, [&] { view->setAlpha(1); }, nullptr);
  EXPECT_EQ(driver.window().hitTest({50, 50}, nullptr), view.get());
  driver.advance(1.1);  // its end: no animation of this case runs on into the next
}

TEST_F(AnimationTest, OlderBeginCommitForm) {
  bool stopped = false;
  // No block bounds this form: the settings come after begin and before the change they are for,
  // and commitAnimations must close it.
  UIView::beginAnimations("fade");
  UIView::setAnimationDuration(0.4);
  UIView::setAnimationCurve(UIViewAnimationCurveLinear);
  UIView::setAnimationDidStopBlock([&](bool f) { stopped = f; });
  view->setAlpha(0);
  UIView::commitAnimations();
  driver.advance(0.2);
  EXPECT_NEAR(view->layer().presentation().opacity, 0.5, 1e-4);
  driver.advance(0.21);
  EXPECT_TRUE(stopped);
}

// What a wait for the screen to settle asks: an animation of a layer in a shown
// window, until its end. A layer in no window or a hidden one does not count, and an animation whose time is
// past does not either, also when the timer that ends it was dropped (a run loop reset
// between two runs drops them all).
TEST_F(AnimationTest, AnAnimationRunsOnlyInAWindowAndUntilItsTimeIsPast) {
  // The question covers all layers, so an animation left by another case would spoil the answers
  // below.
  ASSERT_FALSE(CALayer::anyAnimationRunning());
  UIView::animateWithDuration(1.0, [&] { view->setAlpha(0.5); });
  EXPECT_TRUE(CALayer::anyAnimationRunning());
  // Drops the timer that would end the animation. At 1.1 its key is therefore still on the layer,
  // and the answer has to come from the time alone.
  RunLoop::main().reset();
  driver.advance(0.5);
  EXPECT_TRUE(CALayer::anyAnimationRunning()) << "half way";
  driver.advance(0.6);
  EXPECT_FALSE(view->layer().animationKeys().empty()) << "its end was never handled";
  EXPECT_FALSE(CALayer::anyAnimationRunning());

  auto loose = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
  auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
  spin->toValue = 2 * M_PI;
  spin->duration = 1;
  spin->repeatCount = INFINITY;
  loose->layer().addAnimation(spin, "spin");
  EXPECT_FALSE(CALayer::anyAnimationRunning()) << "in no window";
  // The same animation, untouched, counts as soon as its layer is in a shown window.
  view->addSubview(loose);
  EXPECT_TRUE(CALayer::anyAnimationRunning()) << "in the window, and it never ends";
  driver.window().setHidden(true);
  EXPECT_FALSE(CALayer::anyAnimationRunning()) << "in a hidden window";
  // Shown again first, so that the last check depends on the removal and not on the hidden window.
  driver.window().setHidden(false);
  loose->removeFromSuperview();
  EXPECT_FALSE(CALayer::anyAnimationRunning());
}
