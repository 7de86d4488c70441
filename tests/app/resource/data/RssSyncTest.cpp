#include "app/resource/data/RssSync.h"

#include <gtest/gtest.h>

#include "app/resource/data/records/QMResInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/RssSyncUtils.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpResponse.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"

namespace rss_sync_test {

class Recorder : public RssSyncDelegate {
 public:
  struct Event {
    bool finished;
    int32_t action;
    std::optional<Json> result;
    ResModel object;
  };
  void RssSyncActionDidFinished(int32_t action, const std::optional<Json>& result, const ResModel& rssSite) override {
    events.push_back({true, action, result, rssSite});
  }
  void RssSyncActionDidFailed(int32_t action, const HttpResponse&, const ResModel& rssSite) override {
    events.push_back({false, action, std::nullopt, rssSite});
  }
  std::vector<Event> events;
};

std::shared_ptr<RssAppInfo> app(const std::string& aid) {
  auto info = std::make_shared<RssAppInfo>();
  info->siteUUID = aid;
  return info;
}

std::shared_ptr<rssSiteInfo> source(const std::string& id, int64_t type) {
  auto site = std::make_shared<rssSiteInfo>();
  site->siteUUID = id;
  site->siteType = type;
  return site;
}

class RssSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset();
    StoreTestHome::signIn("u1", "7");
  }
  void TearDown() override { RunLoop::main().reset(); }

  bool waitForEvents(size_t count) {
    return RunLoop::main().runUntil([&] { return recorder->events.size() >= count; }, 20);
  }

  StoreTestHome home;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<RssSync> sync = RssSync::create(recorder);
};

TEST_F(RssSyncTest, SourcesAndAppsGoToTheirEndpoints) {
  FakeService service;
  SettingsOverride settings(SettingsOverride::serviceHostsAt(service.baseUrl()));
  service.onJson(RssSync::kAddScribePath, {{"result", 1}});
  service.onJson(RssSync::kBindAppPath, {{"result", 1}});
  service.onText(RssSync::kCancelScribePath, "no json here");
  service.onJson(RssSync::kGetUserScribesPath, {{"result", 1}, {"scribeList", Json::array()}});

  sync->addRssToCloud(source("w1", rssSiteInfo::kWebReading));
  sync->addRssToCloud(app("a1"));
  sync->deleteRssFromCloud(source("r2", rssSiteInfo::kAudioBook));
  sync->getAllRssFromCloud(std::nullopt);
  sync->addRssToCloud(std::make_shared<QMResInfo>());
  ASSERT_TRUE(waitForEvents(4));

  const auto add = service.lastRequest(RssSync::kAddScribePath);
  EXPECT_EQ(add.queryValue("uuid"), "w1");
  EXPECT_EQ(add.queryValue("st"), "rss");
  EXPECT_EQ(add.queryValue("uid"), "u1");
  const auto bind = service.lastRequest(RssSync::kBindAppPath);
  EXPECT_EQ(bind.queryValue("aid"), "a1");
  EXPECT_EQ(bind.queryValue("productId"), "3");
  const auto cancel = service.lastRequest(RssSync::kCancelScribePath);
  EXPECT_EQ(cancel.queryValue("rzid"), "r2");
  EXPECT_EQ(cancel.queryValue("st"), "audio");
  EXPECT_EQ(service.lastRequest(RssSync::kGetUserScribesPath).queryValue("st"), "") << "every kind: no word";

  std::map<int32_t, int> actions;
  for (const auto& event : recorder->events) {
    EXPECT_TRUE(event.finished);
    ++actions[event.action];
    if (event.action == RssSync::kRemoveAction) {
      EXPECT_FALSE(event.result) << "a body that is no JSON";
    }
  }
  EXPECT_EQ(actions, (std::map<int32_t, int>{{0, 2}, {1, 1}, {2, 1}}));
  EXPECT_EQ(sync->runningRequestCount(), 0u) << "anything but a source or an app sends nothing";
}

TEST_F(RssSyncTest, AFailedBindOrUnbindReportsItsOwnActionSoItStaysPending) {
  std::string deadHost;
  {
    FakeService gone;
    deadHost = gone.baseUrl();
  }
  SettingsOverride settings(SettingsOverride::serviceHostsAt(deadHost));
  auto bound = app("a1");
  sync->addRssToCloud(bound);
  ASSERT_TRUE(waitForEvents(1));
  sync->deleteRssFromCloud(app("a2"));
  ASSERT_TRUE(waitForEvents(2));
  sync->getAllRssFromCloud(std::string("np"));
  ASSERT_TRUE(waitForEvents(3));
  EXPECT_FALSE(recorder->events[0].finished);
  EXPECT_EQ(recorder->events[0].action, RssSync::kAddAction) << "a failed bind: 0, not 2";
  EXPECT_EQ(resModelAs<RssAppInfo>(recorder->events[0].object), bound);
  EXPECT_EQ(recorder->events[1].action, RssSync::kRemoveAction);
  EXPECT_EQ(recorder->events[2].action, RssSync::kListAction);

  EXPECT_EQ(RssSync::completionActionForUrl("http://h/apis/other"), 1);
  EXPECT_EQ(RssSync::failureActionForUrl("http://h/apis/other"), 2);
}

TEST(RssSyncUtilsTest, SourceListAnswers) {
  using U = RssSyncUtils;
  EXPECT_FALSE(U::parseRssSite(Json{{"result", 0}, {"scribeList", {{{"scribeType", 2}, {"uuid", "x"}}}}}));
  EXPECT_FALSE(U::parseRssSite(Json{{"result", 1}, {"scribeList", Json::array()}}));
  EXPECT_FALSE(U::parseRssSite(Json::array()));
  auto none = U::parseRssSite(Json{{"result", 1}, {"scribeList", {{{"scribeType", 1}, {"uuid", "x"}}}}});
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty()) << "an unknown kind is dropped, the list stays";

  const Json answer = {{"result", "1"},
                       {"scribeList",
                        {{{"scribeType", 2}, {"uuid", ""}, {"rzid", 12345}, {"name", "Paper"}, {"cover", "c"}},
                         {{"scribeType", 3}, {"uuid", "v"}},
                         {{"scribeType", 4}, {"uuid", "a"}, {"itemCount", "20"}},
                         {{"scribeType", 5}, {"uuid", "w"}, {"cataid", 7}},
                         {{"scribeType", 9}, {"uuid", "z"}}}}};
  StoreTestHome::signIn("u1", "7");
  auto sites = U::parseRssSite(answer);
  StoreTestHome::signOut();
  ASSERT_TRUE(sites);
  ASSERT_EQ(sites->size(), 4u);
  EXPECT_EQ((*sites)[0]->siteUUID, "12345");
  EXPECT_EQ((*sites)[0]->siteType, rssSiteInfo::kNewspaper);
  EXPECT_EQ((*sites)[0]->siteName, "Paper");
  EXPECT_EQ((*sites)[0]->ppFidStr, "7") << "the current user's unit";
  EXPECT_EQ((*sites)[1]->siteType, rssSiteInfo::kVideo);
  EXPECT_EQ((*sites)[2]->siteChildCount, 20);
  EXPECT_EQ((*sites)[3]->siteType, rssSiteInfo::kWebReading);
  EXPECT_EQ((*sites)[3]->cateIdStr, "7");
}

TEST(RssSyncUtilsTest, PendingActionsAndTheFirstLaunchFlagArePerUser) {
  using U = RssSyncUtils;
  ScratchAppHome home;
  EXPECT_FALSE(U::allUnfinishedActionsForUSer("u1"));
  EXPECT_TRUE(U::saveUnFinishedAction(U::kAddAction, "s1", 1, "u1"));
  EXPECT_TRUE(U::saveUnFinishedAction(U::kRemoveAction, "s1", 1, "u1"));
  EXPECT_TRUE(U::saveUnFinishedAction(U::kAddAction, "s2", U::kAppType, "u1"));
  EXPECT_FALSE(U::saveUnFinishedAction(U::kAddAction, "", 1, "u1")) << "no source id: nothing kept";
  const Json stored = NSUserDefaults::standardUserDefaults().objectForKey("UnFinishedActionKey_u1");
  EXPECT_EQ(stored, (Json{{"s1", {{"RssType", 1}, {"RssSyncActionType", 1}}},
                          {"s2", {{"RssType", 4}, {"RssSyncActionType", 0}}}}));
  EXPECT_FALSE(U::allUnfinishedActionsForUSer("u2")) << "another user sees none of them";

  EXPECT_TRUE(U::removeUnFinishedActionOfSite("s2", "u1"));
  EXPECT_EQ(U::allUnfinishedActionsForUSer("u1")->size(), 1u);
  U::removeAllUnFinishedActionsForUSer("u1");
  EXPECT_FALSE(U::allUnfinishedActionsForUSer("u1"));

  EXPECT_TRUE(U::isFirstTimeLoginForUser("u1"));
  EXPECT_FALSE(U::isFirstTimeLoginForUser("u1"));
  EXPECT_TRUE(U::isFirstTimeLoginForUser("u2"));
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults().boolForKey("NotFirstTimeLaunchAppKey_u1"));
}

}  // namespace rss_sync_test
