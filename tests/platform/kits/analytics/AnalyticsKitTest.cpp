/*
 * Drives the static MobClick interface against a fake HTTP collector and checks what is sent and
 * what stays behind. An event is first written to a log file and later posted to the collector as
 * part of a JSON body, so the tests compare two sides: the requests the collector got and the
 * lines still waiting in the file. Sending is asynchronous, which is why waitUntilIdle comes
 * before the checks on either side. The fixture puts the process-wide state (clock, run loop,
 * application, settings) into a known condition around each test. The last test leaves MobClick
 * out and works on a log file of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/kits/analytics/AnalyticsEventLog.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIApplication.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/TestFiles.h"

namespace analytics_kit_test {

constexpr const char* kAppKey = "54bcc1703bebdb38790dcd0a";

class AnalyticsKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    RunLoop::main().reset();
    UIApplication::sharedApplication().reset();
    home = std::make_unique<ScratchAppHome>("qm-analytics");
    ASSERT_TRUE(home->ok());
    VendorKitSettings::setOverride(Json{{"analytics", {{"collectorURL", collector.url("/collect")}}}});
    // The answer the tests start from; a test that wants a refusal replaces it for the same path
    // and puts it back later.
    collector.onJson("/collect", Json{{"result", 1}});
  }
  void TearDown() override {
    // MobClick is static, so its state would leak into the next test. It is reset first, while the
    // settings override, the home folder and the virtual clock it worked with are still in place.
    MobClick::reset();
    VendorKitSettings::setOverride(std::nullopt);
    UIApplication::sharedApplication().reset();
    home.reset();
    RunLoop::main().reset();
    Clock::useReal();
  }
  // Requests are numbered from 0 in the order they came. A request that was not made or a body
  // that does not parse gives an empty list, so the caller's size check fails instead of an index
  // running out of range.
  std::vector<Json> sentEvents(size_t request) {
    auto requests = collector.requestsTo("/collect");
    if (request >= requests.size()) return {};
    auto body = parseJsonLenient(requests[request].body);
    if (!body) return {};
    return (*body)["events"].get<std::vector<Json>>();
  }
  // Counts through a new log object on MobClick's path, so the tests need no access to the log
  // MobClick itself uses.
  static size_t waiting() { return AnalyticsEventLog(MobClick::eventLogPath()).count(); }

  FakeService collector;
  std::unique_ptr<ScratchAppHome> home;
};

}  // namespace analytics_kit_test

using analytics_kit_test::AnalyticsKitTest;

TEST_F(AnalyticsKitTest, EventsGoInBatchesAtStartAndWhenTheApplicationLeavesTheScreen) {
  MobClick::event("openAttention");  // before the start: kept for the first batch
  MobClick::startWithAppkey(analytics_kit_test::kAppKey, BATCH, "");
  MobClick::waitUntilIdle();
  ASSERT_EQ(collector.requestCount("/collect"), 1u);
  const FakeService::Request first = collector.lastRequest("/collect");
  EXPECT_EQ(first.method, "POST");
  EXPECT_EQ(first.header("Content-Type"), "application/json");
  auto body = parseJsonLenient(first.body);
  ASSERT_TRUE(body);
  EXPECT_EQ((*body)["appkey"], analytics_kit_test::kAppKey);
  EXPECT_EQ((*body)["channel"], "");
  ASSERT_EQ(sentEvents(0).size(), 1u);
  EXPECT_EQ(sentEvents(0)[0]["id"], "openAttention");

  MobClick::event("sendMessage");
  MobClick::event("sendMessage", "voice");
  MobClick::eventAttributes("getIntoTheme", Json{{"cateId", "100000001"}});
  MobClick::waitUntilIdle();
  // With BATCH, an event after the start only goes to the file: the request count is still the one
  // from the start, and the three new events wait.
  EXPECT_EQ(collector.requestCount("/collect"), 1u);
  EXPECT_EQ(waiting(), 3u);

  // Leaving the screen is the second moment a batch goes out; no further event and no call to
  // sendPending is needed.
  UIApplication::sharedApplication().simulateStateChange(UIApplicationStateBackground);
  MobClick::waitUntilIdle();
  ASSERT_EQ(collector.requestCount("/collect"), 2u);
  const std::vector<Json> batch = sentEvents(1);
  ASSERT_EQ(batch.size(), 3u);
  EXPECT_EQ(batch[0]["id"], "sendMessage");
  EXPECT_FALSE(batch[0].contains("label"));
  EXPECT_EQ(batch[1]["label"], "voice");
  EXPECT_EQ(batch[2]["attributes"]["cateId"], "100000001");
  // An exact comparison works only because events are stamped from the virtual clock.
  EXPECT_EQ(batch[0]["time"], Clock::kDefaultVirtualStart);
  EXPECT_EQ(batch[0]["session"], batch[2]["session"]);
  EXPECT_EQ(waiting(), 0u);
}

TEST_F(AnalyticsKitTest, ABatchTheCollectorRefusesStaysAndRealTimeSendsEachEvent) {
  collector.onText("/collect", "busy", 503);
  MobClick::startWithAppkey(analytics_kit_test::kAppKey, BATCH, "appstore");
  MobClick::event("sendMessage");
  // The start had nothing to send, so the one request counted below comes from this call.
  MobClick::sendPending();
  MobClick::waitUntilIdle();
  EXPECT_EQ(collector.requestCount("/collect"), 1u);  // nothing was waiting at the start
  // The 503 answer must not cost the event: it leaves the file only after a batch was accepted.
  EXPECT_EQ(waiting(), 1u);

  collector.onJson("/collect", Json{{"result", 1}});
  // Starting again sends the event left from the refused batch, whatever the new policy. The wait
  // and the zero check make sure that is over before the requests are counted.
  MobClick::startWithAppkey(analytics_kit_test::kAppKey, REALTIME, "appstore");
  MobClick::waitUntilIdle();
  EXPECT_EQ(waiting(), 0u);
  const size_t before = collector.requestCount("/collect");
  MobClick::event("sendMessage");
  MobClick::event("sendMessage");
  MobClick::waitUntilIdle();
  // Two events make two requests here; a batch of both would give before + 1.
  EXPECT_EQ(collector.requestCount("/collect"), before + 2);
  EXPECT_EQ(parseJsonLenient(collector.lastRequest("/collect").body).value()["channel"], "appstore");
}

TEST_F(AnalyticsKitTest, TheEventFileStaysUnderOneMebibyteAndKeepsTheNewest) {
  VendorKitSettings::setValue("analytics", "collectorURL", "");  // nothing is sent
  // Each label has at least 121 characters, so 12000 of them are over 1,452,000 bytes even without
  // the JSON around them. That is more than a mebibyte (1,048,576), so the log has to drop lines.
  const std::string label(120, 'x');
  const int total = 12000;
  for (int i = 0; i < total; ++i) MobClick::event("sendMessage", label + std::to_string(i));
  MobClick::waitUntilIdle();
  AnalyticsEventLog log(MobClick::eventLogPath());
  EXPECT_LE(log.fileSize(), AnalyticsEventLog::kMaxFileBytes);
  // The lower bound catches a log that throws away far more than it must when it trims.
  EXPECT_GT(log.fileSize(), AnalyticsEventLog::kMaxFileBytes / 2);
  const size_t kept = log.count();
  ASSERT_GT(kept, 0u);
  EXPECT_LT(kept, static_cast<size_t>(total));
  // Both limits are wide enough to cut nothing, so the list must be as long as the count.
  std::vector<Json> all = log.oldest(total, AnalyticsEventLog::kMaxFileBytes);
  ASSERT_EQ(all.size(), kept);
  EXPECT_EQ(all.back()["label"], label + std::to_string(total - 1));
  // What is kept is one unbroken run up to the newest. With 5000 kept, for example, the first
  // would be number 12000 - 5000 = 7000.
  EXPECT_EQ(all.front()["label"], label + std::to_string(total - static_cast<int>(kept)));
}

TEST_F(AnalyticsKitTest, TheLogHandsOutItsOldestByCountAndSizeAndSkipsALineCutOff) {
  AnalyticsEventLog log(home->path() + "/log/events.jsonl");
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(log.append(Json{{"id", "e" + std::to_string(i)}}));
  EXPECT_EQ(log.oldest(3, 1 << 20).size(), 3u);
  // Two lines would take about 24 bytes and pass the limit of 20, so the size ends the list at one
  // although the count allows ten.
  EXPECT_EQ(log.oldest(10, 20).size(), 1u);  // one line is about 12 bytes
  ASSERT_TRUE(log.removeOldest(2));
  EXPECT_EQ(log.oldest(10, 1 << 20).front()["id"], "e2");
  // A crash in the middle of a line: the part is not an event.
  test_files::writeFile(log.path(), test_files::readFile(log.path()) + "{\"id\":\"cut");
  // Left are e2, e3 and e4; the part without a line end is not counted.
  EXPECT_EQ(log.count(), 3u);
  // The next event starts a line of its own; the cut part stays a damaged one.
  ASSERT_TRUE(log.append(Json{{"id", "after"}}));
  // Five lines now: e2, e3, e4, the damaged one and the new one. The damaged line keeps its place
  // as an empty value, so the index in the list still matches the line in the file.
  std::vector<Json> events = log.oldest(10, 1 << 20);
  ASSERT_EQ(events.size(), 5u);
  EXPECT_TRUE(events[3].empty());
  EXPECT_EQ(events[4]["id"], "after");
}
