#include "app/foundation/BaseApi.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSStringDrawing.h"

namespace {

constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 86400;

std::string formatDate(double seconds, const std::string& pattern) {
  return DateFormatter::format(seconds, pattern);
}

// The size of the text laid out with word wrapping in `bounds`, rounded up.
CGSize measured(const std::string& text, const UIFontPtr& font, CGSize bounds) {
  const CGRect rect = boundingRectWithSize(text, bounds, NSStringDrawingUsesLineFragmentOrigin,
                                           NSAttributes{{NSFontAttributeName, font}});
  return {std::ceil(rect.size.width), std::ceil(rect.size.height)};
}

bool isCurrentYear(double seconds, double now) {
  return formatDate(seconds, "yyyy") == formatDate(now, "yyyy");
}

}  // namespace

double BaseApi::timeStampSeconds(const Json& timeStamp) {
  double milliseconds = 0;
  if (timeStamp.is_number()) milliseconds = timeStamp.get<double>();
  else if (timeStamp.is_string()) milliseconds = Strings::doubleValue(timeStamp.get_ref<const std::string&>());
  return milliseconds / 1000;
}

std::string BaseApi::getTimeRecnetTimeForm(const Json& timeStamp) {
  const double time = timeStampSeconds(timeStamp);
  const double now = Clock::nowSeconds();
  const double d = now - time;
  if (d / kMinute <= 1) return "刚刚";
  if (d / kHour <= 1) return stringWithFormat("%d分钟前", static_cast<int>(d / kMinute));
  if (d / kDay <= 1) return stringWithFormat("%d小时前", static_cast<int>(d / kHour));
  if (time == 0) return "";
  return formatDate(time, isCurrentYear(time, now) ? "MM-dd" : "yyyy-MM-dd");
}

std::string BaseApi::getTimeDateTimeForm(const Json& timeStamp) {
  const double time = timeStampSeconds(timeStamp);
  if (time == 0) return "";
  const double now = Clock::nowSeconds();
  const bool pastThisYear = time <= now && isCurrentYear(time, now);
  return formatDate(time, pastThisYear ? "MM-dd HH:mm" : "yyyy-MM-dd HH:mm");
}

double BaseApi::minutesFormNow(const Json& timeStamp) {
  return (Clock::nowSeconds() - timeStampSeconds(timeStamp)) / kMinute;
}

std::string BaseApi::dateInterval(const Json& timeStamp) {
  const double time = timeStampSeconds(timeStamp);
  if (time == 0) return "";
  const long s = static_cast<long>(Clock::nowSeconds() - time);
  if (const long years = s / 31536000; years != 0) return stringWithFormat("%ld年前", years);
  if (s >= 2592000) return stringWithFormat("%ld月前", s / 2592000);
  if (s >= 86400) return stringWithFormat("%ld天前", s / 86400);
  if (s >= 3600) return stringWithFormat("%ld小时前", s / 3600);
  if (s / 60 >= 1) return stringWithFormat("%ld分钟前", s / 60);
  if (s >= 1) return "刚刚";
  return "未知";
}

std::string BaseApi::getTimeByTimeForm(const Json& timeStamp) {
  return getDateTimeWithTimeStr(timeStamp, kDefaultDatePattern);
}

std::string BaseApi::getDateTimeWithTimeStr(const Json& timeStamp, const std::string& pattern) {
  const double time = timeStampSeconds(timeStamp);
  if (time == 0) return "";
  return formatDate(time, pattern.empty() ? kDefaultDatePattern : pattern);
}

std::string BaseApi::getIntervalTimeWithTimeStr(const std::string& dateText, const std::string& pattern) {
  if (dateText.empty()) return "";
  auto seconds = DateFormatter::parse(dateText, pattern.empty() ? kDefaultDatePattern : pattern);
  if (!seconds) return "0";
  return stringWithFormat("%lld", static_cast<long long>(std::trunc(*seconds)) * 1000);
}

std::string BaseApi::getTimeByTodayYesterdayOldDayThreeForms(const Json& timeStamp) {
  const double time = timeStampSeconds(timeStamp);
  if (time == 0) return "";
  const double now = Clock::nowSeconds();
  const std::string day = formatDate(time, "yyyy-MM-dd");
  if (day == formatDate(now, "yyyy-MM-dd")) return formatDate(time, "HH:mm");
  if (day == formatDate(now - kDay, "yyyy-MM-dd")) return "昨天";
  return day;
}

std::string BaseApi::formattingNumber(int64_t number) {
  if (number <= 10000) return stringWithFormat("%ld", number);
  return stringWithFormat("%.0f万", static_cast<double>(number) / 10000);
}

double BaseApi::getStringHeight(const std::string& text, double fontSize, bool, double viewWidth) {
  return getStringHeight(text, getDefaultFontWithSize(fontSize), viewWidth);
}

double BaseApi::getStringHeight(const std::string& text, const UIFontPtr& font, double viewWidth) {
  if (text.empty() || !font) return 0;
  return measured(text, font, {viewWidth, MAXFLOAT}).height;
}

double BaseApi::getStringWidth(const std::string& text, double fontSize, bool, double viewHeight) {
  return getStringWidth(text, getDefaultFontWithSize(fontSize), viewHeight);
}

double BaseApi::getStringWidth(const std::string& text, const UIFontPtr& font, double viewHeight) {
  if (text.empty() || !font) return 0;
  return measured(text, font, {MAXFLOAT, viewHeight}).width;
}
