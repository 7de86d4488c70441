// Run-loop modes with many timers waiting: entering and leaving the tracking mode,
// and one pass of the loop while 10,000 timers of other modes wait.
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

#include <benchmark/benchmark.h>

namespace {

// 10,000 timers, alternately in the default and the common modes, due `from`
// seconds from now and later.
void addTimers(double from) {
  RunLoop& loop = RunLoop::main();
  loop.reset();
  const double now = Clock::nowSeconds();
  for (int i = 0; i < 10000; ++i) {
    loop.performAt(now + from + i, [] {}, i % 2 ? NSRunLoopCommonModes : NSDefaultRunLoopMode);
  }
}

}  // namespace

static void BM_ModeSwitch(benchmark::State& state) {
  addTimers(1000);
  RunLoop& loop = RunLoop::main();
  for (auto _ : state) {
    auto tracking = loop.enterMode(UITrackingRunLoopMode);
    loop.runUntilIdle();
    tracking.end();
    loop.runUntilIdle();
  }
  loop.reset();
}
BENCHMARK(BM_ModeSwitch);

// The loop's pass in tracking mode when every default-mode timer is overdue (they
// wait), so each pass looks past them.
static void BM_TrackingPassPastWaitingTimers(benchmark::State& state) {
  RunLoop& loop = RunLoop::main();
  loop.reset();
  const double now = Clock::nowSeconds();
  for (int i = 0; i < 10000; ++i) loop.performAt(now - 1 - i, [] {}, NSDefaultRunLoopMode);
  auto tracking = loop.enterMode(UITrackingRunLoopMode);
  for (auto _ : state) loop.runUntilIdle();
  tracking.end();
  loop.reset();
}
BENCHMARK(BM_TrackingPassPastWaitingTimers);
