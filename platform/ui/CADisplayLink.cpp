/*
 * Delivers frames through a repeating NSTimer on the run loop the link was added to. The timer
 * exists only while the link is valid, attached and not paused; startFrames() creates it and
 * stopFrames() drops it. An invalidated link cannot be started again.
 */
#include "platform/ui/CADisplayLink.h"

#include "platform/core/Clock.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"

#include <algorithm>
#include <utility>

std::shared_ptr<CADisplayLink> CADisplayLink::displayLinkWithTarget(Target target) {
  return std::make_shared<CADisplayLink>(std::move(target));
}

CADisplayLink::CADisplayLink(Target target) : target_(std::move(target)) {}

double CADisplayLink::duration() const {
  const int rate = preferredFramesPerSecond_ > 0
                       ? std::min(preferredFramesPerSecond_, kDisplayFramesPerSecond)
                       : kDisplayFramesPerSecond;
  return 1.0 / rate;
}

void CADisplayLink::addToRunLoop(RunLoop& loop, const std::string& mode) {
  if (!valid_ || loop_) return;
  loop_ = &loop;
  mode_ = mode;
  // A link paused beforehand is only attached here; setPaused(false) starts it later.
  if (!paused_) startFrames();
}

void CADisplayLink::invalidate() {
  valid_ = false;
  stopFrames();
  target_ = nullptr;
}

void CADisplayLink::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) stopFrames();
  else startFrames();
}

void CADisplayLink::setPreferredFramesPerSecond(int framesPerSecond) {
  preferredFramesPerSecond_ = std::max(0, framesPerSecond);
  // The interval is fixed when the timer is made, so a new rate needs a new timer.
  if (timer_) {
    stopFrames();
    startFrames();
  }
}

void CADisplayLink::startFrames() {
  if (!valid_ || !loop_ || timer_) return;
  // The timer holds the link: the run loop keeps it until invalidate().
  auto self = shared_from_this();
  timer_ = NSTimer::timerWithTimeInterval(duration(), true, [self](NSTimer&) {
    if (!self->valid_ || self->paused_ || !self->target_) return;
    self->timestamp_ = Clock::nowSeconds();
    Target target = self->target_;  // the target may invalidate the link
    target(*self);
  });
  loop_->addTimer(timer_, mode_);
}

void CADisplayLink::stopFrames() {
  // Dropping the timer also breaks the cycle between it and the link.
  if (timer_) timer_->invalidate();
  timer_.reset();
}
