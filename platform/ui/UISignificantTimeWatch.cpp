/*
 * Runs a chain of single timed looks: scheduleLook books the next one from the last clock reading,
 * and look compares the clock with that booking, books again and reports.
 */
#include "platform/ui/UISignificantTimeWatch.h"

#include <algorithm>

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"

void UISignificantTimeWatch::start(std::function<void()> onChange) {
  stop();
  onChange_ = std::move(onChange);
  running_ = true;
  lastLook_ = Clock::nowSeconds();
  scheduleLook();
}

void UISignificantTimeWatch::stop() {
  running_ = false;
  token_.cancel();
  onChange_ = nullptr;
}

void UISignificantTimeWatch::scheduleLook() {
  const Calendar calendar;
  nextMidnight_ = calendar.dateByAdding(Calendar::Unit::Day, 1, calendar.startOfDay(lastLook_));
  nextLook_ = std::min(nextMidnight_, lastLook_ + kLookIntervalSeconds);
  token_ = RunLoop::main().performAt(nextLook_, [this] { look(); });
}

void UISignificantTimeWatch::look() {
  const double now = Clock::nowSeconds();
  // Both flags are taken before scheduleLook overwrites the times they compare against. A look
  // booked for 12:00:00 that runs at 12:01:01 counts as set ahead.
  const bool newDay = now >= nextMidnight_;
  const bool setAhead = now > nextLook_ + kLookIntervalSeconds;
  lastLook_ = now;
  scheduleLook();
  if ((newDay || setAhead) && onChange_) onChange_();
}
