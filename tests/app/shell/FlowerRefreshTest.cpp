/*
 * Runs FlowerConfigRefresh against a fake service and a local store, and checks when a stored
 * configuration is kept, replaced or absent. FlowerService answers the version question and the
 * fetch and counts each, while the fixture counts the change notices. The tests start a refresh,
 * run the main loop until the updating flag falls, and then compare the counts, the configuration
 * in AppState and the stored one. Store, AppState and counters carry over within a test, so a test
 * that runs several refreshes resets them in between.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/foundation/state/AppState.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/petal/data/PetalApi.h"
#include "app/petal/data/PetalSqlite.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/StartupStores.h"
#include "app/shell/FlowerConfigRefresh.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"

namespace flower_refresh_test {

// Only the version varies; the two flower entries stay the same, which is the size of 2 that the
// last test expects in flowerArray.
Json configuration(int64_t version) {
  return Json{{"version", version},
              {"flower",
               {{{"flowerType", 1}, {"petals", 1}, {"svalue", 1}, {"evalue", 9}, {"percentage", 50}},
                {{"flowerType", 2}, {"petals", 1}, {"svalue", 1}, {"evalue", 9}, {"percentage", 50}}}}};
}

// The configuration service: the version question (a "version" parameter) and
// the fetch (an "ftype" parameter) share one path.
class FlowerService {
 public:
  explicit FlowerService(int64_t serverVersion, double versionDelaySeconds = 0) {
    // The constructor's parameters are captured by value because the handler runs after the
    // constructor has returned. The counters are reached through this, so the object has to stay
    // in place while the service answers.
    service.on(PetalApi::kSuperFlowerConfigsPath, [=, this](const FakeService::Request& request) {
      FakeService::Answer answer;
      if (request.queryValue("ftype").empty()) {
        ++versionQuestions;
        // Holds back the answer so that a refresh is still under way when a test sends a second
        // trigger.
        std::this_thread::sleep_for(std::chrono::duration<double>(versionDelaySeconds));
        answer.body = jsonCompact(Json{{"result", 1}, {"msg", {{"version", serverVersion}}}});
      } else {
        ++fetches;
        answer.body = jsonCompact(Json{{"result", 1}, {"msg", configuration(serverVersion)}});
      }
      return answer;
    });
  }
  FakeService service;
  std::atomic<int> versionQuestions{0};
  std::atomic<int> fetches{0};
};

class FlowerRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset();
    createFlowerSqlite();
    // The callback captures the fixture, so the token is kept and TearDown removes the observer;
    // otherwise a later notice would reach a destroyed object.
    token = NSNotificationCenter::defaultCenter().addObserverForName(
        FlowerConfigInfo::kLocalFlowerConfigInfoChanged, nullptr, [this](const NSNotification&) { ++changes; });
  }
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(token);
    AppState::shared().resetState();
    RunLoop::main().reset();
  }
  // Returns false if the flag is still up when the limit of 20 is reached, which is why callers
  // assert the result.
  bool waitForTheRefresh() {
    return RunLoop::main().runUntil([] { return !FlowerConfigRefresh::isUpdatingFlowerConfig(); }, 20);
  }

  StoreTestHome home;
  NSNotificationCenter::ObserverToken token;
  int changes = 0;
};

TEST_F(FlowerRefreshTest, TheStoredConfigurationIsFetchedAgainOnlyWhenOlderOrOfAnOlderFormat) {
  struct Case {
    int64_t storedVersion;
    int64_t storedStamp;
    int64_t serverVersion;
    bool fetched;
  };
  // Stamp 4 is the current one. Stored 12 with stamp 4 is fetched again for server version 13 but
  // not for 12 or 11, so a lower server version does not replace it. With stamp 3 or 0 it is
  // fetched even though both versions are 12.
  const Case cases[] = {{12, 4, 12, false}, {12, 4, 11, false}, {12, 4, 13, true}, {12, 3, 12, true}, {12, 0, 12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.storedVersion << "/" << c.storedStamp << " server " << c.serverVersion);
    // Each case starts from its own stored row, an empty AppState and a zero count; the previous
    // case may have left version 13 in all of them.
    ASSERT_TRUE(PetalSqlite().clearFlowerConfigRecord());
    ASSERT_TRUE(PetalSqlite().saveFlowerConfigWithJson(jsonCompact(configuration(c.storedVersion)), c.storedVersion,
                                                       c.storedStamp, 0));
    AppState::shared().resetState();
    changes = 0;
    // A new server for each case starts its counters at 0, and the settings are pointed at it only
    // once it exists.
    FlowerService server(c.serverVersion);
    SettingsOverride settings(SettingsOverride::serviceHostsAt(server.service.baseUrl()));

    FlowerConfigRefresh::updateFlowerConfigIfNeed();
    // Checked before the loop runs, so the configuration seen here can only be the stored one,
    // even in the cases that go on to fetch.
    ASSERT_TRUE(AppState::shared().flowerConfig()) << "the stored configuration is installed at once";
    EXPECT_EQ(AppState::shared().flowerConfig()->version, c.storedVersion);
    ASSERT_TRUE(waitForTheRefresh());
    EXPECT_EQ(server.versionQuestions, 1);
    EXPECT_EQ(server.fetches, c.fetched ? 1 : 0);
    // Installing the stored configuration posts no change notice; only a fetched one does.
    EXPECT_EQ(changes, c.fetched ? 1 : 0);
    EXPECT_EQ(AppState::shared().flowerConfig()->version, c.fetched ? c.serverVersion : c.storedVersion);
    if (c.fetched) {
      // Read back from the store, to show that the fetched configuration was saved and not just
      // put into AppState.
      const Json stored = PetalSqlite().getFlowerConfigInfo();
      EXPECT_EQ(stored["version"], c.serverVersion);
      EXPECT_EQ(stored["vs"], 4) << "a fetched configuration carries the current stamp";
    }
  }
}

TEST_F(FlowerRefreshTest, WithoutAServerTheStoredConfigurationStays) {
  ASSERT_TRUE(PetalSqlite().saveFlowerConfigWithJson(jsonCompact(configuration(5)), 5, 4, 0));
  std::string deadHost;
  {
    // The inner block ends the service's life before its address is used, which leaves an address
    // where it no longer answers.
    FakeService gone;
    deadHost = gone.baseUrl();
  }
  SettingsOverride settings(SettingsOverride::serviceHostsAt(deadHost));
  FlowerConfigRefresh::updateFlowerConfigIfNeed();
  ASSERT_TRUE(waitForTheRefresh());
  EXPECT_EQ(AppState::shared().flowerConfig()->version, 5);
  EXPECT_EQ(changes, 0);

  ASSERT_TRUE(PetalSqlite().clearFlowerConfigRecord());
  // Clearing the store is not enough: version 5 is still in AppState from the first half and would
  // hide the result.
  AppState::shared().resetState();
  FlowerConfigRefresh::updateFlowerConfigIfNeed();
  ASSERT_TRUE(waitForTheRefresh());
  EXPECT_FALSE(AppState::shared().flowerConfig()) << "nothing stored and nothing fetched";
}

TEST_F(FlowerRefreshTest, TwoTriggersGiveOneRefreshAndOneNotice) {
  FlowerService server(13, 0.3);
  SettingsOverride settings(SettingsOverride::serviceHostsAt(server.service.baseUrl()));
  FlowerConfigRefresh::observeFlowerConfigRequests();
  // Registering twice is deliberate: together with the two posts below, it must still lead to one
  // question, one fetch and one notice.
  FlowerConfigRefresh::observeFlowerConfigRequests();
  NSNotificationCenter::defaultCenter().postNotificationName(FlowerConfigInfo::kUpdateLocalFlowerConfigInfoIfNeed);
  NSNotificationCenter::defaultCenter().postNotificationName(FlowerConfigInfo::kUpdateLocalFlowerConfigInfoIfNeed);
  // Relies on the 0.3 second delay of the version answer, which keeps the first refresh unfinished
  // at this point.
  EXPECT_TRUE(FlowerConfigRefresh::isUpdatingFlowerConfig());
  ASSERT_TRUE(waitForTheRefresh());
  // Runs on after the flag has fallen, so that a second refresh queued behind the first would show
  // in the counts.
  RunLoop::main().runFor(0.3);
  EXPECT_EQ(server.versionQuestions, 1);
  EXPECT_EQ(server.fetches, 1);
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(AppState::shared().flowerConfig());
  EXPECT_EQ(AppState::shared().flowerConfig()->flowerArray.size(), 2u);
  EXPECT_EQ(PetalSqlite().getFlowerConfigVersionWithType(0), 13);
}

}  // namespace flower_refresh_test
