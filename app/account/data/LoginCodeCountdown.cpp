#include "app/account/data/LoginCodeCountdown.h"

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/NSTimer.h"

LoginCodeCountdown::LoginCodeCountdown(std::function<void()> ended) : ended_(std::move(ended)) {}

LoginCodeCountdown::~LoginCodeCountdown() { stop(); }

void LoginCodeCountdown::start() {
  stop();
  starting_ = true;
  timer_ = NSTimer::scheduledTimerWithTimeInterval(1, true, [this](NSTimer&) { tick(); });
  tick();
}

void LoginCodeCountdown::stop() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void LoginCodeCountdown::tick() {
  const double now = Clock::nowSeconds();
  if (starting_) {
    starting_ = false;
    end_ = now + kWaitSeconds;
  }
  const long left = static_cast<long>(end_ - now + 0.5);
  message_ = stringWithFormat("亲，你获取验证码较频繁\n%lds后再试试吧", left);
  if (now < end_) return;
  stop();
  if (ended_) ended_();
}
