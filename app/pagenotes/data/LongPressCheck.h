#pragma once
// The long-press check of the note layer and of the page's sticky-note icons: a
// repeating timer on the main run loop, in the common modes (so it goes on while a
// scroll view tracks the finger). Each tick runs on the main thread while the owner
// lives; it decides only, and ends the check with cancel() or endWith().
#include <memory>

#include "platform/core/DispatchQueue.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"

class LongPressCheck {
 public:
  LongPressCheck() = default;
  LongPressCheck(const LongPressCheck&) = delete;
  LongPressCheck& operator=(const LongPressCheck&) = delete;
  ~LongPressCheck() { cancel(); }

  // Starts a check unless one is already under way.
  template <class Owner, class Tick>
  void start(std::weak_ptr<Owner> owner, double interval, Tick tick) {
    if (isRunning()) return;
    timer_ = NSTimer::timerWithTimeInterval(interval, true, [owner = std::move(owner), tick = std::move(tick)](NSTimer& t) {
      auto self = owner.lock();
      if (!self) {
        t.invalidate();
        return;
      }
      tick(*self);
    });
    RunLoop::main().addTimer(timer_, NSRunLoopCommonModes);
  }

  // From a tick: the check ends, and `act` runs on the owner on the main thread after
  // the tick, without waiting.
  template <class Owner, class Act>
  void endWith(const std::shared_ptr<Owner>& owner, Act act) {
    cancel();
    DispatchQueue::main().async([weak = std::weak_ptr<Owner>(owner), act = std::move(act)] {
      if (auto self = weak.lock()) act(*self);
    });
  }

  // True while the check's timer is scheduled.
  bool isRunning() const { return timer_ && timer_->isValid(); }

  // Ends the check, from a tick or from its owner.
  void cancel() {
    if (timer_) timer_->invalidate();
    timer_.reset();
  }

 private:
  std::shared_ptr<NSTimer> timer_;
};
