/*
 * Holds the unread count and newest unread time behind one process-wide object. The time is
 * written through to the user defaults and read back on first need, while the count lives in
 * memory only.
 */
#include "app/mail/data/UnReadMailCount.h"

#include "platform/core/NSUserDefaults.h"

UnReadMailCount& UnReadMailCount::shared() {
  static UnReadMailCount holder;
  return holder;
}

void UnReadMailCount::addTime(std::optional<double> time) {
  if (!time) return;
  time_ = time;
  storeMailTime(*time);
}

std::optional<double> UnReadMailCount::obtainTime() {
  // If nothing is stored, time_ stays empty and the next call looks again.
  if (!time_) time_ = readMailTime();
  return time_;
}

void UnReadMailCount::storeMailTime(double time) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setDouble(time, kMailTimeKey);
  defaults.synchronize();
}

std::optional<double> UnReadMailCount::readMailTime() {
  const Json value = NSUserDefaults::standardUserDefaults().objectForKey(kMailTimeKey);
  // A missing or non-numeric value is treated as no time.
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

// Clears the stored value only; a time already held in memory is still returned until reset().
void UnReadMailCount::deleteMailTime() {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.removeObjectForKey(kMailTimeKey);
  defaults.synchronize();
}

void UnReadMailCount::reset() {
  count_ = 0;
  time_.reset();
}
