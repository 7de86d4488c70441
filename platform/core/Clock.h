#pragma once

#include <atomic>
#include <memory>

// The one source of "now" for the whole client: timers, animations, delayed
// performs, gesture timing and time stamps all read it. The application runs on
// the real clock; tests switch to a virtual clock that only moves when the run
// loop is told to run for a while (RunLoop::runFor).
class Clock {
 public:
  virtual ~Clock() = default;

  // Seconds since 1970-01-01 00:00:00 UTC.
  virtual double now() const = 0;
  virtual bool isVirtual() const = 0;

  // The process-wide clock (real unless a test switched to virtual time).
  static Clock& current();
  static double nowSeconds() { return current().now(); }

  // Switches the process to virtual time starting at `start` (seconds since 1970).
  static void useVirtual(double start = kDefaultVirtualStart);
  static void useReal();
  // Switches the process to real time told from `start`: it is `start` now and moves
  // on as real time does (a test that waits in real time on one fixed date).
  static void useRealFrom(double start);

  // Moves virtual time forward; does nothing on the real clock. Used by the run
  // loop as it fires timers in order; tests normally call RunLoop::runFor instead.
  static void advanceVirtual(double seconds);
  static void setVirtual(double time);

  // 2026-01-01 00:00:00 UTC: a fixed, realistic start for tests.
  static constexpr double kDefaultVirtualStart = 1767225600.0;
  // Seconds between 1970-01-01 and the 2001-01-01 reference date.
  static constexpr double kReferenceDateOffset = 978307200.0;
};
