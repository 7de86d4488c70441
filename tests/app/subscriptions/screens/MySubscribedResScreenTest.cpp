/*
 * Checks the subscribed-resource rows at three depths: the in-memory lists that compute folder
 * counts, unread sums and badges, the screen that shows them, and the changes that write to the
 * SQLite store and tell the service. Rows made by the small builders go either straight into the
 * lists or into the store, from which a reload rebuilds the lists. A chat notice travels the other
 * way, from the notification center through the screen to the tab badge or to a subscription
 * request. Sign-in state decides which stored rows are read, so each fixture signs a user in
 * before it fills the store. Deletes and moves take effect locally first and are undone when the
 * fake service refuses them, which is why those tests run the main loop until the answer arrives.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/store/RssControlRecords.h"
#include "app/subscriptions/data/MySubscribedResLists.h"
#include "app/subscriptions/data/MySubscribedResStore.h"
#include "app/subscriptions/screens/mine/MySubscribedResViewController.h"
#include "app/subscriptions/screens/mine/SubscriptionScreens.h"
#include "app/subscriptions/data/records/MySubscribedResRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/SettingsOverride.h"

namespace my_subscribed_test {

// Builds a row in memory; nothing reaches the store until a test adds it. A parent of -1 puts the
// row in the root, another number names the cfid of its folder.
std::shared_ptr<QMResInfo> item(const std::string& uid, int64_t parent, const std::string& cate = QMResInfo::kCateBook,
                                const std::string& json = "{}") {
  auto res = std::make_shared<QMResInfo>();
  res->resUID = uid;
  res->cateIdStr = cate;
  res->parentFid = parent;
  res->resJsonContent = json;
  return res;
}

// The id goes in twice: as the key "f5" that tests compare and as the cfid inside the JSON.
// Children point at the folder by setting that number as their parentFid.
std::shared_ptr<QMResInfo> folder(int64_t id, int64_t parent) {
  return item("f" + std::to_string(id), parent, QMResInfo::kCateUserFolder,
              R"({"cfid":)" + std::to_string(id) + R"(,"folderName":"F)" + std::to_string(id) + R"("})");
}

// The class id is part of the key too, so class 31 becomes "stu31". Both ids must agree with those
// passed to notice() for a chat notice to find this course.
std::shared_ptr<QMResInfo> studiedCourse(const std::string& classID, const std::string& chatID, int64_t parent) {
  return item("stu" + classID, parent, QMResInfo::kCateCourse,
              R"({"id":")" + classID + R"(","chatid":")" + chatID + R"("})");
}

// A notice is an array even for a single chat. Its keys differ in case from the course JSON:
// "chatID" here, "chatid" there.
Json notice(const std::string& chatID, const std::string& classID, int64_t count) {
  return Json::array({Json{{"chatID", chatID}, {"classid", classID}, {"unReadMsgCount", count}}});
}

TEST(MySubscribedResListsTest, NestedFoldersCountEveryResourceBelowThemInAnyStoredOrder) {
  // A(1) holds B(2) holds C(3), each with one resource; stored in two orders.
  const std::vector<std::vector<int>> orders = {{1, 2, 3}, {3, 1, 2}};
  for (const auto& order : orders) {
    MySubscribedResLists::ResList all;
    // Indexed by folder id, so slot 0 is padding: folder 1 lies in the root, 2 in 1 and 3 in 2. In
    // the order {3, 1, 2} a child arrives before its parents, which a single forward pass over the
    // rows would miscount.
    const int64_t parents[] = {0, -1, 1, 2};
    for (const int id : order) all.push_back(folder(id, parents[id]));
    all.push_back(item("r1", 1));
    all.push_back(item("r2", 2));
    all.push_back(item("r3", 3));
    all.push_back(item("root", -1));
    MySubscribedResLists lists;
    lists.setAllResList(all, true);
    lists.resetTableListData();
    for (const auto& res : lists.arrAllFolderRes()) {
      // Resources count through all levels and folders do not: f1 has r1, r2 and r3, which is 3,
      // f2 has r2 and r3, and f3 has r3 alone.
      const int64_t expected = res->resUID == "f1" ? 3 : res->resUID == "f2" ? 2 : 1;
      EXPECT_EQ(res->cfSubCount, expected) << res->resUID;
    }
    // The root shows f1 and the loose resource; B and C appear inside their parents.
    ASSERT_EQ(lists.arrCurResList().size(), 2u);
    EXPECT_EQ(lists.getResInFolderWithFolderID(1).size(), 2u) << "r1 and the folder B";
    EXPECT_EQ(lists.getAllResToBeSearch().size(), 4u) << "folders are not searched";
  }
}

TEST(MySubscribedResListsTest, FoldersThatHoldEachOtherAreCountedOnceAndASelfParentIsLeftOut) {
  MySubscribedResLists lists;
  // A(1) in B(2) and B in A: the walk ends; 4 names itself as parent.
  lists.setAllResList({folder(1, 2), folder(2, 1), folder(4, 4), item("a", 1), item("b", 2), item("d", 4)}, false);
  lists.resetTableListData();
  // Folders 1 and 2 remain. Folder 4, being its own parent, is dropped from the folder list.
  ASSERT_EQ(lists.arrAllFolderRes().size(), 2u);
  // From either folder the walk meets a and b once each, giving 2. Following the parent links
  // without remembering visited folders would not end here.
  for (const auto& res : lists.arrAllFolderRes()) EXPECT_EQ(res->cfSubCount, 2) << res->resUID;
  EXPECT_TRUE(lists.arrCustomList().empty()) << "a guest has no recent-use row";
}

TEST(MySubscribedResListsTest, TheBadgeShowsNothingTheCountOr99Plus) {
  // The pairs 0 and 1, and 99 and 100, sit on both sides of the two limits. Zero and negative
  // counts give no badge at all, not the text "0".
  const struct {
    int64_t count;
    std::optional<std::string> badge;
  } cases[] = {{-1, std::nullopt}, {0, std::nullopt}, {1, "1"}, {99, "99"}, {100, "99+"}, {12345, "99+"}};
  for (const auto& c : cases) EXPECT_EQ(MySubscribedResLists::badgeTextForCount(c.count), c.badge) << c.count;
}

TEST(MySubscribedResListsTest, AChatNoticeAddsToTheCourseItsFolderAndTheSumOnce) {
  MySubscribedResLists lists;
  // The test keeps its own pointers to both courses and later reads the counts through them, so
  // the lists must update the very objects they were given and not copies.
  auto course = studiedCourse("31", "chat31", 7);
  // A taught course has no chat id of its own at the top level; the ids sit one per class under
  // clazz.data. One such row can therefore receive notices from several chats.
  auto taught = item("tea9", -1, QMResInfo::kCateCourse,
                     R"({"id":"9","clazz":{"data":[{"id":"41","chatid":"chat41"},{"id":"42","chatid":"chat42"}]}})");
  lists.setAllResList({folder(7, -1), course, taught, item("plain", -1)}, true);
  lists.resetTableListData();
  // The studied course counts although it lies in folder 7. The folder itself and the plain row
  // are not message rows.
  ASSERT_EQ(lists.arrMsgResList().size(), 2u);

  EXPECT_TRUE(lists.applyChatNotice(notice("chat31", "31", 3)).changed);
  // Totals are brought up to date after the notice is applied; the expectations on the course, its
  // folder and the sum are read after this call.
  lists.updateMsgCounts();
  EXPECT_EQ(course->unReadMsgCount, 3);
  EXPECT_EQ(lists.arrAllFolderRes().front()->unReadMsgCount, 3) << "the folder that holds it";
  // The course and its folder both show 3, yet the sum stays 3 and not 6, because the folder
  // repeats what its member already counts.
  EXPECT_EQ(lists.unreadSum(), 3) << "folders are not counted twice";
  EXPECT_FALSE(lists.applyChatNotice(notice("chat31", "31", 3)).changed) << "the same notice again";

  // Two notices reach the same row through different classes: 2 for class 41 and 5 for class 42
  // add up to 7. The second must not overwrite the first.
  lists.applyChatNotice(notice("chat41", "41", 2));
  lists.applyChatNotice(notice("chat42", "42", 5));
  lists.updateMsgCounts();
  EXPECT_EQ(taught->unReadMsgCount, 7) << "a taught course sums its classes";

  // A chat that no row carries leaves the counts alone but hands back its class id, so the caller
  // can subscribe the class. With a count of 0, as for class 78, nothing is asked for.
  const auto unknown = lists.applyChatNotice(notice("chat77", "77", 5));
  EXPECT_FALSE(unknown.changed);
  EXPECT_EQ(unknown.classesToSubscribe, std::vector<std::string>{"77"});
  EXPECT_TRUE(lists.applyChatNotice(notice("chat78", "78", 0)).classesToSubscribe.empty());
  // Two kinds of bad entry: a string where an object belongs, and an object with a known chat but
  // an empty class id. Both are passed over, so the 9 is not taken even though chat31 is listed.
  const Json malformed = Json::array({"text", Json{{"chatID", "chat31"}, {"classid", ""}, {"unReadMsgCount", 9}}});
  EXPECT_FALSE(lists.applyChatNotice(malformed).changed);
}

// Gives each test a signed-in user, fresh tables and four stored rows. The tables have to exist
// before the rows are added, and the home member is constructed before SetUp runs, so the store
// already has its place when it is opened.
class MySubscribedResScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("u1", "7");
    rssSqlite store;
    store.createRssSqlite();
    store.createNewResSubscription();
    RssControlRecords().createResControlTable();
    // The course sits inside folder 5, so four stored rows make three root rows. Its unread count
    // can reach the tab badge although the root list does not show the course itself.
    for (const auto& res : {folder(5, -1), studiedCourse("31", "chat31", 5), item("shelf", -1, QMResInfo::kCateApp,
                                                                                   R"({"aid":"8","appid":"rodaz","appname":"书架"})"),
                            item("book", -1)}) {
      ASSERT_TRUE(store.addToResSubscription(*res));
    }
    SubscriptionScreens::install();
  }
  StoreTestHome home;
};

TEST_F(MySubscribedResScreenTest, TheTabRootListsTheRootRowsAndBadgesItsTab) {
  auto screen = std::dynamic_pointer_cast<MySubscribedResViewController>(
      ScreenMakers::make(ScreenMakers::kSubscribedRes, Json{{"needToReceiveNotificationMsg", true}}));
  ASSERT_NE(screen, nullptr) << "the registered maker reads the page link's JSON";
  EXPECT_TRUE(screen->needToReceiveNotificationMsg());
  // The badge is read from the navigation controller's tab item, so the screen has to be the root
  // of a stack before a notice is posted.
  auto stack = UINavigationController::withRootViewController(screen);
  UIDriver ui;
  ui.window().setRootViewController(stack);
  screen->reLoadListTableView();
  UITableView& table = screen->listTableView()->tableView();
  // Section 0 is the recent-use row of a signed-in user and section 1 holds the root rows; the
  // index paths below use section 1 for that reason.
  ASSERT_EQ(screen->numberOfRowsInSection(table, 0), 1) << MySubscribedResLists::kRecentUseTitle;
  EXPECT_EQ(screen->numberOfRowsInSection(table, 1), 3) << "the folder, the shelf app and the book";
  EXPECT_EQ(screen->heightForHeaderInSection(table, 1), 0.0001);
  EXPECT_EQ(stack->tabBarItem()->badgeValue(), std::nullopt);

  // The count of 100 is the smallest that shows as "99+". The badge is checked right after the
  // post with no run of the loop between, so the screen must handle the notice during the call.
  const NSNotification n{MySubscribedResViewController::kChatUnreadNotification, nullptr, notice("chat31", "31", 100)};
  NSNotificationCenter::defaultCenter().postNotification(n);
  EXPECT_EQ(stack->tabBarItem()->badgeValue(), std::optional<std::string>("99+"));
  ui.advance(0.5);
  ui.screenshot(screenshotPath("subscriptions-list.png"));

  const auto& rows = screen->lists().arrCurResList();
  for (size_t i = 0; i < rows.size(); ++i) {
    const CGFloat height = screen->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 1));
    // Folders and the shelf app get the low row of 55 and the rest 65, so of the three stored root
    // rows the book is the one tall row. Both the category and the row's content matter, since the
    // shelf is not a folder.
    const bool short55 = rows[i]->cateIdStr == QMResInfo::kCateUserFolder || rows[i]->resUID == "shelf";
    EXPECT_EQ(height, short55 ? 55 : 65) << rows[i]->resUID;
  }
}

TEST_F(MySubscribedResScreenTest, AGuestHasNoRecentUseRowAndNoNoticeReachesAScreenThatDoesNotListen) {
  // Signing out comes before the screen is created and loaded, so the rows are read as a guest
  // from the start. The argument is the second id given at sign-in.
  StoreTestHome::signOut("7");
  auto screen = MySubscribedResViewController::create(false);
  screen->view();
  screen->reLoadListTableView();
  UITableView& table = screen->listTableView()->tableView();
  EXPECT_EQ(screen->numberOfRowsInSection(table, 0), 0);
  EXPECT_EQ(screen->heightForHeaderInSection(table, 1), 0);
  std::vector<std::string> asked;
  // The handler takes the class ids in place of a request to the service, so this test can see
  // what would be subscribed without a server.
  screen->setBatchSubscribeHandler([&](const std::vector<std::string>& ids) { asked = ids; });
  const NSNotification n{MySubscribedResViewController::kChatUnreadNotification, nullptr, notice("chat99", "99", 5)};
  NSNotificationCenter::defaultCenter().postNotification(n);
  EXPECT_TRUE(asked.empty());
  // The flag is changed on a living screen and the same notice is posted again. The first post
  // left no trace, so the single id in asked comes from the second one.
  screen->setNeedToReceiveNotificationMsg(true);
  NSNotificationCenter::defaultCenter().postNotification(n);
  EXPECT_EQ(asked, std::vector<std::string>{"99"}) << "an unsubscribed class goes to the batch subscription";
}

}  // namespace my_subscribed_test

namespace my_subscribed_test {

// Counts refresh notifications while tests change the store, so a change that should be silent can
// be told from one that should redraw. It starts with empty tables, unlike the screen fixture.
class MySubscribedResStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("u2", "8");
    rssSqlite store;
    store.createRssSqlite();
    store.createNewResSubscription();
    // The block captures this, while the default center lives on after the test. TearDown must
    // remove the observer, or a later post would write to a destroyed fixture.
    token = NSNotificationCenter::defaultCenter().addObserverForName(
        MySubscribedResChanges::kResRefreshNotification, nullptr, [this](const NSNotification&) { ++refreshes; });
  }
  void TearDown() override { NSNotificationCenter::defaultCenter().removeObserver(token); }
  // Opens the store anew on each call and reads for whoever is signed in at that moment. The
  // result is therefore what was really written, not what a screen still holds in its lists.
  static std::vector<std::string> storedOrder() {
    std::vector<std::string> keys;
    for (const auto& res : rssSqlite().allResInforForCurrentUser()) keys.push_back(res->resUID);
    return keys;
  }
  static MySubscribedResLists::ResList server(std::initializer_list<const char*> keys) {
    MySubscribedResLists::ResList list;
    for (const char* key : keys) list.push_back(item(key, -1));
    return list;
  }

  StoreTestHome home;
  int refreshes = 0;
  NSNotificationCenter::ObserverToken token;
};

TEST_F(MySubscribedResStoreTest, TheMergeAddsRewritesAndRemovesAsTheListSays) {
  auto screen = MySubscribedResViewController::create(true);
  // The list is passed in directly, as if a request had just returned it, so no service is needed.
  // Each new row goes in front of the earlier ones, so a, b, c ends up as c, b, a.
  screen->relayoutAfterGetResInfos(server({"a", "b", "c"}));
  EXPECT_EQ(storedOrder(), (std::vector<std::string>{"c", "b", "a"})) << "a first sync stands in reverse order";
  EXPECT_EQ(refreshes, 1);

  screen->relayoutAfterGetResInfos(server({"a", "b", "c"}));
  EXPECT_EQ(refreshes, 1) << "an equal list changes nothing";
  // No list and an empty list mean different things. This one stands for a failed request and
  // keeps the rows; the empty list at the end of the test deletes them all.
  screen->relayoutAfterGetResInfos(std::nullopt);
  EXPECT_EQ(refreshes, 1) << "a failed request changes nothing";

  auto pinned = server({"a", "b", "c"});
  // One changed field on one row is enough to count as a difference. It gives a single refresh,
  // and b keeps the middle place, which is why rows[1] is checked below.
  pinned[1]->resTop = 1;
  screen->relayoutAfterGetResInfos(pinned);
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(storedOrder(), (std::vector<std::string>{"c", "b", "a"})) << "rewritten in place";
  const auto rows = rssSqlite().allResInforForCurrentUser();
  EXPECT_EQ(rows[1]->resTop, 1);

  // The user's rows are still stored but no longer read, since the query goes by the current user.
  // The guest merge adds g2 in front and leaves g1, where a user's merge would remove it.
  StoreTestHome::signOut("8");
  rssSqlite().addToResSubscription(*item("g1", -1));
  screen->relayoutAfterGetResInfos(server({"g2"}));
  EXPECT_EQ(storedOrder(), (std::vector<std::string>{"g2", "g1"})) << "a guest keeps what the guest list lacks";

  StoreTestHome::signIn("u2", "8");
  // Back as the user, c and a are missing from the list and are deleted, and b survives.
  screen->relayoutAfterGetResInfos(server({"b"}));
  EXPECT_EQ(storedOrder(), std::vector<std::string>{"b"}) << "the user's rows the list lacks go";
  screen->relayoutAfterGetResInfos(MySubscribedResLists::ResList{});
  EXPECT_TRUE(storedOrder().empty()) << "an empty list empties the store";
}

TEST_F(MySubscribedResStoreTest, AMovedResourceStandsFirstInItsNewFolder) {
  auto moved = item("m", -1);
  rssSqlite().addToResSubscription(*moved);
  // The third argument holds the rows already in the target folder. The moved row gets an order
  // one below the first of them, and -1 when there are none.
  EXPECT_TRUE(MySubscribedResStore::moveToFolder(*moved, 3, {}));
  EXPECT_EQ(moved->resOrder, -1) << "an empty folder";
  // This row is never stored; it serves as the target's first row. Its order of -7 gives the moved
  // row -8, and the store still holds one row at the end.
  auto first = item("first", 4);
  first->resOrder = -7;
  EXPECT_TRUE(MySubscribedResStore::moveToFolder(*moved, 4, {first}));
  EXPECT_EQ(moved->resOrder, -8);
  EXPECT_EQ(moved->parentFid, 4);
  // A move to the folder the row is already in reports false and leaves the order at -8, so
  // repeating it does not push the number lower.
  EXPECT_FALSE(MySubscribedResStore::moveToFolder(*moved, 4, {first})) << "already there";
  const auto rows = rssSqlite().allResInforForCurrentUser();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->parentFid, 4);
  EXPECT_EQ(rows[0]->resOrder, -8);
}

TEST_F(MySubscribedResStoreTest, AFolderDeletedFromItsRowTakesItsMembersAndSubfoldersAlong) {
  // The member in2 is two levels down, in folder 2 inside folder 1. Deleting just the direct
  // children would leave it in the store with a parent that no longer exists.
  for (const auto& res : {folder(1, -1), folder(2, 1), item("in1", 1), item("in2", 2), item("outside", -1)}) {
    rssSqlite().addToResSubscription(*res);
  }
  auto screen = MySubscribedResViewController::create(true);
  screen->reLoadListTableView();
  std::shared_ptr<QMResInfo> top;
  // The delete is given the screen's own object for the row, found by key, as a swipe on its cell
  // would supply it.
  for (const auto& res : screen->lists().arrCurResList()) {
    if (res->resUID == "f1") top = res;
  }
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(screen->didTriggerDeleteEventInCellWithInfo(top));
  EXPECT_EQ(storedOrder(), std::vector<std::string>{"outside"});
}

}  // namespace my_subscribed_test

namespace my_subscribed_test {

// The service refuses to cancel another user's subscription and to move a row.
class MySubscribedResSyncTest : public MySubscribedResStoreTest {
 protected:
  // The observer goes first, then the shared main loop is reset, so the next test does not start
  // with what this one left in it.
  void TearDown() override {
    MySubscribedResStoreTest::TearDown();
    RunLoop::main().reset();
  }
  // Declaration order matters: the settings read the service's base URL while being constructed,
  // so the service has to come first. On destruction the override ends before the service does.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

TEST_F(MySubscribedResSyncTest, ARefusedCancelOrMoveComesBackWithTheServersText) {
  // A result of 0 is a refusal. The cancel answer carries a text to show; the move answer below
  // has none, so the network error text appears instead.
  service.onJson(ResSync::kCancelSubscribePath, {{"result", 0}, {"msg", "不能取消他人的订阅"}});
  service.onJson(ResSync::kMoveFolderPath, {{"result", 0}});
  rssSqlite().addToResSubscription(*item("theirs", -1));
  auto screen = MySubscribedResViewController::create(true);
  screen->reLoadListTableView();
  ASSERT_EQ(screen->lists().arrCurResList().size(), 1u);

  // The row leaves the store before the service has answered. Running the loop lets the refusal
  // arrive, which puts the row back in both the store and the list.
  EXPECT_TRUE(screen->didTriggerDeleteEventInCellWithInfo(screen->lists().arrCurResList().front()));
  EXPECT_TRUE(storedOrder().empty()) << "gone at once";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !storedOrder().empty(); }, 20));
  EXPECT_EQ(storedOrder(), std::vector<std::string>{"theirs"});
  EXPECT_EQ(screen->lastMessage(), "不能取消他人的订阅");
  EXPECT_EQ(screen->lists().arrCurResList().size(), 1u) << "the row is back";

  const auto res = screen->lists().arrCurResList().front();
  // The same pattern for a move: the success text is shown at once and later replaced by the error
  // text, and the stored parent returns from 9 to -1. One request in total means the refusal is
  // not retried.
  screen->changes().moveResourceToFolder(res, 9);
  EXPECT_EQ(screen->lastMessage(), MySubscribedResChanges::kMovedText);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return screen->lastMessage() == MySubscribedResChanges::kNetworkErrorText; }, 20));
  EXPECT_EQ(rssSqlite().allResInforForCurrentUser().front()->parentFid, -1) << "back in the root";
  EXPECT_EQ(service.requestCount(ResSync::kMoveFolderPath), 1u);
}

// A chat notice of a class no listed course carries: the tab subscribes the class in
// one request and lists the course the service answers with.
TEST_F(MySubscribedResSyncTest, AnUnreadChatOfAnUnlistedClassSubscribesItsCourseAndListsIt) {
  service.onJson(ResSync::kSubsStuCourseBatchPath,
                 {{"result", 1},
                  {"channelList", Json::array({Json{{"key", "stu77"},
                                                    {"cataid", QMResInfo::kCateCourse},
                                                    {"content", Json{{"id", "77"}, {"chatid", "chat77"}}}}})}});
  auto screen = MySubscribedResViewController::create(true);
  screen->reLoadListTableView();
  ASSERT_TRUE(screen->lists().arrCurResList().empty());

  // No batch handler is set here, so the class id goes to the service. The answer's "key" becomes
  // the stored row's resUID, and the list fills without a manual reload.
  const NSNotification n{MySubscribedResViewController::kChatUnreadNotification, nullptr, notice("chat77", "77", 5)};
  NSNotificationCenter::defaultCenter().postNotification(n);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->lists().arrCurResList().empty(); }, 20));
  EXPECT_EQ(service.requestCount(ResSync::kSubsStuCourseBatchPath), 1u);
  EXPECT_EQ(service.lastRequest(ResSync::kSubsStuCourseBatchPath).formValue("keys"), "77");
  EXPECT_EQ(storedOrder(), std::vector<std::string>{"stu77"});
  EXPECT_EQ(screen->lists().arrCurResList().front()->resUID, "stu77");
}

// The changes need no screen: a host that rebuilds its lists from the store and keeps
// the texts it is told.
TEST_F(MySubscribedResSyncTest, ARefusedBatchDeletePutsBackEveryRowItTookWithoutAScreen) {
  service.onJson(ResSync::kCancelSubscribePath, {{"result", 0}, {"msg", "不能取消他人的订阅"}});
  rssSqlite store;
  for (const auto& res : {folder(5, -1), item("a", 5), item("b", 5), item("c", -1), item("d", -1)})
    store.addToResSubscription(*res);
  // The host's functions hold references to lists, reloads and told. All three are declared before
  // changes and so outlive it, even if an answer arrives late in the test.
  MySubscribedResLists lists;
  const auto rebuild = [&] {
    lists.setAllResList(rssSqlite().allResInforForCurrentUser(), true);
    lists.resetTableListData();
  };
  rebuild();
  int reloads = 0;
  std::vector<std::string> told;
  MySubscribedResChanges::Host host;
  host.lists = [&] { return &lists; };
  host.reload = [&] {
    ++reloads;
    rebuild();
  };
  host.displayMessageAtBottom = [&](const std::string& text) { told.push_back(text); };
  auto changes = MySubscribedResChanges::create(std::move(host));

  MySubscribedResLists::ResList chosen;
  // Only the folder and c are chosen. Rows a and b are deleted as members of folder 5, so the undo
  // has to remember four rows and not two.
  for (const auto& res : lists.arrCurResList())
    if (res->resUID == "f5" || res->resUID == "c") chosen.push_back(res);
  ASSERT_EQ(chosen.size(), 2u);
  changes->removeAllDataInArrInfo(chosen);
  EXPECT_EQ(storedOrder(), std::vector<std::string>{"d"}) << "the folder's members go with it";
  // The batch reloads once, not once per row. The second reload comes with the refusal, which
  // brings the total to 2.
  EXPECT_EQ(reloads, 1);
  // The change stays pending from the local delete until the answer has been dealt with, so a host
  // can tell that the store may still be rolled back.
  EXPECT_TRUE(changes->hasPendingChanges());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !told.empty(); }, 20));
  EXPECT_EQ(told, std::vector<std::string>{"不能取消他人的订阅"});
  EXPECT_FALSE(changes->hasPendingChanges());
  auto kept = storedOrder();
  // Sorted because the test asks that all five rows are back, not in which order they return.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"a", "b", "c", "d", "f5"})) << "every row the delete took is back";
  EXPECT_EQ(reloads, 2);
  EXPECT_EQ(service.requestCount(ResSync::kCancelSubscribePath), 1u) << "one request for the batch";
}

}  // namespace my_subscribed_test
