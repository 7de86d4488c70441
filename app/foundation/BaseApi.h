#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/UIFont.h"

// Base of the service clients. This part holds the texts that screens and clients
// make of the service's time stamps and counts, and the sizes of text blocks.
//
// A time stamp is milliseconds since 1970 as the service sends it, a text or a
// number; it is read through its real-number value (a text that does not start
// with a number reads as 0). A time stamp of 0 means "no time". Dates are written
// in the device's calendar, time zone and locale; "now" is the client's clock.
class BaseApi {
 public:
  static constexpr const char* kDefaultDatePattern = "yyyy.MM.dd";

  // "刚刚" within a minute (and for any future time), "%d分钟前" within an hour,
  // "%d小时前" within a day, then "MM-dd" in the current year or "yyyy-MM-dd".
  static std::string getTimeRecnetTimeForm(const Json& timeStamp);
  // "MM-dd HH:mm" for a past time of the current year, else "yyyy-MM-dd HH:mm".
  static std::string getTimeDateTimeForm(const Json& timeStamp);
  // Minutes from the time to now, not truncated.
  static double minutesFormNow(const Json& timeStamp);
  // "%ld年前", "%ld月前" (30 days), "%ld天前", "%ld小时前", "%ld分钟前", "刚刚" or
  // "未知" (no whole second past, e.g. a future time within a year).
  static std::string dateInterval(const Json& timeStamp);
  static std::string getTimeByTimeForm(const Json& timeStamp);
  // The date in the pattern (kDefaultDatePattern when empty).
  static std::string getDateTimeWithTimeStr(const Json& timeStamp, const std::string& pattern);
  // The time stamp (milliseconds, "%lld") of a date text read with the pattern
  // (kDefaultDatePattern when empty): "" for an empty text, "0" when it does not read.
  static std::string getIntervalTimeWithTimeStr(const std::string& dateText, const std::string& pattern);
  // "HH:mm" today, "昨天" for the previous day, "yyyy-MM-dd" before.
  static std::string getTimeByTodayYesterdayOldDayThreeForms(const Json& timeStamp);
  // n up to 10000 in full; above, tens of thousands rounded half to even: "2万".
  static std::string formattingNumber(int64_t number);

  // The height a text needs in the app font of the size (getDefaultFontWithSize),
  // word-wrapped in the width, rounded up to a whole point; 0 for the empty text.
  // The bold flag does not change the measurement.
  static double getStringHeight(const std::string& text, double fontSize, bool fontBold, double viewWidth);
  static double getStringHeight(const std::string& text, const UIFontPtr& font, double viewWidth);
  // The width a text needs on unlimited width within the height, rounded up.
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);
  static double getStringWidth(const std::string& text, const UIFontPtr& font, double viewHeight);

  // Seconds since 1970 of a time stamp.
  static double timeStampSeconds(const Json& timeStamp);
};
