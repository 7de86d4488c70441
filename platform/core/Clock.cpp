#include "platform/core/Clock.h"

#include <chrono>
#include <mutex>

namespace {

class RealClock final : public Clock {
 public:
  double now() const override {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }
  bool isVirtual() const override { return false; }
};

class VirtualClock final : public Clock {
 public:
  double now() const override { return time_.load(); }
  bool isVirtual() const override { return true; }
  void set(double t) { time_.store(t); }
  void advance(double s) {
    double cur = time_.load();
    while (!time_.compare_exchange_weak(cur, cur + s)) {
    }
  }

 private:
  std::atomic<double> time_{Clock::kDefaultVirtualStart};
};

RealClock realClock;
VirtualClock virtualClock;
std::atomic<Clock*> active{&realClock};

}  // namespace

Clock& Clock::current() { return *active.load(); }

void Clock::useVirtual(double start) {
  virtualClock.set(start);
  active.store(&virtualClock);
}

void Clock::useReal() { active.store(&realClock); }

void Clock::advanceVirtual(double seconds) {
  if (seconds > 0) virtualClock.advance(seconds);
}

void Clock::setVirtual(double time) { virtualClock.set(time); }
