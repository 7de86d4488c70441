#include "platform/core/NSTimer.h"

#include <algorithm>

#include "platform/core/Clock.h"

namespace {
// Repeating timers never spin the loop, whatever interval they are given.
constexpr double kMinimumInterval = 0.0001;
}  // namespace

NSTimer::NSTimer(double interval, bool repeats, Block block)
    : interval_(std::max(interval, kMinimumInterval)), repeats_(repeats), block_(std::move(block)) {}

std::shared_ptr<NSTimer> NSTimer::scheduledTimerWithTimeInterval(double interval, bool repeats,
                                                                 Block block) {
  auto timer = std::make_shared<NSTimer>(interval, repeats, std::move(block));
  timer->scheduleAt(Clock::nowSeconds() + timer->interval_);
  return timer;
}

void NSTimer::scheduleAt(double due) {
  auto self = shared_from_this();
  pending_ = RunLoop::main().performAt(due, [self, due] {
    if (!self->valid_) return;
    if (self->repeats_) {
      // The next fire keeps the original rhythm; fires missed while the loop
      // was busy are skipped rather than bunched.
      double next = due + self->interval_;
      const double now = Clock::nowSeconds();
      if (next <= now) next = now + self->interval_;
      self->scheduleAt(next);
    } else {
      self->valid_ = false;
    }
    self->runBlock();
  });
}

void NSTimer::invalidate() {
  valid_ = false;
  pending_.cancel();
  pending_ = PerformToken();
  // Dropping the block releases what it captured (often the timer's owner). From
  // inside the block that waits until the block returns.
  if (!firing_) block_ = nullptr;
}

void NSTimer::runBlock() {
  auto keepAlive = shared_from_this();
  if (block_) {
    firing_ = true;
    block_(*this);
    firing_ = false;
  }
  if (!valid_) block_ = nullptr;
}

void NSTimer::fire() {
  if (!valid_) return;
  if (!repeats_) {
    valid_ = false;
    pending_.cancel();
  }
  runBlock();
}
