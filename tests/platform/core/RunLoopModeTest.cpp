/*
 * Checks on virtual time which work the main loop runs in which mode. Work is queued for the
 * default, tracking, common or a custom mode, then a mode is entered through a scope object or a
 * nested run, and the recorded times show what ran and when. Work for a mode that is not current
 * stays queued and runs once its mode is back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "tests/support/VirtualClockTest.h"

namespace {

class RunLoopModes : public VirtualClockTest {};

TEST_F(RunLoopModes, TrackingRunsOnlyCommonWorkAndDefaultWorkCatchesUpOnce) {
  auto& loop = RunLoop::main();
  std::vector<double> common, standard;
  auto commonTimer = NSTimer::timerWithTimeInterval(1.0, true, [&](NSTimer&) { common.push_back(elapsed()); });
  loop.addTimer(commonTimer, NSRunLoopCommonModes);
  // A scheduled timer belongs to the default mode, so it rests while tracking is current, unlike
  // the common one above.
  auto defaultTimer =
      NSTimer::scheduledTimerWithTimeInterval(1.0, true, [&](NSTimer&) { standard.push_back(elapsed()); });
  bool posted = false, trackingTask = false;

  {
    const RunLoop::ModeScope tracking = loop.enterMode(UITrackingRunLoopMode);
    EXPECT_EQ(loop.currentMode(), UITrackingRunLoopMode);
    loop.post([&] { posted = true; });
    loop.post([&] { trackingTask = true; }, UITrackingRunLoopMode);
    loop.runFor(3.5);  // a drag and its deceleration
    EXPECT_EQ(common, (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(standard.empty());
    EXPECT_FALSE(posted);
    EXPECT_TRUE(trackingTask);
  }
  EXPECT_EQ(loop.currentMode(), NSDefaultRunLoopMode);
  // Running for zero seconds lets overdue work run without moving the clock, so the late fire is
  // recorded at 3.5.
  loop.runFor(0);
  EXPECT_TRUE(posted);
  EXPECT_EQ(standard, (std::vector<double>{3.5}));  // three missed fires, one fire
  loop.runFor(1.0);
  // The interval counts on from the late fire: the next one comes at 3.5 + 1 = 4.5, not at 4.0.
  EXPECT_EQ(standard, (std::vector<double>{3.5, 4.5}));
  EXPECT_EQ(common, (std::vector<double>{1, 2, 3, 4}));
  commonTimer->invalidate();
  defaultTimer->invalidate();
}

TEST_F(RunLoopModes, ModeScopesNestAndEndInAnyOrder) {
  auto& loop = RunLoop::main();
  std::vector<std::string> ran;
  // This work is tied to "custom", so it can run at 1.0 because the inner scope made that mode
  // current.
  loop.performAfter(1.0, [&] { ran.push_back("custom"); }, "custom");
  auto outer = loop.enterMode(UITrackingRunLoopMode);
  auto inner = loop.enterMode("custom");
  loop.runFor(2.0);
  EXPECT_EQ(ran, std::vector<std::string>{"custom"});
  outer.end();  // the innermost still decides
  EXPECT_EQ(loop.currentMode(), "custom");
  // Moving hands over the duty to end the mode; the emptied scope has nothing left to end.
  RunLoop::ModeScope moved = std::move(inner);
  EXPECT_FALSE(inner.isActive());
  // Assigning an empty scope ends the one held. The outer scope ended earlier, so the loop falls
  // back to the default mode.
  moved = RunLoop::ModeScope();
  EXPECT_EQ(loop.currentMode(), NSDefaultRunLoopMode);
}

TEST_F(RunLoopModes, NestedRunReturnsTheAnswerWhileTimersKeepFiring) {
  auto& loop = RunLoop::main();
  std::vector<std::string> events;
  loop.performAfter(0.5, [&] { events.push_back("timer at " + std::to_string(elapsed())); });
  std::optional<int> choice;
  bool answered = false;
  loop.post([&] {
    // A blocking confirmation: the "好" button is tapped 2 s later.
    int tapped = -1;
    loop.performAfter(2.0, [&] { tapped = 1; });
    // The nested run blocks this block but not the loop: it serves timers until tapped leaves -1
    // or 30 seconds pass.
    answered = loop.runMode(NSDefaultRunLoopMode, [&] { return tapped >= 0; }, 30.0);
    choice = tapped;
    events.push_back("answered at " + std::to_string(elapsed()));
  });
  // Although zero seconds are asked for, the nested run inside the posted block moves the clock on
  // to 2.0.
  loop.runFor(0);
  EXPECT_TRUE(answered);
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"timer at 0.500000", "answered at 2.000000"}));

  bool never = false;
  EXPECT_FALSE(loop.runMode(NSDefaultRunLoopMode, [&] { return never; }, 5.0));
  // The second run starts at 2.0 and uses up its whole 5 seconds.
  EXPECT_DOUBLE_EQ(elapsed(), 7.0);  // waited until the time-out
}

}  // namespace
