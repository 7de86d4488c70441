/*
 * Checks the texts BaseApi makes from millisecond stamps, date strings and large counts. The
 * fixture pins the virtual clock at a fixed noon and resets the device profile, so ages and
 * calendar dates come out the same on every run. Many stamps are built as distances from that
 * noon, and some tests then move the clock or swap the time zone to show that a text follows both.
 * The count test needs neither and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include "app/foundation/BaseApi.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceProfile.h"

namespace {

// 2026-06-15 12:00:00 in Asia/Shanghai, the default profile's time zone.
constexpr double kNow = 1781496000;

// Counts back from kNow, so a negative distance lies in the future. The cast keeps the stamp an
// integer: ago(90) is 1781495910000.
Json ago(double seconds) { return Json(static_cast<int64_t>((kNow - seconds) * 1000)); }

class BaseApiTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    DeviceProfile::reset();
    Clock::useVirtual(kNow);
  }
  // PatternDatesBothWays ends with UTC still set, so this reset keeps that zone from reaching
  // tests outside the fixture.
  void TearDown() override {
    Clock::useReal();
    DeviceProfile::reset();
  }
};

// Each upper limit belongs to the smaller unit: 60 s is still 刚刚, 3600 s is 60分钟前 and 86400 s is
// 24小时前. Past a day the date takes over, with the year added when it differs from the current one.
TEST_F(BaseApiTexts, RecentTimeForms) {
  const std::pair<Json, const char*> cases[] = {
      {ago(30), "刚刚"},
      {ago(60), "刚刚"},
      {ago(90), "1分钟前"},
      {ago(3600), "60分钟前"},
      {ago(61 * 60), "1小时前"},
      {ago(86400), "24小时前"},
      {ago(30 * 3600), "06-14"},
      {ago(400 * 86400.0), "2025-05-11"},
      {ago(-3600), "刚刚"},  // the future
      {Json(0), ""},
      {Json("0"), ""},
      {Json("abc"), ""},
      {Json(std::to_string(static_cast<int64_t>((kNow - 90) * 1000))), "1分钟前"},  // as text
  };
  for (const auto& [stamp, text] : cases) EXPECT_EQ(BaseApi::getTimeRecnetTimeForm(stamp), text) << stamp;
}

TEST_F(BaseApiTexts, DateTimeForm) {
  EXPECT_EQ(BaseApi::getTimeDateTimeForm(ago(30 * 3600)), "06-14 06:00");
  // A future stamp keeps its year even within the current one, unlike the past stamp above.
  EXPECT_EQ(BaseApi::getTimeDateTimeForm(ago(-86400)), "2026-06-16 12:00");  // tomorrow
  EXPECT_EQ(BaseApi::getTimeDateTimeForm(ago(400 * 86400.0)), "2025-05-11 12:00");
  EXPECT_EQ(BaseApi::getTimeDateTimeForm(Json(0)), "");
}

TEST_F(BaseApiTexts, TheYearIsLeftOutUntilTheNewYearInTheDevicesZone) {
  // 2026-12-31 23:59:00 in Asia/Shanghai (15:59 UTC); a stamp of two days before.
  constexpr double kNewYearsEve = 1798732740;
  const Json before(static_cast<int64_t>((kNewYearsEve - 2 * 86400) * 1000));
  Clock::setVirtual(kNewYearsEve);
  EXPECT_EQ(BaseApi::getTimeRecnetTimeForm(before), "12-29");
  EXPECT_EQ(BaseApi::getTimeDateTimeForm(before), "12-29 23:59");
  // The clock now reads 00:01 on 1 January in Shanghai but 16:01 on 31 December in UTC, so the
  // zone alone decides whether the year is shown.
  Clock::advanceVirtual(120);  // 2027 in Shanghai
  EXPECT_EQ(BaseApi::getTimeRecnetTimeForm(before), "2026-12-29");
  EXPECT_EQ(BaseApi::getTimeDateTimeForm(before), "2026-12-29 23:59");
  DeviceProfile utc = DeviceProfile::current();
  utc.timeZoneIdentifier = "UTC";  // still 2026 there
  DeviceProfile::setCurrent(utc);
  EXPECT_EQ(BaseApi::getTimeRecnetTimeForm(before), "12-29");
  // Clock and zone both go back, so a year remembered from the earlier calls would show up here.
  Clock::setVirtual(kNewYearsEve);
  DeviceProfile::reset();
  EXPECT_EQ(BaseApi::getTimeRecnetTimeForm(before), "12-29") << "back in Shanghai's 2026";
}

// Each stamp is at least 36 hours old, so the table gets dates and no hour counts. One second
// either side of midnight must change the day: kMidnight - 1 is 06-12, and kMidnight + 86400 is
// 06-14.
TEST_F(BaseApiTexts, DatesOnEitherSideOfMidnightAndInAnotherZone) {
  // 2026-06-13 00:00:00 in Asia/Shanghai; kNow is two days later at noon.
  constexpr double kMidnight = 1781280000;
  const auto at = [](double seconds) { return Json(static_cast<int64_t>(seconds * 1000)); };
  const std::pair<double, const char*> cases[] = {
      {kMidnight + 60, "06-13"},           {kMidnight + 23 * 3600 - 1, "06-13"}, {kMidnight + 86400 - 1, "06-13"},
      {kMidnight + 86400, "06-14"},        {kMidnight - 1, "06-12"},            {kMidnight + 30, "06-13"},
      {kMidnight - 300 * 86400.0, "2025-08-17"},  // last year
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(BaseApi::getTimeRecnetTimeForm(at(seconds)), text) << seconds;
  DeviceProfile utc = DeviceProfile::current();
  utc.timeZoneIdentifier = "UTC";  // eight hours behind: still the 12th
  DeviceProfile::setCurrent(utc);
  EXPECT_EQ(BaseApi::getTimeRecnetTimeForm(at(kMidnight + 60)), "06-12");
  DeviceProfile::reset();
  EXPECT_EQ(BaseApi::getTimeRecnetTimeForm(at(kMidnight + 60)), "06-13");
}

// Units are cut down, not rounded: 45 days give 1月前. A stamp equal to now gives 未知, while a zero
// stamp gives an empty text.
TEST_F(BaseApiTexts, AgoTexts) {
  const std::pair<Json, const char*> cases[] = {
      {ago(59), "刚刚"},
      {ago(0), "未知"},
      {ago(-86400), "未知"},
      {ago(120), "2分钟前"},
      {ago(5 * 3600 + 10), "5小时前"},
      {ago(3 * 86400), "3天前"},
      {ago(45 * 86400), "1月前"},
      {ago(400 * 86400.0), "1年前"},
      {ago(-400 * 86400.0), "-1年前"},
      {Json(0), ""},
  };
  for (const auto& [stamp, text] : cases) EXPECT_EQ(BaseApi::dateInterval(stamp), text) << stamp;
  // The result is a signed fraction of minutes, so 30 s ahead is -0.5.
  EXPECT_DOUBLE_EQ(BaseApi::minutesFormNow(ago(90)), 1.5);
  EXPECT_DOUBLE_EQ(BaseApi::minutesFormNow(ago(-30)), -0.5);
}

TEST_F(BaseApiTexts, PatternDatesBothWays) {
  EXPECT_EQ(BaseApi::getTimeByTimeForm(ago(0)), "2026.06.15");
  EXPECT_EQ(BaseApi::getDateTimeWithTimeStr(ago(0), "yyyy年MM月dd日 HH:mm"), "2026年06月15日 12:00");
  EXPECT_EQ(BaseApi::getDateTimeWithTimeStr(ago(0), ""), "2026.06.15");
  EXPECT_EQ(BaseApi::getDateTimeWithTimeStr(Json(0), "yyyy"), "");

  // Midnight of the device's time zone, in milliseconds.
  EXPECT_EQ(BaseApi::getIntervalTimeWithTimeStr("2015.03.01", ""), "1425139200000");
  // 08:00 in Shanghai is midnight UTC, hence the same number as the UTC case at the end of this
  // test.
  EXPECT_EQ(BaseApi::getIntervalTimeWithTimeStr("2015-03-01 08:00", "yyyy-MM-dd HH:mm"), "1425168000000");
  // Empty text gives an empty result, but text that does not match the pattern gives "0".
  EXPECT_EQ(BaseApi::getIntervalTimeWithTimeStr("", ""), "");
  EXPECT_EQ(BaseApi::getIntervalTimeWithTimeStr("yesterday", ""), "0");

  DeviceProfile utc = DeviceProfile::current();
  utc.timeZoneIdentifier = "UTC";
  DeviceProfile::setCurrent(utc);
  EXPECT_EQ(BaseApi::getIntervalTimeWithTimeStr("2015.03.01", ""), "1425168000000");
}

// The calendar day decides, not the age: 20 hours before noon is 16:00 on the 14th, so it reads 昨天
// although less than a day has passed.
TEST_F(BaseApiTexts, TodayYesterdayOlder) {
  EXPECT_EQ(BaseApi::getTimeByTodayYesterdayOldDayThreeForms(ago(90 * 60)), "10:30");
  EXPECT_EQ(BaseApi::getTimeByTodayYesterdayOldDayThreeForms(ago(20 * 3600)), "昨天");
  EXPECT_EQ(BaseApi::getTimeByTodayYesterdayOldDayThreeForms(ago(14 * 86400)), "2026-06-01");
  EXPECT_EQ(BaseApi::getTimeByTodayYesterdayOldDayThreeForms(Json(0)), "");
}

// Exactly 10000 is still written out. Above it the count is divided by 10000 and halves go to the
// even neighbour: 2.5 gives 2万 and 3.5 gives 4万. The last case does not fit a signed 32-bit
// integer.
TEST(BaseApiNumbers, CountTextsInTensOfThousands) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},          {-5, "-5"},         {9999, "9999"},       {10000, "10000"},
      {10001, "1万"},    {14999, "1万"},     {15000, "2万"},       {25000, "2万"},
      {35000, "4万"},    {123456, "12万"},   {3000000000LL, "300000万"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(BaseApi::formattingNumber(number), text) << number;
}

}  // namespace
