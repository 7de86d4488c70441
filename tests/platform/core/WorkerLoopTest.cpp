/*
 * Runs a timer and a posted task in the RunLoop of a worker thread and checks how such a run ends:
 * runMode returns true when the thread's cancel stopped it and false when its deadline came. Two
 * tests move a virtual clock from the main loop, the last one uses real time. The results are
 * atomics because the worker writes them while the main thread reads.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/core/Clock.h"
#include "platform/core/NSThread.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "tests/support/VirtualClockTest.h"

namespace {

class WorkerLoop : public VirtualClockTest {};

TEST_F(WorkerLoop, RepeatingTimerFollowsTheVirtualClockUntilStopped) {
  std::atomic<int> ticks{0};
  std::atomic<bool> stopped{false};
  auto thread = NSThread::detachNewThread([&] {
    auto timer = NSTimer::timerWithTimeInterval(0.1, true, [&](NSTimer&) { ++ticks; });
    RunLoop::current().addTimer(timer, NSDefaultRunLoopMode);
    stopped = RunLoop::current().runMode(NSDefaultRunLoopMode, Clock::nowSeconds() + 1000);
    timer->invalidate();
  });
  // Time must not move before the worker's loop runs with the timer added, or the count of 10
  // could fall short; runLoop() is tested first as it may still be null.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return thread->runLoop() && thread->runLoop()->isRunning(); }, 5));
  EXPECT_NE(&RunLoop::current(), thread->runLoop().get());  // the main thread has its own

  RunLoop::main().runFor(1.0);
  EXPECT_EQ(ticks.load(), 10);
  thread->cancel();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return thread->isFinished(); }, 5));
  EXPECT_TRUE(stopped.load());
  RunLoop::main().runFor(1.0);
  EXPECT_EQ(ticks.load(), 10);  // nothing after the stop
}

TEST_F(WorkerLoop, RunEndsAtItsDeadlineAndRunsPostedTasks) {
  // stopped starts as true, so a false at the end must come from runMode.
  std::atomic<bool> ranTask{false}, stopped{true};
  auto thread = NSThread::detachNewThread([&] {
    RunLoop::current().post([&] { ranTask = true; });
    stopped = RunLoop::current().runMode(NSDefaultRunLoopMode, Clock::nowSeconds() + 2.0);
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return ranTask.load(); }, 5));
  RunLoop::main().runFor(2.5);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return thread->isFinished(); }, 5));
  EXPECT_FALSE(stopped.load());
}

TEST(WorkerLoopRealClock, StopFromAnotherThreadEndsTheRunAtOnce) {
  std::atomic<bool> stopped{false};
  auto thread = NSThread::detachNewThread([&] {
    stopped = RunLoop::current().runMode(NSDefaultRunLoopMode, Clock::nowSeconds() + 60);
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return thread->runLoop() && thread->runLoop()->isRunning(); }, 5));
  thread->cancel();
  EXPECT_TRUE(thread->isCancelled());
  // One second of waiting against a 60 second deadline: only the cancel can end the run in time.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return thread->isFinished(); }, 1.0));
  EXPECT_TRUE(stopped.load());
}

}  // namespace
