/*
 * Checks that dates are written, read and counted by the rules of a time zone and a locale.
 * Formatters and calendars take both from the current DeviceProfile unless they are given their
 * own, so a test changes the profile to change the results. Nearly all times are offsets in
 * seconds from one fixed midnight in Shanghai, which makes the expected texts easy to work out.
 */
#include "platform/core/Calendar.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DeviceProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 2015-03-01 00:00:00 in Asia/Shanghai (UTC+8).
constexpr double kMarchFirst = 1425139200.0;

// The profile is shared by the whole process. Resetting it on both sides keeps a test clear of
// what ran before it and keeps its own zone and locale from leaking into the next.
class DateTest : public testing::Test {
 protected:
  void SetUp() override { DeviceProfile::reset(); }
  void TearDown() override { DeviceProfile::reset(); }
};

}  // namespace

// The expected texts rest on the default profile, Shanghai time and Chinese names. Eight hours
// before the epoch is therefore midnight on 1 January 1970, and one second before 1 March 2015 is
// 28 February, as 2015 is no leap year.
TEST_F(DateTest, FormatsInTheShanghaiZone) {
  struct Case { double time; const char* pattern; const char* text; };
  for (const Case& c : {Case{kMarchFirst, "yyyy.MM.dd", "2015.03.01"},
                        Case{kMarchFirst + 13 * 3600 + 5 * 60, "yyyy-MM-dd HH:mm", "2015-03-01 13:05"},
                        Case{kMarchFirst + 13 * 3600 + 5 * 60 + 9, "yyyyMMddHHmmss", "20150301130509"},
                        Case{kMarchFirst, "MM月dd日", "03月01日"},
                        Case{kMarchFirst + 15 * 3600, "yyyy-MM-dd hh:mm:ss", "2015-03-01 03:00:00"},
                        Case{kMarchFirst, "EEEE", "星期日"},
                        Case{kMarchFirst + 15 * 3600, "a", "下午"},
                        Case{-8 * 3600, "yyyy-MM-dd HH:mm", "1970-01-01 00:00"},
                        Case{kMarchFirst - 1, "MM-dd HH:mm:ss", "02-28 23:59:59"}}) {
    EXPECT_EQ(DateFormatter::format(c.time, c.pattern), c.text) << c.pattern;
  }
}

TEST_F(DateTest, ParsesWholeTextsOnly) {
  EXPECT_EQ(DateFormatter::parse("2015.03.01", "yyyy.MM.dd"), kMarchFirst);
  EXPECT_EQ(DateFormatter::parse("2015-03-01 13:05", "yyyy-MM-dd HH:mm"), kMarchFirst + 13 * 3600 + 300);
  // 13:05:09 is 46800 + 300 + 9 = 47109 seconds after midnight.
  EXPECT_EQ(DateFormatter::parse("20150301130509", "yyyyMMddHHmmss"), kMarchFirst + 47109);
  // "hh" without a day-period mark reads as morning. Formatting 15:00 with this pattern gives the
  // same text, so such a pattern does not round-trip in the afternoon.
  EXPECT_EQ(DateFormatter::parse("2015-03-01 03:00:00", "yyyy-MM-dd hh:mm:ss"), kMarchFirst + 3 * 3600);
  // Text left over, a month 13, a 30 February and other separators are all refused; no date is
  // rolled over into the next month.
  for (const char* bad : {"", "2015.03.01x", "2015.13.01", "2015.02.30", "yesterday", "2015-03-01"}) {
    EXPECT_EQ(DateFormatter::parse(bad, "yyyy.MM.dd"), std::nullopt) << bad;
  }
}

TEST_F(DateTest, FollowsTheDeviceZoneAndLocale) {
  DeviceProfile profile;
  profile.timeZoneIdentifier = "UTC";
  profile.localeIdentifier = "en_US";
  DeviceProfile::setCurrent(profile);
  // Shanghai is eight hours ahead of UTC, so its midnight is 16:00 on the day before, a Saturday.
  EXPECT_EQ(DateFormatter::format(kMarchFirst, "yyyy-MM-dd HH:mm EEEE"), "2015-02-28 16:00 Saturday");
  // The cached current calendar follows the profile: another zone, another calendar.
  EXPECT_EQ(Calendar::current().components(kMarchFirst).hour, 16);
  profile.timeZoneIdentifier = "Asia/Tokyo";
  DeviceProfile::setCurrent(profile);
  // Tokyo is nine hours ahead of UTC: 16:00 + 9 gives 01:00 on 1 March.
  EXPECT_EQ(Calendar::current().components(kMarchFirst).hour, 1);
  const DateFormatter explicitZone("HH:mm", "Asia/Tokyo", "ja_JP");
  EXPECT_EQ(explicitZone.stringFromDate(kMarchFirst), "01:00");
  // An unknown zone does not fall back to another one: the formatter is invalid, writes an empty
  // text and reads nothing.
  const DateFormatter broken("HH:mm", "Nowhere/Invalid", "en_US");
  EXPECT_FALSE(broken.isValid());
  EXPECT_EQ(broken.stringFromDate(kMarchFirst), "");
  EXPECT_EQ(broken.dateFromString("01:00"), std::nullopt);
}

TEST_F(DateTest, StylesGiveTheLocalesOwnForms) {
  using S = DateFormatter::Style;
  struct Case {
    const char* locale;
    S date, time;
    std::vector<const char*> parts;
  };
  const std::vector<Case> cases = {
      {"zh_CN", S::kMedium, S::kShort, {"2015年3月1日", "13:05"}},
      {"en_US", S::kMedium, S::kShort, {"Mar 1, 2015", "1:05"}},
      {"en_US", S::kNone, S::kShort, {"1:05"}},
      {"en_US", S::kLong, S::kNone, {"March 1, 2015"}},
  };
  for (const Case& c : cases) {
    DeviceProfile profile;
    profile.localeIdentifier = c.locale;
    DeviceProfile::setCurrent(profile);
    const std::string shown = DateFormatter::localizedString(kMarchFirst + 13 * 3600 + 5 * 60, c.date, c.time);
    // Only parts of the text are looked for, so the check does not depend on what the locale puts
    // around them, such as a day-period mark.
    for (const char* part : c.parts) EXPECT_NE(shown.find(part), std::string::npos) << c.locale << ": " << shown;
  }
  EXPECT_EQ(DateFormatter::localizedString(kMarchFirst, S::kNone, S::kShort).find("2015"), std::string::npos);
  EXPECT_EQ(DateFormatter::localizedString(kMarchFirst, S::kNone, S::kNone), "");
}

TEST_F(DateTest, CalendarComponentsAndDifferences) {
  const Calendar calendar;
  const DateComponents d = calendar.components(kMarchFirst + 13 * 3600 + 5 * 60 + 9);
  EXPECT_EQ(d.year, 2015);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.day, 1);
  EXPECT_EQ(d.hour, 13);
  EXPECT_EQ(d.minute, 5);
  EXPECT_EQ(d.second, 9);
  EXPECT_EQ(d.weekday, 1);  // Sunday
  // 31 days of January, 28 of February and 1 of March make 60.
  EXPECT_EQ(d.dayOfYear, 60);
  // zh_CN weeks begin on Monday, so Sunday 1 March closes week 9.
  EXPECT_EQ(calendar.firstWeekday(), 2);
  EXPECT_EQ(calendar.weekOfYear(kMarchFirst), 9);
  EXPECT_EQ(calendar.weekOfYear(kMarchFirst + 86400), 10);
  // With weeks that begin on Sunday, the same day opens week 10 instead of closing week 9.
  EXPECT_EQ(Calendar("Asia/Shanghai", "en_US").weekOfYear(kMarchFirst), 10);

  EXPECT_EQ(calendar.dateFromComponents(2015, 3, 1), kMarchFirst);
  EXPECT_EQ(calendar.dateFromComponents(2015, 2, 29), std::nullopt);
  // 80000 seconds is 22:13:20, still the same day.
  EXPECT_EQ(calendar.startOfDay(kMarchFirst + 80000), kMarchFirst);
  EXPECT_TRUE(calendar.isSameDay(kMarchFirst, kMarchFirst + 86399));
  EXPECT_FALSE(calendar.isSameDay(kMarchFirst - 1, kMarchFirst));

  const double jan31 = *calendar.dateFromComponents(2015, 1, 31);
  const double feb28 = *calendar.dateFromComponents(2015, 2, 28);
  // Adding a month to 31 January gives 28 February, so that is one whole month.
  EXPECT_EQ(calendar.difference(Calendar::Unit::Month, jan31, feb28), 1);
  // One second short of the full month counts as none: differences are whole units, with the rest
  // dropped. In the same way 7199 seconds are 1 hour below.
  EXPECT_EQ(calendar.difference(Calendar::Unit::Month, jan31, feb28 - 1), 0);
  EXPECT_EQ(calendar.difference(Calendar::Unit::Day, jan31, feb28), 28);
  EXPECT_EQ(calendar.difference(Calendar::Unit::Day, feb28, jan31), -28);
  EXPECT_EQ(calendar.difference(Calendar::Unit::Hour, jan31, jan31 + 7199), 1);
  EXPECT_EQ(calendar.difference(Calendar::Unit::Year, jan31, *calendar.dateFromComponents(2025, 1, 31)), 10);
  // Counts midnights crossed, not spans of 24 hours: 23:00 to 01:00 is two hours, yet one day.
  EXPECT_EQ(calendar.daysBetweenDates(kMarchFirst - 3600, kMarchFirst + 3600), 1);
  // February has no 31st, so the result is held at its last day, which agrees with the month
  // difference above.
  EXPECT_EQ(calendar.dateByAdding(Calendar::Unit::Month, 1, jan31), *calendar.dateFromComponents(2015, 2, 28));
  EXPECT_EQ(calendar.dateByAdding(Calendar::Unit::Day, -1, kMarchFirst), kMarchFirst - 86400);
}
