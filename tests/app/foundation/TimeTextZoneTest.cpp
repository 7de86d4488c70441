/*
 * Runs the same time checks under three machine time zones to show that the texts follow the
 * device profile's zone instead. SetUp switches TZ and resets the profile before each test;
 * TearDown restores the real clock and the old TZ, as both are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/foundation/replies/ContestMessageReader.h"
#include "app/foundation/StoreTimeText.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceProfile.h"

namespace {

// The time texts follow the device profile (Asia/Shanghai by default), whatever
// zone the machine runs in.
class TimeTextZoneTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    // Copied before setenv, which may invalidate the pointer getenv returned. hadTz_ keeps an
    // unset TZ apart from an empty one.
    if (hadTz_) savedTz_ = tz;
    setenv("TZ", GetParam(), 1);
    tzset();
    DeviceProfile::reset();
  }
  void TearDown() override {
    Clock::useReal();
    if (hadTz_)
      setenv("TZ", savedTz_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string savedTz_;
  bool hadTz_ = false;
};

TEST_P(TimeTextZoneTest, MessageTimesAreInTheProfilesZone) {
  // Milliseconds are cut, not rounded: 1399355110999 still shows second 10.
  const struct {
    int64_t milliseconds;
    const char* text;
  } cases[] = {
      {1425139200000, "2015-03-01 00:00:00"},
      {1, "1970-01-01 08:00:00"},
      {1399355110999, "2014-05-06 13:45:10"},
      {1435680000000, "2015-07-01 00:00:00"},  // New York on summer time
  };
  for (const auto& c : cases)
    EXPECT_EQ(ContestMessageReader::convertTimeIntervalToString(c.milliseconds), c.text)
        << c.milliseconds;
}

TEST_P(TimeTextZoneTest, StoreTimesAreInTheProfilesZone) {
  // The texts use a twelve-hour clock with no morning or afternoon mark, so 13:00:05 reads
  // 01:00:05.
  Clock::useVirtual(1425139200.0 + 13 * 3600 + 5);  // 13:00:05 in Shanghai
  EXPECT_EQ(StoreTimeText::updateTime(), "2015-03-01 01:00:05");
  EXPECT_EQ(StoreTimeText::clockTime(), "01:00:05");
  // One second before midnight in Shanghai: 23:59:59 on the last day of February, shown as
  // 11:59:59.
  Clock::setVirtual(1425139200.0 - 1);
  EXPECT_EQ(StoreTimeText::updateTime(), "2015-02-28 11:59:59");
}

INSTANTIATE_TEST_SUITE_P(MachineZones, TimeTextZoneTest,
                         ::testing::Values("UTC", "America/New_York", "Asia/Shanghai"));

}  // namespace
