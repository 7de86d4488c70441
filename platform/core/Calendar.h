#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

// The parts of a moment in a calendar's time zone.
struct DateComponents {
  int year = 0;
  int month = 0;       // 1..12
  int day = 0;         // 1..31
  int hour = 0;        // 0..23
  int minute = 0;
  int second = 0;
  int weekday = 0;     // 1 Sunday .. 7 Saturday
  int weekOfYear = 0;  // by the locale's week rules
  int dayOfYear = 0;
};

// The Gregorian calendar in a time zone and locale (by default those of the
// current DeviceProfile when the calendar is made). Times are seconds since 1970.
// Safe for use by several threads.
class Calendar {
 public:
  enum class Unit { Year, Month, Week, Day, Hour, Minute, Second };

  Calendar();
  Calendar(std::string_view timeZoneId, std::string_view localeId);
  // The current DeviceProfile's calendar, made once per thread, zone and locale
  // (making one is far dearer than asking it); the reference holds until the same
  // thread asks again after the profile's zone or locale changed.
  static const Calendar& current();
  ~Calendar();
  Calendar(Calendar&&) noexcept;
  Calendar& operator=(Calendar&&) noexcept;

  bool isValid() const;

  DateComponents components(double seconds) const;
  // The moment of the given local date and time; nothing for an impossible date.
  std::optional<double> dateFromComponents(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0) const;
  double startOfDay(double seconds) const;
  bool isSameDay(double a, double b) const;
  int weekday(double seconds) const { return components(seconds).weekday; }
  int weekOfYear(double seconds) const { return components(seconds).weekOfYear; }
  int firstWeekday() const;  // 1 Sunday .. 7 Saturday

  // Whole units from `from` to `to` (negative when `to` is earlier), counting
  // calendar units as the calendar adds them: 31 January plus one month is 28
  // February, so from 31 January to 28 February is one month.
  int64_t difference(Unit unit, double from, double to) const;
  // Calendar days between the days of two moments: yesterday evening to this
  // morning is 1.
  int64_t daysBetweenDates(double from, double to) const;
  double dateByAdding(Unit unit, int64_t amount, double seconds) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
