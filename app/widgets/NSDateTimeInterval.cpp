/*
 * Splits a span of seconds by laying it on the calendar from the present moment, then writes the
 * hours and minutes of that split, with the leftover seconds, as running-time text.
 */
#include "app/widgets/NSDateTimeInterval.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Format.h"

namespace NSDateTimeInterval {

DateComponents componetsWithTimeInterval(double seconds) {
  const Calendar calendar;
  // The clock is read once, so both ends of the span rest on the same start; how many days fill a
  // month depends on that start.
  const double from = Clock::nowSeconds();
  const double to = from + seconds;
  DateComponents parts;
  double cursor = from;
  // Each unit as the calendar adds it, the rest carried to the next smaller unit.
  auto take = [&](Calendar::Unit unit) {
    const int64_t n = calendar.difference(unit, cursor, to);
    cursor = calendar.dateByAdding(unit, n, cursor);
    return static_cast<int>(n);
  };
  parts.year = take(Calendar::Unit::Year);
  parts.month = take(Calendar::Unit::Month);
  parts.day = take(Calendar::Unit::Day);
  parts.hour = take(Calendar::Unit::Hour);
  parts.minute = take(Calendar::Unit::Minute);
  parts.second = take(Calendar::Unit::Second);
  return parts;
}

std::string timeDescriptionOfTimeInterval(double seconds) {
  // Rounded first, so that 59.6 s read 1:00 and not 0:60.
  const double whole = std::round(seconds);
  const DateComponents parts = componetsWithTimeInterval(whole);
  // What whole hours and minutes leave over: 3,909 s split into 1 h and 5 min leave 9, written
  // 1:05:09.
  const long rest = std::lround(whole - parts.hour * 3600.0 - parts.minute * 60.0);
  if (parts.hour < 1) return stringWithFormat("%ld:%02ld", static_cast<long>(parts.minute), rest);
  return stringWithFormat("%ld:%02ld:%02ld", static_cast<long>(parts.hour), static_cast<long>(parts.minute), rest);
}

}  // namespace NSDateTimeInterval
