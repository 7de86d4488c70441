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
  auto timer = timerWithTimeInterval(interval, repeats, std::move(block));
  RunLoop::main().addTimer(timer, NSDefaultRunLoopMode);
  return timer;
}

std::shared_ptr<NSTimer> NSTimer::timerWithTimeInterval(double interval, bool repeats, Block block) {
  return std::make_shared<NSTimer>(interval, repeats, std::move(block));
}

void NSTimer::schedule(RunLoop& loop, const std::string& mode) {
  if (!valid_ || loop_) return;  // a timer is scheduled once, on one loop
  loop_ = &loop;
  mode_ = mode;
  scheduleAt(Clock::nowSeconds() + interval_);
}

void NSTimer::scheduleAt(double due) {
  auto self = shared_from_this();
  pending_ = loop_->performAt(due, [self, due] {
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
  }, mode_);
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
