#pragma once

#include <string>

#include "platform/core/Json.h"

// The texts that lists and pages show for the service's time stamps. A time stamp is
// milliseconds since 1970 as the service sends it, a text or a number, read through
// its real-number value (a text that does not start with a number reads as 0); 0
// means "no time" and gives the empty text. Dates are written in the device's
// calendar, time zone and locale; "now" is the client's clock.
class TimeTexts {
 public:
  // Seconds since 1970.
  static double seconds(const Json& timeStamp);
  // "刚刚" within a minute (and for any future time), "%d分钟前" within an hour,
  // "%d小时前" within a day, then "MM-dd" in the current year or "yyyy-MM-dd".
  static std::string recent(const Json& timeStamp);
  // "MM-dd HH:mm" for a past time of the current year, else "yyyy-MM-dd HH:mm".
  static std::string dateTime(const Json& timeStamp);
  // Minutes from the time to now, not truncated.
  static double minutesSince(const Json& timeStamp);
  // "%ld年前", "%ld月前" (30 days), "%ld天前", "%ld小时前", "%ld分钟前", "刚刚" or
  // "未知" (no whole second past, e.g. a future time within a year).
  static std::string interval(const Json& timeStamp);
  // The date in the pattern.
  static std::string date(const Json& timeStamp, const std::string& pattern);
  // The time stamp (milliseconds, "%lld") of a date text read with the pattern: ""
  // for an empty text, "0" when it does not read.
  static std::string timeStampOf(const std::string& dateText, const std::string& pattern);
  // "HH:mm" today, "昨天" for the previous day, "yyyy-MM-dd" before.
  static std::string todayYesterdayOrDate(const Json& timeStamp);
};
