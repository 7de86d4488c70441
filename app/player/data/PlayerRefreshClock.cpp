/*
 * Runs the tick callback from at most one repeating timer. A new period needs stop() first,
 * because initNSTimer returns early while a timer is set.
 */
#include "app/player/data/PlayerRefreshClock.h"

#include <utility>

#include "platform/core/NSTimer.h"

PlayerRefreshClock::PlayerRefreshClock(std::function<void()> tick) : tick_(std::move(tick)) {}

PlayerRefreshClock::~PlayerRefreshClock() { stop(); }

void PlayerRefreshClock::initNSTimer() {
  if (timer_) return;
  // The block holds its own copy of the callback and no pointer to this object.
  timer_ = NSTimer::scheduledTimerWithTimeInterval(period_, true, [tick = tick_](NSTimer&) { tick(); });
}

void PlayerRefreshClock::ResetNSTimer(double period) {
  stop();
  period_ = period;
  initNSTimer();
}

void PlayerRefreshClock::stop() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}
