/*
 * Checks date helpers that turn times into relative texts, do date arithmetic and answer calendar
 * questions. A fixture freezes the clock at a known Wednesday morning, so texts that depend on the
 * present come out the same on each run. Times are seconds since 1970 held as doubles, except
 * where a helper takes or returns milliseconds. Some tests also swap the main bundle or the device
 * profile, which are shared settings that the fixture restores afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/widgets/NSDateCategory.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/NSBundle.h"
#include "tests/support/VirtualClockTest.h"

namespace dates = NSDateCategory;

namespace {

// Wednesday 14 January 2026, 10:00 in the device's time zone, as now.
class DateTextsTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    // The base set-up runs first and its tear-down last, so the fixture's own changes lie inside
    // the virtual clock's lifetime.
    VirtualClockTest::SetUp();
    now = *Calendar().dateFromComponents(2026, 1, 14, 10, 0, 0);
    Clock::setVirtual(now);
    midnight = *Calendar().dateFromComponents(2026, 1, 14);
  }
  void TearDown() override {
    NSBundle::setMainBundlePath("");
    DeviceProfile::reset();
    VirtualClockTest::TearDown();
  }
  // midnight is the start of the same day, ten hours before now; tests subtract from it to land on
  // yesterday.
  double now = 0, midnight = 0;
};

}  // namespace

TEST_F(DateTextsTest, MillisecondTimes) {
  const double may2014 = dates::dateWithTimeIntervalInMilliSecondSince1970(1400000000000.0);
  EXPECT_EQ(may2014, 1400000000.0);
  // A value already in seconds comes back undivided: the helper tells the two units apart by size.
  EXPECT_EQ(dates::dateWithTimeIntervalInMilliSecondSince1970(1400000000.0), may2014);
  EXPECT_EQ(dates::year(may2014), 2014);
  EXPECT_EQ(dates::month(may2014), 5);
  EXPECT_EQ(dates::timeIntervalSince1970InMilliSecond(may2014), 1400000000000.0);
  // This moment is 16:53:20 UTC on 13 May, so the expected 14 May relies on a device time zone
  // well east of UTC.
  EXPECT_EQ(dates::formattedTimeFromTimeInterval(1400000000000), "2014-05-14");
}

TEST_F(DateTextsTest, TheCountsHandedToTheTexts) {
  // A table of the test's own shows what each text is given.
  const auto folder = std::filesystem::temp_directory_path() / ("qm-date-texts-bundle-" + std::to_string(::getpid()));
  // The process id in the name keeps test runs working side by side out of each other's folder.
  std::filesystem::create_directories(folder);
  // The temporary stream is closed at the end of this statement, so the table is complete on disk
  // before the bundle is pointed at it. Its %.2f makes visible that one helper passes 90 / 60 =
  // 1.50 while the other passes a whole 1.00.
  std::ofstream(folder / "Localizable.strings") << "\"NSDateCategory.text2\" = \"%.2f minutes\";\n";
  NSBundle::setMainBundlePath(folder.string());
  EXPECT_EQ(dates::timeIntervalDescription(now - 90), "1.50 minutes");
  EXPECT_EQ(dates::formattedDateDescription(now - 90), "1.00 minutes");
  NSBundle::setMainBundlePath("");
  std::filesystem::remove_all(folder);
  EXPECT_EQ(dates::timeIntervalDescription(now - 90), "1分钟前");
  EXPECT_EQ(dates::formattedDateDescription(now - 90), "1分钟前");
}

TEST_F(DateTextsTest, RelativeTexts) {
  struct Case {
    const char* what;
    std::string text, expected;
  };
  // Counts are cut, not rounded: 9000 seconds are 2.5 hours and read as 2. Forty days back from 14
  // January is 5 December. A year counts as 31,536,000 seconds, and the extra 10 put the age just
  // past two of them. formattedDateDescription still counts hours at five but gives the clock time
  // at seven.
  const Case cases[] = {
      {"in the future", dates::timeIntervalDescription(now + 500), "刚刚"},
      {"half a minute", dates::timeIntervalDescription(now - 30), "刚刚"},
      {"two and a half hours", dates::timeIntervalDescription(now - 9000), "2小时前"},
      {"three days", dates::timeIntervalDescription(now - 3 * 86400), "3天前"},
      {"forty days", dates::timeIntervalDescription(now - 40 * 86400), "12月05日"},
      {"two years", dates::timeIntervalDescription(now - 2 * 31536000 - 10), "2年前"},
      {"seven hours, today", dates::formattedDateDescription(now - 7 * 3600), "今天 03:00"},
      {"five hours", dates::formattedDateDescription(now - 5 * 3600), "5小时前"},
      {"yesterday evening", dates::formattedDateDescription(midnight - 4 * 3600), "昨天 20:00"},
      {"three days, with the time", dates::formattedDateDescription(now - 3 * 86400), "2026-01-11 10:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;

  // The form widens with distance: time alone for today, a prefix for yesterday, the weekday at
  // three days and the full date at nine. The expected texts go through DateFormatter too, so
  // day-part and weekday names follow the device's language.
  EXPECT_EQ(dates::minuteDescription(now - 60), DateFormatter::format(now - 60, "ah:mm"));
  EXPECT_EQ(dates::minuteDescription(now - 86400), "昨天 " + DateFormatter::format(now - 86400, "ah:mm"));
  EXPECT_EQ(dates::minuteDescription(now - 3 * 86400), DateFormatter::format(now - 3 * 86400, "EEEE ah:mm"));
  EXPECT_EQ(dates::minuteDescription(now - 9 * 86400), DateFormatter::format(now - 9 * 86400, "yyyy-MM-dd ah:mm"));
}

TEST_F(DateTextsTest, TimeLabelsAroundMidnight) {
  std::string ext;
  EXPECT_EQ(dates::formattedTimeWithExt(midnight - 1800, ext), "昨天 23:30");
  // Half past midnight tomorrow: a time on the coming day is given without a date, just like one
  // today.
  EXPECT_EQ(dates::formattedTimeWithExt(midnight + 86400 + 1800, ext), "00:30");
  EXPECT_EQ(dates::formattedTimeWithExt(midnight - 2 * 86400, ext), "2026-01-12");

  // The text goes into the date pattern, where single quotes mark it as literal. It is passed by
  // reference and emptied by the call, so the second call prints the time alone.
  ext = "'开始 '";
  EXPECT_EQ(dates::formattedTimeWithExt(now, ext), "开始 10:00");
  EXPECT_TRUE(ext.empty());
  EXPECT_EQ(dates::formattedTimeWithExt(now, ext), "10:00");
}

TEST_F(DateTextsTest, YesterdayAcrossADaylightSavingChange) {
  DeviceProfile berlin = DeviceProfile::current();
  berlin.timeZoneIdentifier = "Europe/Berlin";
  DeviceProfile::setCurrent(berlin);
  // Summer time began on 30 March 2025: that day had 23 hours.
  const double monday = *Calendar().dateFromComponents(2025, 3, 31, 10, 0, 0);
  Clock::setVirtual(monday);
  const double sunday = *Calendar().dateFromComponents(2025, 3, 30, 9, 0, 0);
  // The midnights of Sunday and Monday are 23 hours apart here, and Sunday gets the weekday form,
  // not the one starting with \"昨天\".
  EXPECT_EQ(dates::minuteDescription(sunday), DateFormatter::format(sunday, "EEEE ah:mm"));
  // A fixed day is 86,400 seconds: across the change the wall-clock time moves.
  const double saturday = *Calendar().dateFromComponents(2025, 3, 29, 10, 0, 0);
  EXPECT_EQ(dates::hour(dates::dateByAddingDays(saturday, 1)), 11);
}

TEST_F(DateTextsTest, ArithmeticAndTests) {
  // Whole units are cut towards zero: 90 seconds give 1, and -90 give -1, not -2. Likewise 7199
  // seconds, one short of two hours, count as 1.
  EXPECT_EQ(dates::minutesAfterDate(now, now - 90), 1);
  EXPECT_EQ(dates::minutesAfterDate(now - 90, now), -1);
  EXPECT_EQ(dates::hoursBeforeDate(now, now + 7199), 1);
  EXPECT_EQ(dates::daysAfterDate(dates::dateWithDaysFromNow(3), now), 3);
  EXPECT_TRUE(dates::isToday(now - 3600));
  EXPECT_TRUE(dates::isTomorrow(dates::dateTomorrow()));
  EXPECT_TRUE(dates::isYesterday(midnight - 1));
  // Seven days on is the same weekday, but it belongs to the next week.
  EXPECT_FALSE(dates::isSameWeekAsDate(now, now + 7 * 86400));
  EXPECT_TRUE(dates::isSameWeekAsDate(now, now + 86400));
  EXPECT_TRUE(dates::isNextWeek(now + 7 * 86400));
  EXPECT_TRUE(dates::isThisMonth(now));
  // Twenty days back is 25 December 2025; the calendar year decides, not a distance of twelve
  // months.
  EXPECT_TRUE(dates::isLastYear(now - 20 * 86400));
  EXPECT_FALSE(dates::isEarlierThanDate(now, now));
  EXPECT_FALSE(dates::isLaterThanDate(now, now));
  EXPECT_TRUE(dates::isInPast(now - 1));
  EXPECT_TRUE(dates::isTypicallyWorkday(now));
  EXPECT_TRUE(dates::isTypicallyWeekend(now + 3 * 86400));  // Saturday
  // Weekdays count from Sunday as 1, so Wednesday is 4. The 14th is the second Wednesday of the
  // month, after the 7th.
  EXPECT_EQ(dates::weekday(now), 4);
  EXPECT_EQ(dates::nthWeekday(now), 2);
  EXPECT_EQ(dates::dateAtStartOfDay(now), midnight);
  EXPECT_EQ(dates::nearestHour(0), 10);
  EXPECT_EQ(dates::distanceInDaysToDate(now, now + 2 * 86400), 2);
  // From 1 November 2024 08:30, one year and two months lead to 1 January 2026. The 13 days left
  // split into one week and six days, then 1 hour 30 minutes remain.
  const auto offset = dates::componentsWithOffsetFromDate(now, *Calendar().dateFromComponents(2024, 11, 1, 8, 30, 0));
  EXPECT_EQ(offset.years, 1);
  EXPECT_EQ(offset.months, 2);
  EXPECT_EQ(offset.weeks, 1);
  EXPECT_EQ(offset.days, 6);
  EXPECT_EQ(offset.hours, 1);
  EXPECT_EQ(offset.minutes, 30);
}
