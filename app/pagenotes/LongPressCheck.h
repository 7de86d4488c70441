#pragma once
// The long-press check of the note layer and of the page's sticky-note icons: a
// repeating timer on a thread of its own, with its own run loop. Each tick runs on that
// thread while the owner lives; it decides only, and stops the check by stopping the
// current run loop. The owner's last reference taken by a tick is let go on main.
#include <functional>
#include <memory>

#include "platform/core/DispatchQueue.h"
#include "platform/core/NSThread.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"

class LongPressCheck {
 public:
  // Starts a check unless one is already under way.
  template <class Owner, class Tick>
  void start(std::weak_ptr<Owner> owner, double interval, Tick tick) {
    if (thread_ && !thread_->isFinished() && !thread_->isCancelled()) return;
    thread_ = NSThread::detachNewThread([owner = std::move(owner), interval, tick = std::move(tick)] {
      auto timer = NSTimer::timerWithTimeInterval(interval, true, [owner, tick](NSTimer& t) {
        auto self = owner.lock();
        if (!self) {
          t.invalidate();
          RunLoop::current().stop();
          return;
        }
        tick(*self);
        DispatchQueue::main().async([kept = std::move(self)] {});
      });
      RunLoop::current().addTimer(timer, NSDefaultRunLoopMode);
      RunLoop::current().runMode(NSDefaultRunLoopMode, 1e300);
      timer->invalidate();
    });
  }

  // From a tick: `act` runs on the owner on the main thread, without waiting, and the
  // check ends.
  template <class Owner, class Act>
  static void endWith(const std::shared_ptr<Owner>& owner, Act act) {
    DispatchQueue::main().async([weak = std::weak_ptr<Owner>(owner), act = std::move(act)] {
      if (auto self = weak.lock()) act(*self);
    });
    RunLoop::current().stop();
  }

  // True while the check's run loop turns and it was not cancelled.
  bool isRunning() const {
    auto loop = thread_ ? thread_->runLoop() : nullptr;
    return loop && loop->isRunning() && !thread_->isCancelled();
  }

  void cancel() {
    if (thread_) thread_->cancel();
  }

 private:
  std::shared_ptr<NSThread> thread_;
};
