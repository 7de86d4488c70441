#include "app/resource/data/ResSync.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/group/data/records/GroupInfo.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/NetError.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"

namespace res_sync_test {

// Every callback, in the order heard.
class Recorder : public ResSyncDelegate {
 public:
  struct Event {
    bool finished;
    int32_t action;
    std::string body;
    int errorCode;
    ResModel object;
  };
  void ResSyncActionDidFinished(int32_t action, const std::string& result, const ResModel& rssSite) override {
    events.push_back({true, action, result, 0, rssSite});
  }
  void ResSyncActionDidFailed(int32_t action, const HttpResponse& error, const ResModel& rssSite) override {
    events.push_back({false, action, "", error.errorCode, rssSite});
  }
  std::vector<Event> events;
};

std::shared_ptr<QMResInfo> resource(const std::string& key, const std::string& code, int64_t parentFid) {
  auto res = std::make_shared<QMResInfo>();
  res->resUID = key;
  res->cateIdStr = code;
  res->parentFid = parentFid;
  return res;
}

std::vector<std::string> queryKeys(const FakeService::Request& request) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : request.query) keys.push_back(key);
  return keys;
}

class ResSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset();
    StoreTestHome::signIn("u1", "7");
    for (const char* path : {ResSync::kAddSubscribePath, ResSync::kCancelSubscribePath, ResSync::kGetSubscribePath,
                             ResSync::kStickSubscribePath, ResSync::kMoveFolderPath, ResSync::kDelCustomFolderPath,
                             ResSync::kGetSubscribeAppPath, ResSync::kGetUserOperLogsPath,
                             ResSync::kSubsStuCourseBatchPath, ResSync::kGetSubscribeByUidPath}) {
      service.onJson(path, {{"result", 1}, {"path", path}});
    }
  }
  void TearDown() override { RunLoop::main().reset(); }

  bool waitForEvents(size_t count) {
    return RunLoop::main().runUntil([&] { return recorder->events.size() >= count; }, 20);
  }

  StoreTestHome home;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<ResSync> sync = ResSync::create(recorder);
};

TEST_F(ResSyncTest, TheActionCodeFollowsTheEndpointOfTheUrl) {
  const std::pair<std::string, int32_t> cases[] = {
      {"http://h/apis/subscribe/addSubscribe.jspx?token=1", ResSync::kAddSubscribe},
      {"http://h/APIS/Subscribe/CANCELSUBSCRIBE.JSPX", ResSync::kCancelSubscribe},
      {"http://h/apis/subscribe/cancelStickSubscribe.jspx?x=/apis/subscribe/cancelSubscribe.jspx",
       ResSync::kCancelStickSubscribe},
      {"http://h/apis/subscribe/getSubscribeByUid.jspx", ResSync::kGetSubscribeByUid},
      {"http://h/apis/subscribe/getSubscribe.jspx", ResSync::kGetSubscribe},
      {"http://h/apis/facade/subsStuCourseBatch.jspx", ResSync::kSubsStuCourseBatch},
      {"http://h/apis/other.jspx", ResSync::kUnknownAction},
  };
  for (const auto& [url, action] : cases) EXPECT_EQ(ResSync::actionForUrl(url), action) << url;

  sync->getAllResFromCloudForHomepage();
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_TRUE(recorder->events[0].finished);
  EXPECT_EQ(recorder->events[0].action, ResSync::kGetSubscribeApp);
  EXPECT_TRUE(resModelIsEmpty(recorder->events[0].object));
}

TEST_F(ResSyncTest, ListRequestsAskForEverythingAndNameNoUserWhereTheCookieDoes) {
  sync->getAllResFromCloud();
  sync->getUserRecentResWithPage(3);
  sync->getAllResFromCloudWithUserUID("other");
  ASSERT_TRUE(waitForEvents(3));
  const auto list = service.lastRequest(ResSync::kGetSubscribePath);
  EXPECT_EQ(list.method, "GET");
  EXPECT_EQ(queryKeys(list),
            (std::vector<std::string>{"token", "_time", "version", "refresh", "cpage", "pageSize", "inf_enc"}));
  EXPECT_EQ(list.queryValue("pageSize"), "32767");
  EXPECT_EQ(list.queryValue("cpage"), "1");
  EXPECT_EQ(list.queryValue("version"), "8.0");
  const auto recent = service.lastRequest(ResSync::kGetUserOperLogsPath);
  EXPECT_EQ(recent.queryValue("uid"), "u1");
  EXPECT_EQ(recent.queryValue("page"), "3");
  EXPECT_EQ(recent.queryValue("pageSize"), "50");
  EXPECT_EQ(service.lastRequest(ResSync::kGetSubscribeByUidPath).queryValue("uid"), "other");
}

TEST_F(ResSyncTest, SubscribeSendsTheIdentityOfEachKindAndCarriesItsObject) {
  auto app = std::make_shared<RssAppInfo>();
  app->siteUUID = "a 1&2";
  app->cateIdStr = "0";
  app->parentFid = 12;
  app->jsonContent = R"({"aid":"a 1&2","appname":"图书馆"})";
  sync->addResToCloud(app);
  ASSERT_TRUE(waitForEvents(1));
  auto request = service.lastRequest(ResSync::kAddSubscribePath);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(queryKeys(request), (std::vector<std::string>{"token", "_time", "version", "productId", "uid", "cfid",
                                                          "cataid", "key", "inf_enc"}));
  EXPECT_EQ(request.queryValue("key"), "a 1&2") << "each value is one query component";
  EXPECT_EQ(request.queryValue("cfid"), "12");
  EXPECT_EQ(request.queryValue("uid"), "u1");
  EXPECT_EQ(request.formValue("content"), app->jsonContent);
  EXPECT_EQ(resModelAs<RssAppInfo>(recorder->events[0].object), app);
  EXPECT_EQ(recorder->events[0].action, ResSync::kAddSubscribe);
  EXPECT_NE(recorder->events[0].body.find("addSubscribe"), std::string::npos);

  auto site = std::make_shared<rssSiteInfo>();
  site->siteUUID = "s";
  site->siteType = rssSiteInfo::kNewspaper;
  sync->deleteResFromCloud(site);
  auto group = GroupInfo::configGroupInfo(R"({"bbsid":"b7","name":"G"})");
  sync->addResToCloud(group);
  ASSERT_TRUE(waitForEvents(3));
  request = service.lastRequest(ResSync::kCancelSubscribePath);
  EXPECT_EQ(request.queryValue("cataid"), "100000005");
  EXPECT_EQ(request.queryValue("key"), "s");
  EXPECT_EQ(queryKeys(request), (std::vector<std::string>{"token", "_time", "version", "productId", "uid", "cataid",
                                                          "key", "inf_enc"}))
      << "an unsubscription names no folder";
  request = service.lastRequest(ResSync::kAddSubscribePath);
  EXPECT_EQ(request.queryValue("key"), "b7");
  EXPECT_EQ(request.queryValue("cataid"), "100000013");
  EXPECT_EQ(request.queryValue("cfid"), "-1");
}

TEST_F(ResSyncTest, RecordOperationsOfOtherKindsCarryOnlyTheUser) {
  sync->signTopForResToCloud(std::make_shared<RssAppInfo>());
  sync->deleteFolderFromCloud(std::make_shared<QMResInfo>());
  ASSERT_TRUE(waitForEvents(2));
  EXPECT_EQ(queryKeys(service.lastRequest(ResSync::kStickSubscribePath)),
            (std::vector<std::string>{"token", "_time", "version", "productId", "uid", "inf_enc"}));
  EXPECT_EQ(queryKeys(service.lastRequest(ResSync::kDelCustomFolderPath)),
            (std::vector<std::string>{"token", "_time", "version", "productId", "uid", "inf_enc"}));

  auto folder = std::make_shared<FolderInfor>();
  folder->cfid = 31;
  sync->deleteFolderFromCloud(folder);
  sync->changeFolderToCloud(resource("k", "0", 8));
  ASSERT_TRUE(waitForEvents(4));
  EXPECT_EQ(service.lastRequest(ResSync::kDelCustomFolderPath).queryValue("cfid"), "31");
  const auto move = service.lastRequest(ResSync::kMoveFolderPath);
  EXPECT_EQ(queryKeys(move), (std::vector<std::string>{"token", "_time", "version", "productId", "uid", "cataid",
                                                       "key", "cfid", "inf_enc"}));
  EXPECT_EQ(move.queryValue("cfid"), "8");
}

TEST_F(ResSyncTest, BatchesListTheRecordsAndTakeTheLastFolder) {
  sync->changeFolderToCloudWithArrInfo({resource("a", "0", 4), std::make_shared<RssAppInfo>(), resource("b", "100000001", 5)});
  ASSERT_TRUE(waitForEvents(1));
  auto move = service.lastRequest(ResSync::kMoveFolderPath);
  EXPECT_EQ(move.queryValue("cfid"), "5");
  EXPECT_EQ(move.formValue("data"), R"([{"cataid":"0","key":"a"},{"cataid":"100000001","key":"b"}])");

  sync->changeFolderToCloudWithArrInfo({std::make_shared<RssAppInfo>()});
  sync->deleteResFromCloudWithArrInfo({std::make_shared<FolderInfor>()});
  sync->addResLessonToCLoudWithArrClazzs({"c1", "c2"});
  ASSERT_TRUE(waitForEvents(4));
  move = service.lastRequest(ResSync::kMoveFolderPath);
  EXPECT_EQ(move.formValue("data"), "[]");
  EXPECT_EQ(queryKeys(move), (std::vector<std::string>{"token", "_time", "version", "productId", "uid", "inf_enc"}))
      << "no record: no folder";
  EXPECT_EQ(service.lastRequest(ResSync::kCancelSubscribePath).formValue("data"), "[]");
  EXPECT_EQ(service.lastRequest(ResSync::kSubsStuCourseBatchPath).formValue("keys"), "c1,c2");

  service.clearRequests();
  sync->changeFolderToCloudWithArrInfo({});
  sync->deleteResFromCloudWithArrInfo({});
  EXPECT_EQ(sync->runningRequestCount(), 0u) << "an empty list sends nothing";
}

TEST_F(ResSyncTest, AnyHttpStatusCountsAsFinishedAndOnlyTheTransportFails) {
  service.onText(ResSync::kStickSubscribePath, "not here", 404);
  service.onText(ResSync::kCancelStickSubscribePath, "broken", 500);
  auto res = resource("k", "0", -1);
  sync->signTopForResToCloud(res);
  sync->cancelTopForResFromCloud(res);
  ASSERT_TRUE(waitForEvents(2));
  for (const auto& event : recorder->events) {
    EXPECT_TRUE(event.finished);
    EXPECT_EQ(resModelAs<QMResInfo>(event.object), res);
  }
  std::vector<std::string> bodies{recorder->events[0].body, recorder->events[1].body};
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{"broken", "not here"}));

  std::string deadHost;
  {
    FakeService gone;
    deadHost = gone.baseUrl();
  }
  SettingsOverride unreachable(SettingsOverride::serviceHostsAt(deadHost));
  sync->addResToCloud(res);
  ASSERT_TRUE(waitForEvents(3));
  EXPECT_FALSE(recorder->events[2].finished);
  EXPECT_EQ(recorder->events[2].action, ResSync::kAddSubscribe);
  EXPECT_EQ(recorder->events[2].errorCode, NetError::kCannotConnectToHost);
  EXPECT_EQ(resModelAs<QMResInfo>(recorder->events[2].object), res);
}

TEST_F(ResSyncTest, NothingArrivesAfterCancellingOrAfterTheSyncIsGone) {
  FakeService::Answer slow;
  slow.body = R"({"result":1})";
  slow.delaySeconds = 0.3;
  service.on(ResSync::kGetSubscribePath, slow);
  sync->getAllResFromCloud();
  sync->getAllResFromCloudForHomepage();
  EXPECT_EQ(sync->runningRequestCount(), 2u);
  sync->cancelAllRequests();
  EXPECT_EQ(sync->runningRequestCount(), 0u);

  auto other = ResSync::create(recorder);
  other->getAllResFromCloud();
  other.reset();
  RunLoop::main().runFor(0.8);
  EXPECT_TRUE(recorder->events.empty());
}

}  // namespace res_sync_test
