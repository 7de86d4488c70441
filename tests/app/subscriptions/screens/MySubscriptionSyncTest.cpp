/*
 * Drives the shared subscription owner through broadcasts, screen appearances and direct calls,
 * then compares the rows in the local store with the requests that reached a fake service. A
 * change shows in the store as soon as the broadcast returns, while the service's answer arrives
 * later through the main run loop. So a test notes the owner's count of handled answers, acts,
 * checks the immediate state, and awaits a higher count before it checks the final one. The owner
 * outlives each test, which is why counts are compared with a baseline and not with zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/ResSync.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/resource/data/store/RssControlRecords.h"
#include "app/subscriptions/screens/mine/MySubscribedResViewController.h"
#include "app/subscriptions/screens/mine/MySubscriptionSync.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"

namespace {

// Parent -1 puts the row at the top level, and a folder's number puts it inside that folder. The
// defaults suit tests that care only about where a row stands.
std::shared_ptr<QMResInfo> row(const std::string& uid, int64_t parent, const std::string& cate = QMResInfo::kCateBook,
                               const std::string& json = "{}") {
  auto res = std::make_shared<QMResInfo>();
  res->resUID = uid;
  res->cateIdStr = cate;
  res->parentFid = parent;
  res->resJsonContent = json;
  return res;
}

// The uid has an f before the number, but children refer to the folder by the bare number in
// parentFid. So folderRow(2, 1) has uid f2, lies in the folder whose cfid is 1, and is the parent
// of rows made with parent 2.
std::shared_ptr<QMResInfo> folderRow(int64_t id, int64_t parent) {
  return row("f" + std::to_string(id), parent, QMResInfo::kCateUserFolder,
             R"({"cfid":)" + std::to_string(id) + R"(,"folderName":"F)" + std::to_string(id) + R"("})");
}

Json channel(const std::string& key) {
  return Json{{"key", key}, {"cataid", QMResInfo::kCateBook}, {"cfid", -1}, {"topsign", 0}, {"content", Json::object()}};
}

// Keeps the hints in the order they are shown, so comparing the whole list tells one hint from
// none or two.
struct HintHost : MySubscriptionSyncHost {
  std::vector<std::string> texts;
  void displayMessageAtBottom(const std::string& text) override { texts.push_back(text); }
};

// Members are built in order of declaration, and settings reads service.baseUrl(), so service must
// stay above it.
class MySubscriptionSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("u3", "9");
    AppState::shared().setInternetReach([] { return 1; });
    rssSqlite store;
    store.createRssSqlite();
    store.createNewResSubscription();
    RssControlRecords().createResControlTable();
    store.createRssAppSubscriptionTable(rssSqlite::kBoundAppTable);
    // The owner is shared by the whole process. Without this reset, a test that runs after one
    // with an appearance would find the first one used up, and its viewWillAppear calls would send
    // no request.
    owner->resetFirstAppearance();
    owner->setHost(host);
    // The callback captures this, so TearDown has to give the token back before the fixture is
    // destroyed.
    token = NSNotificationCenter::defaultCenter().addObserverForName(
        MySubscriptionSync::kResRefreshNotification, nullptr, [this](const NSNotification&) { ++refreshes; });
  }
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(token);
    RunLoop::main().reset();
  }
  static std::vector<std::string> stored() {
    std::vector<std::string> keys;
    for (const auto& res : rssSqlite().allResInforForCurrentUser()) keys.push_back(res->resUID);
    return keys;
  }
  // False means the limit of 20 ran out before the condition held, so callers wrap the call in
  // ASSERT_TRUE and stop there.
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 20); }

  StoreTestHome home;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
  std::shared_ptr<MySubscriptionSync> owner = MySubscriptionSync::shared();
  std::shared_ptr<HintHost> host = std::make_shared<HintHost>();
  int refreshes = 0;
  NSNotificationCenter::ObserverToken token;
};

// Both the tab's screen and the home tab's copy are alive: one row, one request.
TEST_F(MySubscriptionSyncTest, OneBroadcastStoresOnceAndAsksOnceWhateverListens) {
  service.onJson(ResSync::kAddSubscribePath, {{"result", 1}});
  auto tab = MySubscribedResViewController::create(true);
  auto copy = MySubscribedResViewController::create(true);
  auto app = std::make_shared<RssAppInfo>();
  app->siteUUID = "77";
  app->siteAppID = "vesk://webapp_notes";
  app->siteName = "笔记";
  app->cateIdStr = QMResInfo::kCateApp;
  // Read before the post: a baseline taken later might already include the answer, and the wait
  // would then run to its limit.
  const size_t answers = owner->answersHandled();
  SubscriptionBroadcasts::postModel(SubscriptionBroadcasts::kDidAddRssSite, ResModel(app));
  // The run loop does not turn between the post and this check, so the row has to be written
  // during the broadcast itself.
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(tab->lists().arrCurResList().size(), 1u) << "both screens rebuild";
  EXPECT_EQ(copy->lists().arrCurResList().size(), 1u);
  ASSERT_TRUE(await([&] { return owner->answersHandled() > answers; }));
  EXPECT_EQ(service.requestCount(ResSync::kAddSubscribePath), 1u);

  // A poster that stored the resource itself gets no second row.
  const auto resource = rssSqlite().allResInforForCurrentUser().front();
  NSNotificationCenter::defaultCenter().postNotificationName(SubscriptionBroadcasts::kDidCreateResSite, resource.get());
  EXPECT_EQ(stored().size(), 1u);
  auto folder = folderRow(4, -1);
  NSNotificationCenter::defaultCenter().postNotificationName(SubscriptionBroadcasts::kDidCreateResSite, folder.get());
  EXPECT_EQ(stored(), (std::vector<std::string>{"f4", resource->resUID})) << "a new folder stands first";
  EXPECT_EQ(service.requestCount(ResSync::kAddSubscribePath), 1u);

  // The course chat settings drop a course on every screen, listening or not.
  rssSqlite().addToResSubscription(*row("stu9", -1, QMResInfo::kCateCourse));
  copy->setNeedToReceiveNotificationMsg(false);
  // The course is named by its uid in the user info, with no object. It is the third row beside f4
  // and the app, so its removal leaves two, on the screen that stopped listening as well.
  NSNotificationCenter::defaultCenter().postNotificationName(SubscriptionBroadcasts::kDidExitCourse, nullptr, Json("stu9"));
  EXPECT_EQ(stored().size(), 2u);
  EXPECT_EQ(copy->lists().arrCurResList().size(), 2u);
}

TEST_F(MySubscriptionSyncTest, ARefusedAddOrRemovalIsUndoneWithTheServicesText) {
  auto app = std::make_shared<RssAppInfo>();
  app->siteUUID = "78";
  app->siteAppID = "vesk://webapp_maps";
  app->cateIdStr = QMResInfo::kCateApp;
  struct Case {
    const char* broadcast;
    Json reply;
    int status;
    std::string text;
    size_t rowsAfter;
  };
  // The cases share one store, so their order matters. The row count goes 1 then 0 for each of the
  // two failed adds, stays 1 for the accepted add, goes 0 then back to 1 for the refused removal,
  // and stays 0 for the accepted one.
  for (const auto& c : std::vector<Case>{
           {SubscriptionBroadcasts::kDidAddRssSite, Json{{"result", 0}, {"msg", "该应用已下线"}}, 200, "该应用已下线", 0},
           {SubscriptionBroadcasts::kDidAddRssSite, Json::object(), 500, MySubscriptionSync::kNetworkErrorText, 0},
           {SubscriptionBroadcasts::kDidAddRssSite, Json{{"result", 1}}, 200, "", 1},
           {SubscriptionBroadcasts::kDidRemoveRssSite, Json{{"result", 0}, {"errorMsg", "不能取消他人的订阅"}}, 200,
            "不能取消他人的订阅", 1},
           {SubscriptionBroadcasts::kDidRemoveRssSite, Json{{"result", 1}}, 200, "", 0}}) {
    SCOPED_TRACE(c.text + " " + c.broadcast);
    host->texts.clear();
    const bool adding = std::string(c.broadcast) == SubscriptionBroadcasts::kDidAddRssSite;
    const char* path = adding ? ResSync::kAddSubscribePath : ResSync::kCancelSubscribePath;
    service.onJson(path, c.reply, c.status);
    // Requests add up over the cases, so each case compares with its own starting count.
    const size_t before = service.requestCount(path);
    const size_t answers = owner->answersHandled();
    SubscriptionBroadcasts::postModel(c.broadcast, ResModel(app));
    EXPECT_EQ(stored().size(), adding ? 1u : 0u) << "changed at once";
    ASSERT_TRUE(await([&] { return owner->answersHandled() > answers; }));
    EXPECT_EQ(service.requestCount(path), before + 1);
    EXPECT_EQ(stored().size(), c.rowsAfter);
    EXPECT_EQ(host->texts, c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text});
  }
}

// The guest list: only a reply that says it succeeded is merged; its control
// records are kept from whatever body came.
TEST_F(MySubscriptionSyncTest, TheGuestListMergesOnlyASuccessfulReply) {
  StoreTestHome::signOut("9");
  rssSqlite().addToResSubscription(*row("kept", -1));
  const Json controls = Json::array({Json{{"appname", "图书馆"}, {"cataid", "100000003"}, {"available", 1}}});
  struct Case {
    const char* name;
    Json body;
    int status;
    std::vector<std::string> after;
  };
  // The case that merges stands last because it changes the store for good. Entries are put in
  // front one after the other, g1 first and then g2, which gives g2, g1, kept.
  for (const auto& c : std::vector<Case>{
           {"no list", Json{{"cataChannelList", controls}}, 200, {"kept"}},
           {"refused", Json{{"result", 0}, {"channelList", Json::array({channel("x")})}}, 200, {"kept"}},
           {"failed", Json{{"result", 1}, {"channelList", Json::array({channel("x")})}}, 503, {"kept"}},
           {"listed", Json{{"result", 1}, {"channelList", Json::array({channel("g1"), channel("g2")})}}, 200,
            {"g2", "g1", "kept"}}}) {
    SCOPED_TRACE(c.name);
    service.onJson(MySubscriptionSync::kGuestListPath, c.body, c.status);
    const size_t answers = owner->answersHandled();
    owner->asyncGetGuestRes();
    ASSERT_TRUE(await([&] { return owner->answersHandled() > answers; }));
    EXPECT_EQ(stored(), c.after);
  }
  const auto request = service.lastRequest(MySubscriptionSync::kGuestListPath);
  EXPECT_EQ(request.queryValue("clientType"), "4");
  EXPECT_FALSE(request.queryValue("productId").empty());
  EXPECT_EQ(RssControlRecords().allResControlInfors().size(), 1u) << "the control records of the first reply";
}

TEST_F(MySubscriptionSyncTest, OnlyTheFirstAppearanceOfAnyScreenFetches) {
  service.onJson(ResSync::kGetSubscribePath, {{"result", 1}, {"channelList", Json::array({channel("a")})}});
  auto tab = MySubscribedResViewController::create(true);
  auto copy = MySubscribedResViewController::create(true);
  const size_t answers = owner->answersHandled();
  tab->viewWillAppear(false);
  copy->viewWillAppear(false);
  tab->viewWillAppear(false);
  ASSERT_TRUE(await([&] { return owner->answersHandled() > answers; }));
  EXPECT_EQ(stored(), std::vector<std::string>{"a"});
  EXPECT_EQ(service.requestCount(ResSync::kGetSubscribePath), 1u);
  EXPECT_EQ(tab->lists().arrCurResList().size(), 1u);
  EXPECT_EQ(copy->lists().arrCurResList().size(), 1u);

  // A change of user fetches once more, for whoever now uses the device.
  NSNotificationCenter::defaultCenter().postNotificationName(MySubscriptionSync::kUserDidChanged);
  // The first fetch accounts for one answer past the baseline, so the second has arrived once the
  // count exceeds answers + 1.
  ASSERT_TRUE(await([&] { return owner->answersHandled() > answers + 1; }));
  EXPECT_EQ(service.requestCount(ResSync::kGetSubscribePath), 2u);
}

TEST_F(MySubscriptionSyncTest, ABatchDeleteTakesFolderContentsAtAnyDepthButSendsOnlyTheChoice) {
  // The refusal is set up from the start, so the test sees both states: rows gone before the
  // answer is handled, and rows restored after it.
  service.onJson(ResSync::kCancelSubscribePath, {{"result", 0}, {"msg", "请稍后再试"}});
  rssSqlite store;
  // Folder 1 holds folder 2 and the course stu5, folder 2 holds deep, and free stands outside.
  // Deleting f1 must therefore take four of the five rows, one of them two levels down.
  for (const auto& res : {folderRow(1, -1), folderRow(2, 1), row("deep", 2),
                          row("stu5", 1, QMResInfo::kCateCourse, R"({"id":"5","chatid":"chat5"})"), row("free", -1)}) {
    ASSERT_TRUE(store.addToResSubscription(*res));
  }
  auto screen = MySubscribedResViewController::create(true);
  // The rows went straight into the store without a broadcast, so the screen reads its lists here
  // before f1 is looked up in them.
  screen->reLoadListTableView();
  std::vector<Json> cleared;
  auto chats = NSNotificationCenter::defaultCenter().addObserverForName(
      MySubscribedResChanges::kChatClearNotification, nullptr,
      [&](const NSNotification& note) { cleared.push_back(note.userInfo); });
  MySubscribedResLists::ResList chosen;
  for (const auto& res : screen->lists().arrCurResList()) {
    if (res->resUID == "f1") chosen.push_back(res);
  }
  ASSERT_EQ(chosen.size(), 1u);
  screen->changes().removeAllDataInArrInfo(chosen);
  NSNotificationCenter::defaultCenter().removeObserver(chats);
  EXPECT_EQ(stored(), std::vector<std::string>{"free"});
  // One notification carries the chat ids of all deleted courses as an array. The id comes from
  // chatid in the row's JSON, not from the uid stu5.
  EXPECT_EQ(cleared, std::vector<Json>{Json::array({"chat5"})});
  ASSERT_TRUE(await([&] { return screen->lastMessage() == "请稍后再试"; }));
  EXPECT_EQ(service.requestCount(ResSync::kCancelSubscribePath), 1u);
  const std::string data = service.lastRequest(ResSync::kCancelSubscribePath).formValue("data");
  EXPECT_NE(data.find("f1"), std::string::npos);
  EXPECT_EQ(data.find("deep"), std::string::npos) << "the server hears of the chosen folder only";
  EXPECT_EQ(stored().size(), 5u) << "a refused batch brings every row back";
}

}  // namespace
