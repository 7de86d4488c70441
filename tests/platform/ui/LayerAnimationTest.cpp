/*
 * Advances time in exact steps and compares what layers and views show part-way through an
 * animation with values worked out separately. The cases hang their layers or views under one
 * white host view in the driver's window, so the colour around the animated parts is known.
 * Presented values come from presentation(), while the layer's own properties give the model,
 * which an animation leaves alone. Snapshots draw the presented state and serve where a transition
 * mixes or moves whole contents. Steps add up, so each expected value belongs to the sum of the
 * advances since the animation began.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/CAAnimation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CATransaction.h"
#include "platform/ui/CATransition.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"
#include "tests/support/PulseRings.h"

namespace layer_animation_test {

using RGBA = UIImage::RGBA;

// Compares channel by channel, alpha included, so that rounding in blending doesn't fail a case. A
// difference equal to the tolerance still passes.
bool close(RGBA a, RGBA b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

double scaleOf(const CALayer& layer) { return std::hypot(layer.presentation().transform.a, layer.presentation().transform.b); }

std::shared_ptr<UIView> colouredView(CGRect frame, UIColor color) {
  auto v = std::make_shared<UIView>(frame);
  v->setBackgroundColor(color);
  return v;
}

// The rings of the hold-to-record button: one group under "pulsing" per ring.
std::shared_ptr<CAAnimationGroup> pulse(double begin) {
  auto group = pulse_rings::pulse(begin);
  // Linear timing makes the fraction of the cycle equal to the fraction of time, and the expected
  // values for the rings are computed on that basis.
  group->timingFunction = CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kLinear);
  return group;
}

// y of a timing curve through (x1, y1), (x2, y2) at time fraction x, by bisection.
double curveAt(double x1, double y1, double x2, double y2, double x) {
  // One coordinate of a cubic curve whose ends are fixed at 0 and 1, with a and b as its two
  // control values. The same function therefore serves for x and for y.
  auto bezier = [](double a, double b, double s) { return 3 * a * s * (1 - s) * (1 - s) + 3 * b * s * s * (1 - s) + s * s * s; };
  double lo = 0, hi = 1;
  // Halving works because x rises with s as long as x1 and x2 lie between 0 and 1. Sixty rounds
  // narrow the interval to 2^-60, finer than the comparisons need.
  for (int i = 0; i < 60; ++i) {
    double mid = (lo + hi) / 2;
    (bezier(x1, x2, mid) < x ? lo : hi) = mid;
  }
  return bezier(y1, y2, (lo + hi) / 2);
}

// The driver is declared before the host, so it is constructed first and destroyed last, and the
// window outlives the fixture's own hold on the host.
class LayerAnimation : public ::testing::Test {
 protected:
  void SetUp() override {
    host = colouredView(CGRectMake(0, 0, 320, 400), UIColor::whiteColor());
    driver.window().addSubview(host);
  }
  UIDriver driver;
  std::shared_ptr<UIView> host;
};

TEST_F(LayerAnimation, PulsingRingsRunAThirdOfACycleApart) {
  auto container = CALayer::layer();
  container->setZPosition(-1);
  host->layer().addSublayer(container);
  std::vector<std::shared_ptr<CALayer>> rings;
  // Read once, so that the three start times are offsets from the same instant.
  const double now = CACurrentMediaTime();
  for (int i = 0; i < 3; ++i) {
    auto ring = CALayer::layer();
    ring->setFrame(CGRectMake(10, 50, 300, 300));
    ring->setBackgroundColor(UIColor::colorWithRed(92 / 255.0, 181 / 255.0, 217 / 255.0, 1));
    ring->setCornerRadius(150);
    container->addSublayer(ring);
    // With a cycle of 2 s the rings start at 0, 2/3 and 4/3 s, a third of a cycle apart.
    ring->addAnimation(pulse(now + 2.0 * i / 3), "pulsing");
    rings.push_back(ring);
  }
  driver.advance(0.5);
  // After 0.5 s ring 0 is a quarter through its cycle, and the scale runs from 0.2 to 1: 0.2 + 0.8
  // * 0.25 = 0.4.
  EXPECT_NEAR(scaleOf(*rings[0]), 0.4, 1e-6);
  EXPECT_NEAR(rings[0]->presentation().opacity, 0.5, 1e-6);
  // Not yet begun (due at 2/3 and 4/3 s): held at the start by the backward fill.
  for (int i : {1, 2}) {
    EXPECT_NEAR(scaleOf(*rings[i]), 0.2, 1e-6);
    EXPECT_NEAR(rings[i]->presentation().opacity, 1, 1e-6);
  }
  EXPECT_EQ(rings[0]->animationKeys(), std::vector<std::string>{"pulsing"});
  EXPECT_DOUBLE_EQ(rings[0]->opacity(), 1);  // the model stays

  // Forever: at 2.5 s ring 0 is a quarter into its second cycle, ring 1 near its end.
  driver.advance(2.0);
  EXPECT_NEAR(scaleOf(*rings[0]), 0.4, 1e-6);
  const double local = (2.5 - 2.0 / 3) / 2;  // ring 1's fraction of its cycle
  EXPECT_NEAR(scaleOf(*rings[1]), 0.2 + 0.8 * local, 1e-6);
  // In the second half of the cycle the opacity falls evenly from 0.3 to 0. Ring 1 is at 1.8333 /
  // 2 = 0.9167, which leaves 0.3 * (1 - 0.8333) = 0.05.
  EXPECT_NEAR(rings[1]->presentation().opacity, 0.3 * (1 - (local - 0.5) / 0.5), 1e-6);
  EXPECT_TRUE(CALayer::anyAnimationRunning());

  // Drawn as presented: ring 0 half faded over the centre, nothing beyond the rings.
  auto image = UIViewSnapshot(*host, 1);
  RGBA centre = image->pixelAt(160, 200);
  // The red channel must lie between the ring's own 92 and the host's 255, which shows that the
  // ring is drawn but only partly opaque.
  EXPECT_LT(centre.r, 250);
  EXPECT_GT(centre.r, 92);
  EXPECT_TRUE(close(image->pixelAt(160, 30), {255, 255, 255, 255}));
}

TEST_F(LayerAnimation, GroupMembersRunInTheGroupsTimeAndStopWithIt) {
  auto layer = CALayer::layer();
  host->layer().addSublayer(layer);
  auto late = CABasicAnimation::animationWithKeyPath("opacity");
  late->fromValue = 1.0;
  late->toValue = 0.0;
  late->beginTime = 1;  // seconds into the group
  late->duration = 2;   // longer than the group: cut at its end
  auto group = CAAnimationGroup::animation();
  group->animations = {late};
  group->duration = 2;
  // Fill mode and the flag below work together: the fill holds the last value past the end, and
  // the group has to stay on the layer to supply it.
  group->fillMode = CAAnimation::kCAFillModeForwards;
  group->removedOnCompletion = false;
  bool stopped = false;
  group->didStop = [&](bool finished) { stopped = finished; };
  layer->addAnimation(group, "g");
  driver.advance(0.5);
  EXPECT_DOUBLE_EQ(layer->presentation().opacity, 1);  // the member has not begun
  driver.advance(1.0);
  // At 1.5 s the member has run 0.5 s of its 2 s, so a quarter of the way from 1 to 0 gives 0.75.
  EXPECT_NEAR(layer->presentation().opacity, 0.75, 1e-6);
  driver.advance(1.0);
  EXPECT_TRUE(stopped);
  // The group ended at 2 s, when the member was 1 s in and half way. The extra half second must
  // not carry it further.
  EXPECT_NEAR(layer->presentation().opacity, 0.5, 1e-6);  // held where the group ended
  EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{"g"});
}

TEST_F(LayerAnimation, TransferDotsFollowTheirCurveOneAfterAnother) {
  const int n = 4;
  std::vector<std::shared_ptr<CALayer>> dots;
  const double now = CACurrentMediaTime();
  for (int i = 0; i < n; ++i) {
    auto dot = CALayer::layer();
    dot->setFrame(CGRectMake(20 + 30 * i, 20, 10, 10));
    host->layer().addSublayer(dot);
    auto grow = CABasicAnimation::animationWithKeyPath("transform.scale");
    grow->fromValue = 3.0;
    grow->toValue = 1.0;
    grow->duration = 1;
    // With four dots 4.0 / n is 1, so the first control point is (1, 1). The same numbers go to
    // curveAt below.
    grow->timingFunction = CAMediaTimingFunction::functionWithControlPoints(4.0 / n, 1, 0.5, 1);
    // The dots start at 0, 0.25, 0.5 and 0.75 s. No backward fill is set, so until then a dot
    // shows its model scale of 1 and not the 3 it grows from.
    grow->beginTime = now + double(i) / n;
    grow->repeatCount = INFINITY;
    dot->addAnimation(grow, "scale");
    dots.push_back(dot);
  }
  double elapsed = 0;
  // At 0.1 only the first dot has begun, at 0.95 all four have, and the last two times fall into
  // repeats.
  for (double t : {0.1, 0.3, 0.62, 0.95, 1.4, 2.77}) {
    driver.advance(t - elapsed);
    elapsed = t;
    for (int i = 0; i < n; ++i) {
      const double begin = double(i) / n;
      double expected = 1;  // not begun: the model
      // The remainder folds later cycles onto the first: dot 1 at 1.4 s has run 1.15 s, which is
      // 0.15 into its second cycle.
      if (t >= begin) expected = 3 - 2 * curveAt(4.0 / n, 1, 0.5, 1, std::fmod(t - begin, 1.0));
      EXPECT_NEAR(scaleOf(*dots[i]), expected, 1e-4) << "dot " << i << " at " << t;
    }
  }
  dots[0]->removeAllAnimations();
  EXPECT_DOUBLE_EQ(scaleOf(*dots[0]), 1);
}

TEST_F(LayerAnimation, TheOlderBlocksDidStopGetsTheNameAndWhetherItFinished) {
  auto field = colouredView(CGRectMake(0, 0, 10, 10), UIColor::redColor());
  host->addSubview(field);
  std::vector<std::pair<std::string, bool>> stops;
  UIView::beginAnimations("SearchRecordViewDisplay");
  UIView::setAnimationDuration(0.3);
  UIView::setAnimationDidStopBlock([&](const std::string& name, bool finished) { stops.emplace_back(name, finished); });
  field->setAlpha(0);
  UIView::commitAnimations();
  // Just past the 0.3 s duration, so the block has ended by itself and reports true.
  driver.advance(0.31);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0], (std::pair<std::string, bool>{"SearchRecordViewDisplay", true}));

  UIView::beginAnimations("_searchbarDown");
  UIView::setAnimationDuration(0.3);
  UIView::setAnimationDidStopBlock([&](const std::string& name, bool finished) { stops.emplace_back(name, finished); });
  field->setAlpha(1);
  UIView::commitAnimations();
  driver.advance(0.1);
  // Taken off after 0.1 of its 0.3 s, the animation counts as unfinished. The callback is checked
  // after one more short step, and the list then holds both stops.
  field->layer().removeAllAnimations();
  driver.advance(0.01);
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[1], (std::pair<std::string, bool>{"_searchbarDown", false}));
}

TEST_F(LayerAnimation, ACrossDissolveShowsBothViewsHalfWay) {
  auto panel = colouredView(CGRectMake(0, 0, 100, 100), UIColor::redColor());
  auto status = colouredView(CGRectMake(0, 0, 100, 100), UIColor::blueColor());
  status->setHidden(true);
  host->addSubview(status);
  host->addSubview(panel);
  driver.advance(0.01);
  std::vector<bool> done;
  UIView::transitionFromView(*panel, status, 0.2,
                             UIViewAnimationOptionTransitionCrossDissolve | UIViewAnimationOptionShowHideTransitionViews,
                             [&](bool finished) { done.push_back(finished); });
  EXPECT_TRUE(panel->isHidden());  // the model at once; both stay in place
  EXPECT_FALSE(status->isHidden());
  EXPECT_EQ(panel->superview(), host.get());
  // The hidden flags have already changed, yet no time has passed, so the picture is still the old
  // red view.
  EXPECT_TRUE(close(UIViewSnapshot(*host, 1)->pixelAt(50, 50), {255, 0, 0, 255}));
  driver.advance(0.1);
  // Half of 255 is 127.5 in both red and blue, hence 128 with a small tolerance.
  EXPECT_TRUE(close(UIViewSnapshot(*host, 1)->pixelAt(50, 50), {128, 0, 128, 255}, 2));
  EXPECT_TRUE(close(UIViewSnapshot(*host, 1)->pixelAt(150, 50), {255, 255, 255, 255}));  // what did not change
  EXPECT_TRUE(done.empty());
  driver.advance(0.11);
  // Comparing the whole list also shows that the completion ran exactly once.
  EXPECT_EQ(done, std::vector<bool>{true});
  EXPECT_TRUE(close(UIViewSnapshot(*host, 1)->pixelAt(50, 50), {0, 0, 255, 255}));

  // Without show-and-hide the new view takes the old one's place in the superview.
  auto other = colouredView(CGRectMake(0, 0, 100, 100), UIColor::greenColor());
  UIView::transitionFromView(*status, other, 0.2,
                             UIViewAnimationOptionTransitionFlipFromLeft | UIViewAnimationOptionCurveLinear, nullptr);
  // The hierarchy changes as soon as the call returns, before the flip has moved at all.
  EXPECT_EQ(status->superview(), nullptr);
  EXPECT_EQ(other->superview(), host.get());
  // A quarter in, the superview's old content is turned edge-on by cos 45°, about its
  // middle (x 160): x 50 shows what was at x 4, x 5 shows nothing.
  driver.advance(0.05);
  auto image = UIViewSnapshot(*host, 1);
  EXPECT_TRUE(close(image->pixelAt(50, 50), {0, 0, 255, 255}));
  // The turned content is 320 * 0.707 = 226 points wide and reaches from about x 47 to 273.
  // Outside it not even the host's white is drawn, so alpha is 0.
  EXPECT_EQ(image->pixelAt(5, 50).a, 0);
  driver.advance(0.1);  // three quarters: the new content turning in
  image = UIViewSnapshot(*host, 1);
  // At 135° the cosine has the same size as at 45°, so x 50 again falls near the content's left
  // edge, now that of the green view.
  EXPECT_TRUE(close(image->pixelAt(50, 50), {0, 255, 0, 255}));
  EXPECT_EQ(image->pixelAt(5, 50).a, 0);
  driver.advance(0.06);
  EXPECT_TRUE(close(UIViewSnapshot(*host, 1)->pixelAt(5, 50), {0, 255, 0, 255}));
}

TEST_F(LayerAnimation, TransitionsOfALayersSublayers) {
  auto box = CALayer::layer();
  box->setFrame(CGRectMake(0, 0, 100, 50));
  // Contents slide in and out past the edges during a transition, and the mask keeps them inside
  // the box.
  box->setMasksToBounds(true);
  auto old = CALayer::layer();
  old->setFrame(box->bounds());
  old->setBackgroundColor(UIColor::redColor());
  box->addSublayer(old);
  host->layer().addSublayer(box);
  driver.advance(0.01);

  auto push = CATransition::animation();
  push->type = kCATransitionPush;
  push->subtype = kCATransitionFromRight;
  push->duration = 1;
  box->addAnimation(push, kCATransition);
  CATransaction::begin();
  // Without this the colour change could start a fade of its own, and the halves would not be pure
  // red and blue.
  CATransaction::setDisableActions(true);
  old->setBackgroundColor(UIColor::blueColor());
  CATransaction::commit();
  driver.advance(0.5);
  auto image = UIViewSnapshot(*host, 1);
  // Half way through the push the seam is at x 50 of 100, so 25 and 75 probe the middle of each
  // half.
  EXPECT_TRUE(close(image->pixelAt(25, 25), {255, 0, 0, 255}));  // the old half pushed to the left
  EXPECT_TRUE(close(image->pixelAt(75, 25), {0, 0, 255, 255}));   // the new one coming from the right
  driver.advance(0.6);
  EXPECT_TRUE(close(UIViewSnapshot(*host, 1)->pixelAt(25, 25), {0, 0, 255, 255}));
  EXPECT_TRUE(box->animationKeys().empty());

  auto reveal = CATransition::animation();
  reveal->type = kCATransitionReveal;
  reveal->subtype = kCATransitionFromBottom;
  reveal->duration = 1;
  box->addAnimation(reveal, kCATransition);
  old->removeFromSuperlayer();
  driver.advance(0.5);
  image = UIViewSnapshot(*host, 1);
  // Half way the old content has moved up 25 of its 50 points: it still covers y 5 but not y 40,
  // where the host's white shows through the box, which has no colour of its own.
  EXPECT_TRUE(close(image->pixelAt(50, 5), {0, 0, 255, 255}));        // the old content moving up
  EXPECT_TRUE(close(image->pixelAt(50, 40), {255, 255, 255, 255}));   // uncovering the empty box
}

}  // namespace layer_animation_test
