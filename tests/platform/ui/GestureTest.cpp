/*
 * Drives the gesture recognizers with simulated touches and checks the states they report, the
 * touches that still reach the view, and who wins when several want the same touch. The fixture
 * puts one recording view in the driver's window, and the tests attach recognizers to it whose
 * handlers write into local variables. Time moves only by the driver's steps, so taps, presses and
 * velocities depend on the order of touches and advances in each test.
 */
#include <gtest/gtest.h>

#include "platform/ui/UIButton.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIPinchGestureRecognizer.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

// Keeps the touch callbacks in order of arrival, so a test can tell a touch that ended from one
// taken away by a recognizer.
class TouchLog : public UIView {
 public:
  using UIView::UIView;
  std::vector<std::string> events;
  void touchesBegan(const UITouchSet&, UIEvent*) override { events.push_back("began"); }
  void touchesMoved(const UITouchSet&, UIEvent*) override { events.push_back("moved"); }
  void touchesEnded(const UITouchSet&, UIEvent*) override { events.push_back("ended"); }
  void touchesCancelled(const UITouchSet&, UIEvent*) override { events.push_back("cancelled"); }
};

class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = std::make_shared<TouchLog>(CGRectMake(0, 0, 200, 200));
    driver.window().addSubview(view);
  }
  template <class R>
  std::shared_ptr<R> add(std::vector<UIGestureRecognizerState>& states) {
    // The handler keeps a reference to the caller's vector, so that vector must live for as long
    // as the recognizer can fire. It notes the state at the time of the call, as the recognizer
    // goes back to possible afterwards.
    auto r = std::make_shared<R>([&states](UIGestureRecognizer& g) { states.push_back(g.state()); });
    view->addGestureRecognizer(r);
    return r;
  }
  UIDriver driver;
  std::shared_ptr<TouchLog> view;
};

using States = std::vector<UIGestureRecognizerState>;

}  // namespace

TEST_F(GestureTest, SingleTapWaitsForTheDoubleTapToFail) {
  States single, twice;
  auto one = add<UITapGestureRecognizer>(single);
  auto two = add<UITapGestureRecognizer>(twice);
  two->setNumberOfTapsRequired(2);
  // Without this link the single tap would be recognized as soon as the finger lifts, also for the
  // first half of a double tap.
  one->requireGestureRecognizerToFail(two);

  driver.tap({50, 50});
  EXPECT_TRUE(single.empty());  // held back while a second tap may come
  // Stops 0.05 seconds short of the limit; the next step of 0.1 ends 0.05 seconds past it, when
  // the double tap has failed and the single one is let through.
  driver.advance(UITapGestureRecognizer::kMaximumTapInterval - 0.05);
  EXPECT_TRUE(single.empty());
  driver.advance(0.1);
  EXPECT_EQ(single, States{UIGestureRecognizerStateRecognized});
  EXPECT_TRUE(twice.empty());

  single.clear();
  driver.doubleTap({50, 50});
  // Gives a held-back single tap time to fire late, which it must not do after a double tap.
  driver.advance(1);
  EXPECT_EQ(twice, States{UIGestureRecognizerStateRecognized});
  EXPECT_TRUE(single.empty());
}

TEST_F(GestureTest, TapFailsWhenTheFingerWanders) {
  States taps;
  add<UITapGestureRecognizer>(taps);
  // Forty points of travel is too far for a tap. The tap that follows shows that the failure does
  // not outlast its touch.
  driver.drag({50, 50}, {90, 50});
  driver.advance(1);
  EXPECT_TRUE(taps.empty());
  driver.tap({50, 50});
  EXPECT_EQ(taps, States{UIGestureRecognizerStateRecognized});
}

TEST_F(GestureTest, LongPressBeginsAfterItsMinimumDuration) {
  States states;
  auto press = add<UILongPressGestureRecognizer>(states);
  press->setMinimumPressDuration(0.8);
  auto& in = UITouchInjector::shared();
  int id = in.touchDown({50, 50});
  driver.advance(0.79);
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(press->state(), UIGestureRecognizerStatePossible);
  // Brings the press to 0.81 seconds, just over the 0.8 it needs.
  driver.advance(0.02);
  EXPECT_EQ(states, States{UIGestureRecognizerStateBegan});
  // Once the press has begun, movement counts as a change and no longer makes it fail.
  in.touchMove(id, {60, 50});
  in.touchUp(id, {60, 50});
  EXPECT_EQ(states, (States{UIGestureRecognizerStateBegan, UIGestureRecognizerStateChanged,
                            UIGestureRecognizerStateEnded}));
  EXPECT_EQ(press->state(), UIGestureRecognizerStatePossible);  // reset for the next touch

  states.clear();
  driver.longPress({50, 50}, 0.5);  // lifted too early
  EXPECT_TRUE(states.empty());
  id = in.touchDown({50, 50});
  in.touchMove(id, {50, 80});  // moved too far before the time is up
  driver.advance(1);
  in.touchUp(id, {50, 80});
  EXPECT_TRUE(states.empty());
}

TEST_F(GestureTest, PanReportsTranslationAndVelocity) {
  States states;
  CGPoint translation, velocity;
  auto pan = std::make_shared<UIPanGestureRecognizer>([&](UIGestureRecognizer& g) {
    states.push_back(g.state());
    auto& p = static_cast<UIPanGestureRecognizer&>(g);
    translation = p.translationInView(view.get());
    velocity = p.velocityInView(view.get());
  });
  view->addGestureRecognizer(pan);
  driver.drag({20, 20}, {120, 20}, 0.5, 10);
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states.front(), UIGestureRecognizerStateBegan);
  EXPECT_EQ(states.back(), UIGestureRecognizerStateEnded);
  // Translation is counted from where the finger came down, 120 - 20, so the stretch covered
  // before the pan began is not lost.
  EXPECT_DOUBLE_EQ(translation.x, 100);
  EXPECT_DOUBLE_EQ(translation.y, 0);
  EXPECT_NEAR(velocity.x, 200, 1);  // 100 points in half a second
  // The view saw the touch begin, then lost it to the pan.
  EXPECT_EQ(view->events.front(), "began");
  EXPECT_EQ(view->events.back(), "cancelled");
}

// Velocity is distance over the clock's time: how many moves report it, and how
// they are spaced, does not change it; fingers that rest before they lift end at rest.
TEST_F(GestureTest, PanVelocityFollowsTheClockNotTheMoves) {
  struct Move {
    double after;  // seconds since the previous move
    CGFloat dx;
  };
  struct Case {
    const char* name;
    std::vector<Move> moves;
    double restBeforeLift;
    double velocityAtEnd;
  };
  // The expected speeds follow from the last tenth of a second or, after a longer gap, from the
  // last move. Five moves of 2 points after one of 10 make 20 points in 0.1 seconds, or 200. Moves
  // of 20 points every 0.05 seconds run at 400, and resting 0.05 seconds before the lift halves
  // that to 200.
  const std::vector<Case> cases = {
      {"steady", {{0.05, 10}, {0.05, 10}, {0.05, 10}, {0.05, 10}}, 0, 200},
      {"many moves in little time", {{0.05, 10}, {0.01, 2}, {0.01, 2}, {0.01, 2}, {0.01, 2}, {0.01, 2}}, 0, 200},
      {"one move after a long wait", {{0.05, 20}, {0.5, 20}}, 0, 40},  // 20 points in half a second
      {"rests before the lift", {{0.05, 20}, {0.05, 20}, {0.05, 20}}, 0.5, 0},
      {"rests half the window", {{0.05, 20}, {0.05, 20}, {0.05, 20}}, 0.05, 200},
  };
  auto& in = UITouchInjector::shared();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGPoint ended{};
    // One case expects a velocity of zero, which the initial value would also satisfy, so the test
    // needs proof that the end was reported.
    bool endedSeen = false;
    auto pan = std::make_shared<UIPanGestureRecognizer>([&](UIGestureRecognizer& g) {
      if (g.state() != UIGestureRecognizerStateEnded) return;
      endedSeen = true;
      ended = static_cast<UIPanGestureRecognizer&>(g).velocityInView(view.get());
    });
    view->addGestureRecognizer(pan);
    CGFloat x = 20;
    int id = in.touchDown({x, 20});
    for (const Move& m : c.moves) {
      driver.advance(m.after);
      x += m.dx;
      in.touchMove(id, {x, 20});
    }
    driver.advance(c.restBeforeLift);
    // No move arrives during the rest, so the velocity has to be worked out from the clock when it
    // is asked for.
    if (c.restBeforeLift > 0.1) {
      EXPECT_NEAR(pan->velocityInView(view.get()).x, 0, 0.01);  // at rest while still down
    }
    in.touchUp(id, {x, 20});
    ASSERT_TRUE(endedSeen);
    EXPECT_NEAR(ended.x, c.velocityAtEnd, 0.01);
    EXPECT_NEAR(ended.y, 0, 0.01);
    // The handler refers to locals of this pass, and a pan left on the view would compete with the
    // next case's for the touch.
    view->removeGestureRecognizer(pan.get());
  }
}

TEST_F(GestureTest, SwipeRecognizesOnlyItsDirections) {
  States states;
  auto swipe = add<UISwipeGestureRecognizer>(states);
  // Directions are bits, so one recognizer can accept several.
  swipe->setDirection(UISwipeGestureRecognizerDirectionLeft | UISwipeGestureRecognizerDirectionUp);
  driver.drag({150, 100}, {50, 100}, 0.2);
  EXPECT_EQ(states, States{UIGestureRecognizerStateRecognized});
  // Neither drag may add to the one recognition: the first goes in a direction outside the mask,
  // the second covers the same 100 points as the accepted swipe but takes ten times as long.
  driver.drag({50, 100}, {150, 100}, 0.2);  // right
  driver.drag({150, 100}, {50, 100}, 2.0);  // too slow
  EXPECT_EQ(states.size(), 1u);
}

TEST_F(GestureTest, PinchScale) {
  States states;
  CGFloat scale = 0;
  auto pinch = std::make_shared<UIPinchGestureRecognizer>([&](UIGestureRecognizer& g) {
    states.push_back(g.state());
    scale = static_cast<UIPinchGestureRecognizer&>(g).scale();
  });
  view->addGestureRecognizer(pinch);
  driver.pinch({100, 100}, 40, 120);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), UIGestureRecognizerStateBegan);
  EXPECT_EQ(states.back(), UIGestureRecognizerStateEnded);
  // The scale is the ratio of the finger distances, 120 / 40.
  EXPECT_NEAR(scale, 3, 1e-9);
}

namespace {
// Answers the delegate's questions from flags that a test can flip between touches. The defaults
// let a recognizer work alone but not beside another.
struct Gate : UIGestureRecognizerDelegate {
  bool receive = true, begin = true, together = false;
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch&) override { return receive; }
  bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override { return begin; }
  bool shouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer&, UIGestureRecognizer&) override {
    return together;
  }
};
}  // namespace

TEST_F(GestureTest, DelegateGates) {
  States taps, presses;
  auto tap = add<UITapGestureRecognizer>(taps);
  auto gate = std::make_shared<Gate>();
  tap->setDelegate(gate);
  // The two refusals act at different stages: here the recognizer is not given the touch, while
  // with begin off it gets the touch but may not act on it.
  gate->receive = false;
  driver.tap({10, 10});
  gate->receive = true;
  gate->begin = false;
  driver.tap({10, 10});
  EXPECT_TRUE(taps.empty());
  gate->begin = true;
  driver.advance(1);
  driver.tap({10, 10});
  EXPECT_EQ(taps.size(), 1u);

  // Two recognizers of one touch: the first to begin excludes the other unless allowed.
  States pans, pans2;
  auto p1 = add<UIPanGestureRecognizer>(pans);
  auto p2 = add<UIPanGestureRecognizer>(pans2);
  driver.drag({20, 20}, {120, 20});
  EXPECT_FALSE(pans.empty());
  EXPECT_TRUE(pans2.empty());
  pans.clear();
  p1->setDelegate(gate);
  // Only the first pan has the delegate, so permission from one side is enough for both to run.
  gate->together = true;
  driver.drag({20, 20}, {120, 20});
  EXPECT_FALSE(pans.empty());
  EXPECT_FALSE(pans2.empty());
}

TEST_F(GestureTest, CancelsAndDelaysTouchesInTheView) {
  States taps;
  auto tap = add<UITapGestureRecognizer>(taps);
  driver.tap({10, 10});
  // The recognized tap takes the touch, so the view hears a cancel in place of the end.
  EXPECT_EQ(view->events, (std::vector<std::string>{"began", "cancelled"}));

  view->events.clear();
  tap->setCancelsTouchesInView(false);
  driver.advance(1);
  driver.tap({10, 10});
  EXPECT_EQ(view->events, (std::vector<std::string>{"began", "ended"}));

  // Delayed: the view hears nothing of a touch the recognizer takes, and everything,
  // late, of one it lets go.
  view->events.clear();
  tap->setCancelsTouchesInView(true);
  tap->setDelaysTouchesBegan(true);
  driver.advance(1);
  driver.tap({10, 10});
  EXPECT_TRUE(view->events.empty());
  driver.advance(1);
  // The drag is too long for a tap, so the held touch is released to the view; its two steps give
  // the two moves.
  driver.drag({10, 10}, {100, 10}, 0.2, 2);
  EXPECT_EQ(view->events, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
}

TEST_F(GestureTest, ControlsKeepSingleTapsAndExclusiveTouchBlocksOthers) {
  States taps;
  add<UITapGestureRecognizer>(taps);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(100, 100, 50, 50));
  int ups = 0;
  button->addTarget([&](UIControl&, UIEvent*) { ++ups; }, UIControlEventTouchUpInside);
  view->addSubview(button);
  driver.tap(*button);
  EXPECT_EQ(ups, 1);
  // The recognizer sits on the button's superview and would otherwise take this tap too.
  EXPECT_TRUE(taps.empty());

  button->setExclusiveTouch(true);
  auto& in = UITouchInjector::shared();
  int first = in.touchDown({125, 125});
  // This touch lands on the view with the tap recognizer, so an empty list below shows that it was
  // blocked and not merely missed.
  int second = in.touchDown({10, 10});  // another view while the exclusive one is touched
  in.touchUp(second, {10, 10});
  in.touchUp(first, {125, 125});
  EXPECT_EQ(ups, 2);
  EXPECT_TRUE(taps.empty());
}

TEST_F(GestureTest, TapCountsFollowQuickTouches) {
  std::vector<int> counts;
  class Counter : public UIView {
   public:
    explicit Counter(std::vector<int>& c) : UIView(CGRectMake(0, 0, 50, 50)), counts(c) {}
    std::vector<int>& counts;
    // Each touch here has one finger, so the first of the set is the whole set.
    void touchesBegan(const UITouchSet& t, UIEvent*) override { counts.push_back(t.front()->tapCount()); }
  };
  auto counter = std::make_shared<Counter>(counts);
  driver.window().addSubview(counter);
  driver.tap({10, 10});
  driver.advance(0.1);
  // Two points away and 0.1 seconds later still counts as the same series; after a full second the
  // count starts again at 1.
  driver.tap({12, 10});
  driver.advance(1);
  driver.tap({10, 10});
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}
