/*
 * Runs the shared report manager against a local fake service, with the test's own thread driving
 * the main run loop. A logged resource either leaves no queue at all or creates one that
 * `hasQueue()` shows until its reports are done. The manager is one object for all the tests, so a
 * test that starts a queue spins the loop until the queue is gone before it reads the recorded
 * requests.
 */
#include "app/subscriptions/data/RecentResManger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/resource/data/records/QMResInfo.h"
#include "platform/core/RunLoop.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"

namespace recent_res_test {

QMResInfo resource(const std::string& code, const std::string& key) {
  QMResInfo res;
  res.cateIdStr = code;
  res.resUID = key;
  return res;
}

class RecentResMangerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset();
    StoreTestHome::signIn("u1", "7");
    // Each report is held a moment, so that two running at once would overlap.
    service.on(RecentResManger::kAddUserOperLogPath, [this](const FakeService::Request&) {
      // Raises the maximum without a lock: a failed exchange reloads `seen`, and the loop ends
      // once the maximum is at least `now`. With `now` 2 and `seen` 1 it stores 2.
      const int now = ++inFlight;
      int seen = mostInFlight.load();
      while (now > seen && !mostInFlight.compare_exchange_weak(seen, now)) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      --inFlight;
      FakeService::Answer answer;
      answer.body = R"({"result":1})";
      return answer;
    });
  }
  void TearDown() override { RunLoop::main().reset(); }

  // Order matters here: `settings` takes its hosts from `service.baseUrl()`, so `service` has to
  // be constructed first.
  StoreTestHome home;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
  std::atomic<int> inFlight{0};
  std::atomic<int> mostInFlight{0};
  RecentResManger& logger = RecentResManger::sharedManager();
};

TEST_F(RecentResMangerTest, OnlyCoursesAreReported) {
  for (const char* code : {"0", "100000013", "100000008", "100000017", "100000001"}) {
    const QMResInfo res = resource(code, "k");
    logger.logRecentEventWithQMResInfor(&res);
  }
  logger.logRecentEventWithQMResInfor(nullptr);
  EXPECT_FALSE(logger.hasQueue()) << "nothing to report: no queue";
  // Gives a report that was wrongly put off to the loop time to arrive before the count is read.
  RunLoop::main().runFor(0.2);
  EXPECT_EQ(service.requestCount(RecentResManger::kAddUserOperLogPath), 0u);

  const QMResInfo course = resource("100000002", "");
  logger.logRecentEventWithQMResInfor(&course);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !logger.hasQueue(); }, 20));
  const auto request = service.lastRequest(RecentResManger::kAddUserOperLogPath);
  EXPECT_EQ(request.queryValue("cataid"), "100000002");
  EXPECT_EQ(request.queryValue("uid"), "u1");
  // Compares the names themselves, so a `key` sent with an empty value would fail as well.
  for (const auto& [key, value] : request.query) EXPECT_NE(key, "key") << "an empty key stays out of the query";
}

TEST_F(RecentResMangerTest, TwoCoursesGoOutInTurnOnOneQueue) {
  // Both are logged before the loop runs, so the second one has to wait behind the first.
  const QMResInfo first = resource("100000002", "c1");
  const QMResInfo second = resource("100000002", "c2tea");
  logger.logRecentEventWithQMResInfor(&first);
  logger.logRecentEventWithQMResInfor(&second);
  ASSERT_TRUE(logger.hasQueue());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !logger.hasQueue(); }, 20)) << "the queue goes when empty";
  const auto requests = service.requestsTo(RecentResManger::kAddUserOperLogPath);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].queryValue("key"), "c1");
  EXPECT_EQ(requests[1].queryValue("key"), "c2tea");
  EXPECT_EQ(mostInFlight, 1) << "one at a time";
}

TEST_F(RecentResMangerTest, AFailedReportIsDroppedSilently) {
  std::string deadHost;
  {
    // Its destruction at the end of the block leaves an address that no longer has this service
    // behind it.
    FakeService gone;
    deadHost = gone.baseUrl();
  }
  SettingsOverride unreachable(SettingsOverride::serviceHostsAt(deadHost));
  const QMResInfo course = resource("100000002", "c1");
  logger.logRecentEventWithQMResInfor(&course);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !logger.hasQueue(); }, 20));
  RunLoop::main().runFor(0.2);
  // The count is that of the fixture's service, still running but no longer the configured host.
  EXPECT_EQ(service.requestCount(RecentResManger::kAddUserOperLogPath), 0u) << "never repeated elsewhere";
}

}  // namespace recent_res_test
