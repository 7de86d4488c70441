/*
 * Keeps three clock objects for the life of the process and an atomic pointer to the one in use.
 * Switching stores a different pointer, so reading the time takes no lock. Each switch sets its
 * clock's time before publishing the pointer; the other order would let a reader see a stale time.
 */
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

// Real time moved by a fixed number of seconds.
class ShiftedRealClock final : public Clock {
 public:
  double now() const override { return real_.now() + offset_.load(); }
  bool isVirtual() const override { return false; }
  // With real time at 1000 and a start of 400 the offset is -600, so ten seconds later now() gives
  // 410.
  void startAt(double start) { offset_.store(start - real_.now()); }

 private:
  RealClock real_;
  std::atomic<double> offset_{0};
};

class VirtualClock final : public Clock {
 public:
  double now() const override { return time_.load(); }
  bool isVirtual() const override { return true; }
  void set(double t) { time_.store(t); }
  void advance(double s) {
    double cur = time_.load();
    // A failed exchange reloads cur, so concurrent advances add up and none is lost.
    while (!time_.compare_exchange_weak(cur, cur + s)) {
    }
  }

 private:
  std::atomic<double> time_{Clock::kDefaultVirtualStart};
};

RealClock realClock;
ShiftedRealClock shiftedRealClock;
VirtualClock virtualClock;
std::atomic<Clock*> active{&realClock};

}  // namespace

Clock& Clock::current() { return *active.load(); }

void Clock::useVirtual(double start) {
  virtualClock.set(start);
  active.store(&virtualClock);
}

void Clock::useReal() { active.store(&realClock); }

void Clock::useRealFrom(double start) {
  shiftedRealClock.startAt(start);
  active.store(&shiftedRealClock);
}

void Clock::advanceVirtual(double seconds) {
  // Zero and negative steps are ignored; only setVirtual() and useVirtual() can move virtual time
  // back.
  if (seconds > 0) virtualClock.advance(seconds);
}

void Clock::setVirtual(double time) { virtualClock.set(time); }
