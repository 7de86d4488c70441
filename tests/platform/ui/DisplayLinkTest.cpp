/*
 * Counts the calls a display link makes while the main run loop runs for a set time on the virtual
 * clock. Pausing, a lower rate, the loop's mode and invalidation then change that count. The
 * targets capture locals by reference, so each link is invalidated before its test returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CADisplayLink.h"
#include "tests/support/VirtualClockTest.h"

namespace {

class DisplayLinkTest : public VirtualClockTest {};

TEST_F(DisplayLinkTest, SixtyFramesASecondOnTheClockNoneWhilePaused) {
  std::vector<double> stamps;
  auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink& l) { stamps.push_back(l.timestamp()); });
  link->addToRunLoop(RunLoop::main(), NSDefaultRunLoopMode);
  RunLoop::main().runFor(1.0);
  ASSERT_EQ(stamps.size(), 60u);
  for (size_t i = 1; i < stamps.size(); ++i) EXPECT_NEAR(stamps[i] - stamps[i - 1], 1.0 / 60, 1e-6);
  EXPECT_DOUBLE_EQ(link->duration(), 1.0 / 60);

  link->setPaused(true);
  RunLoop::main().runFor(1.0);
  EXPECT_EQ(stamps.size(), 60u);
  link->setPaused(false);
  link->setPreferredFramesPerSecond(30);
  RunLoop::main().runFor(1.0);
  // One second at 30 frames adds 30 to the 60 stamps already taken; the paused second added none.
  EXPECT_EQ(stamps.size(), 90u);

  link->invalidate();
  RunLoop::main().runFor(1.0);
  EXPECT_EQ(stamps.size(), 90u);
}

TEST_F(DisplayLinkTest, CommonModesKeepItRunningWhileTracking) {
  int common = 0, standard = 0;
  auto inCommon = CADisplayLink::displayLinkWithTarget([&](CADisplayLink&) { ++common; });
  auto inDefault = CADisplayLink::displayLinkWithTarget([&](CADisplayLink&) { ++standard; });
  inCommon->addToRunLoop(RunLoop::main(), NSRunLoopCommonModes);
  inDefault->addToRunLoop(RunLoop::main(), NSDefaultRunLoopMode);
  {
    const auto tracking = RunLoop::main().enterMode(UITrackingRunLoopMode);
    RunLoop::main().runFor(0.5);
  }
  // Half a second at 60 frames a second is 30 calls.
  EXPECT_EQ(common, 30);
  EXPECT_EQ(standard, 0);
  inCommon->invalidate();
  inDefault->invalidate();
}

TEST_F(DisplayLinkTest, TargetMayInvalidateItsLink) {
  int frames = 0;
  auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink& l) {
    // The link is ended from inside its own callback, on the third of the 60 frames that the
    // second would otherwise bring.
    if (++frames == 3) l.invalidate();
  });
  link->addToRunLoop(RunLoop::main(), NSRunLoopCommonModes);
  RunLoop::main().runFor(1.0);
  EXPECT_EQ(frames, 3);
}

}  // namespace
