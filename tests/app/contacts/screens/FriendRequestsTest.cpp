/*
 * Exercises friend requests from the record and text helpers up to whole screens: listing,
 * agreeing, deleting, adding by number or address, and searching for users. Some tests call static
 * helpers or script a FakeService; the fixture tests log in to a service run by
 * LocalServiceFixture, where one call changes what a later call sees. Answers arrive later, so a
 * test pushes a screen, acts on it, then turns the main RunLoop until a counter such as
 * loadsApplied or answersApplied has grown. The current user, the visible alert, the cookies and
 * the run loop are shared by the process, so they are put back when a test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/screens/AddFriendSearchView.h"
#include "app/friends/screens/AddFriendsViewController.h"
#include "app/friends/screens/FriendCheckListViewController.h"
#include "app/friends/screens/FriendCheckTableViewCell.h"
#include "app/friends/data/records/FriendCheckInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/HeldServiceAnswers.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace friend_requests_test {

// The defaults describe a received request: the receiver 80001 is the demo user and 9 is the one
// who asked. Passing the same id for other and receiver gives a sent one. The status and msg are
// left at the record's own defaults, which the callers rely on as waiting and without a message.
std::shared_ptr<FriendCheckInfo> friendRequestsAsk(const std::string& time, const std::string& other = "9",
                                                   const std::string& receiver = "80001") {
  auto request = std::make_shared<FriendCheckInfo>();
  request->insertTime = time;
  request->other = other;
  request->receiver = receiver;
  request->otherName = "林子涵";
  return request;
}

// Times are strings but compare as numbers, with the stored one as a floor. 100, 300 and 200 over
// a stored 150 give 300 wherever the largest stands in the list, and 100 and 120 give the stored
// 150 back. The "garbage" case would fail with a text comparison, since "garbage" sorts after
// "100".
TEST(FriendRequestRecords, TheNewestTimeOnlyGrowsAndTheMessageLineFollowsWhoAsked) {
  struct Case {
    std::vector<std::string> times;
    std::string stored, latest;
  };
  const std::vector<Case> cases = {
      {{"100", "300", "200"}, "150", "300"},
      {{"100", "120"}, "150", "150"},            // older than the stored one: unchanged
      {{"100"}, "garbage", "100"},               // a stored text that is no number reads as 0
      {{"abc", "50"}, "", "50"},                 // a request time that is no number is 0
  };
  for (const auto& c : cases) {
    std::vector<std::shared_ptr<FriendCheckInfo>> requests;
    for (const auto& time : c.times) requests.push_back(friendRequestsAsk(time));
    EXPECT_EQ(FriendCheckInfo::latestInsertTime(requests, c.stored), c.latest) << c.stored;
  }

  // Dereferencing copies the record into a local value, so the edits below touch no shared object.
  // With msg still empty the line falls back to 无.
  FriendCheckInfo received = *friendRequestsAsk("1");
  EXPECT_EQ(FriendCheckTableViewCell::messageLine(received), "验证信息:无");
  received.msg = "你好";
  received.status = FriendCheckInfo::kAgreed;
  EXPECT_EQ(FriendCheckTableViewCell::messageLine(received), "验证信息:你好") << "a received request keeps its message";
  // The other party 810007 is also the receiver, so here the user is the one who asked. For such a
  // request the status picks the line: waiting shows the message, while agreed or refused replaces
  // it with otherName and the verdict, even though msg is still set.
  FriendCheckInfo sent = *friendRequestsAsk("1", "810007", "810007");
  sent.msg = "你好";
  EXPECT_EQ(FriendCheckTableViewCell::messageLine(sent), "验证信息:你好") << "waiting";
  sent.status = FriendCheckInfo::kAgreed;
  EXPECT_EQ(FriendCheckTableViewCell::messageLine(sent), "林子涵同意了你的请求");
  sent.status = FriendCheckInfo::kRefused;
  EXPECT_EQ(FriendCheckTableViewCell::messageLine(sent), "林子涵拒绝了你的请求");
}

// The cases fix the meaning of the codes: 1 is accepted, 0 is empty, -2 and -3 are digits that are
// too few or too many, -1 is eleven digits with a wrong start, and 2 is anything with a non-digit
// that is no mail address. "+8613800138000" gets 2 because the plus sign sends it down the mail
// route. The address cases also bound the ending: "co" and "cn" pass, "c" and "abcde" do not.
TEST(AddFriendsEntryCheck, EachEntryGetsItsCodeAndText) {
  struct Case {
    const char* entry;
    int64_t code;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"", 0, "亲，还没有输入小伙伴的联系方式哦"},
      {"1380013800", -2, "亲，10位的手机号能找到小伙伴吗\n╮(╯▽╰)╭"},
      {"138001380000", -3, "呀，12位的手机号还是头一次见呢\n︽⊙＿⊙︽"},
      {"23800138000", -1, "亲，请输入正确的手机号哦"},
      {"13800138000", 1, ""},
      {"１３８００１３８０００", 2, "亲，邮箱出错啦╯﹏╰"},  // full-width digits are no digits
      {"a@b.c", 2, "亲，邮箱出错啦╯﹏╰"},
      {"a@b.co", 1, ""},
      {"A@B.cn", 1, ""},
      {"a@b.abcde", 2, "亲，邮箱出错啦╯﹏╰"},
      {"a b@c.cn", 2, "亲，邮箱出错啦╯﹏╰"},
      {"+8613800138000", 2, "亲，邮箱出错啦╯﹏╰"},
  };
  for (const auto& c : cases) {
    const int64_t code = AddFriendsViewController::verifyMailPhoneWithText(c.entry);
    EXPECT_EQ(code, c.code) << c.entry;
    // Code 1 raises no alert, so there is no text to compare. For the others the length passed is
    // in bytes, which equals the digit count where the text quotes it: "1380013800" gives 10 and
    // so 10位. The full-width entry is 33 bytes long in UTF-8, but its text for code 2 quotes no
    // length.
    if (code != 1) {
      EXPECT_EQ(AddFriendsViewController::alertTextFor(code, static_cast<int64_t>(std::string(c.entry).size())), c.text)
          << c.entry;
    }
  }
  // Empty text counts as all digits, so a caller that needs a number must test for emptiness
  // separately.
  EXPECT_TRUE(AddFriendsViewController::isAllNum(""));
  EXPECT_FALSE(AddFriendsViewController::isAllNum("12a"));
}

// The uuid has to stay 80001: it is the default receiver in friendRequestsAsk and the prefix of
// the "80001.latestFriendCheckTimeStr" key that the tests read.
std::shared_ptr<User_Infor> friendRequestsDemoUser() {
  auto user = std::make_shared<User_Infor>();
  user->uuid = "80001";
  user->im_username = "im80001";
  user->realName = "林晓";
  return user;
}

// A stack in a window; the screens are pushed on it.
class FriendRequestsHarness {
 public:
  // A plain controller goes to the bottom of the stack first, so a screen pushed later has
  // something beneath it and can be popped again.
  FriendRequestsHarness() {
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
  }
  // The alert and the main run loop are reached through static calls and outlive this object, so
  // an alert left open by a failed assertion would still be up in the next test. The body runs
  // before ui and nav are destroyed, so the window still exists while the alert is dismissed.
  ~FriendRequestsHarness() {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().reset();
  }
  // Pushes without animation and lets half a second of UI time pass, but does not wait for service
  // answers; a test that needs loaded data must still wait on the screen's counter.
  void push(const std::shared_ptr<UIViewController>& screen) {
    nav->pushViewController(screen, false);
    ui.advance(0.5);
  }
  UIDriver ui;
  std::shared_ptr<UINavigationController> nav;
};

// gtest builds a new instance for each test, so requests answered or deleted in one test do not
// carry over through these members. Members are created in the order of their declaration and
// destroyed in reverse, which the tests depend on.
class FriendRequestsOnTheServiceTest : public ::testing::Test {
 protected:
  // The service must be running and logged in before a screen asks it for anything. A failed
  // ASSERT here makes gtest skip the test body but still call TearDown. The search table is
  // created only if the first store call succeeded, because of the short-circuiting &&.
  void SetUp() override {
    service.emplace("qm-friend-requests", HeldServiceAnswers::options(counts));
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    AppState::shared().setUserInfor(friendRequestsDemoUser());
    ContactsSqlite store;  // the recent words' table
    ASSERT_TRUE(store.createContactsSqlite() && store.createSearchRecordTable());
  }
  // Runs before the members are destroyed, so the service is ended here while the screens still
  // exist. Without clearing the process-wide cookies, the session from logIn could reach the next
  // test. Resetting the optional is harmless if SetUp stopped early.
  void TearDown() override {
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service.reset();
  }
  // Returns once the first load has been applied, so dataArray and the rows can be read at once.
  // It uses EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
  // function that returns one.
  std::shared_ptr<FriendCheckListViewController> openRequests() {
    auto list = std::make_shared<FriendCheckListViewController>();
    screens.push(list);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return list->loadsApplied() >= 1; }, 20));
    screens.ui.advance(0.3);
    return list;
  }
  // Finds a request by id, so the tests do not depend on the order of the list. Deleting a row
  // shifts those after it, so the result must be looked up again after a change; -1 means the
  // request is not listed.
  static int64_t rowOf(FriendCheckListViewController& list, int64_t fcId) {
    for (size_t i = 0; i < list.dataArray().size(); ++i)
      if (list.dataArray()[i]->fcId == fcId) return static_cast<int64_t>(i);
    return -1;
  }
  // Reads as empty text when there is no message view, so a missing toast shows up as a text
  // mismatch instead of a null dereference.
  static std::string toast(PersonListViews& hints) { return hints.messageView() ? hints.messageView()->message() : ""; }

  // The requesters' counters, held back while a test needs them out.
  std::shared_ptr<HeldServiceAnswers> counts =
      std::make_shared<HeldServiceAnswers>(std::set<std::string>{"/apis/user/getUsersTong"});
  // Declared ahead of service and screens, so it is in place before either is built and goes away
  // after both.
  StoreTestHome home;
  // An optional lets SetUp start the service and TearDown end it at a chosen moment, instead of
  // tying it to the lifetime of the fixture.
  std::optional<LocalServiceFixture> service;
  SettingsOverride pictures{Json::object(), {"images"}};
  FriendRequestsHarness screens;
};

// The counters arrive while a finger rests on a request whose counters do not
// change: only the rows they change are drawn again, so the rested row keeps its
// cell, its highlight and its tap.
TEST_F(FriendRequestsOnTheServiceTest, CountersThatArriveUnderARestingFingerRedrawTheirRowsAndKeepTheTap) {
  // Which requesters the service has counters for: a row without and one with.
  const auto requests = ContactsAPI::getFriendAsks("80001");
  ASSERT_TRUE(requests && !requests->empty());
  std::vector<std::string> others;
  for (const auto& request : *requests) others.push_back(request->other);
  // Asked directly and before counts->arm(), so this answer is not held back. It tells which
  // requesters have counters, which the list itself cannot show until its own answer is released.
  const auto known = ContactsAPI::getUserTongInfoWithUid("80001", others);
  ASSERT_TRUE(known);

  // Arming has to come before the push: the list asks for the counters on its own after loading,
  // and an answer that got through early would leave nothing to arrive under the finger.
  counts->arm();
  auto list = std::make_shared<FriendCheckListViewController>();
  screens.push(list);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return counts->held() >= 1; }, 30)) << "the counters are asked";
  screens.ui.advance(0.3);
  int64_t restedRow = -1, countedRow = -1;
  // Picks the first row of each kind; -1 stays if there is none, and the two ASSERTs below then
  // stop the test before the value is used as an index.
  for (size_t i = 0; i < list->dataArray().size(); ++i) {
    const bool has = known->count(list->dataArray()[i]->other) > 0;
    if (!has && restedRow < 0) restedRow = static_cast<int64_t>(i);
    if (has && countedRow < 0) countedRow = static_cast<int64_t>(i);
  }
  ASSERT_GE(restedRow, 0) << "a requester without counters";
  ASSERT_GE(countedRow, 0) << "a requester with counters";
  // Holding the shared record lets the wait below watch tongInfo directly. The uid is copied as
  // text because it is compared after another screen has come on top.
  const std::shared_ptr<FriendCheckInfo> counted = list->dataArray()[static_cast<size_t>(countedRow)];
  const std::string restedUid = list->dataArray()[static_cast<size_t>(restedRow)]->other;
  FriendCheckTableViewCell* rested = list->rowAt(restedRow);
  ASSERT_NE(rested, nullptr);
  // Still null, so the counters really are outstanding when the finger goes down.
  ASSERT_EQ(counted->tongInfo, nullptr);
  const CGPoint point = UIDriver::screenCenterOf(rested->nameLabel());
  auto& touches = UITouchInjector::shared();
  const int finger = touches.touchDown(point);
  ASSERT_GE(finger, 0);
  // The table highlights a touched row after kHighlightDelay, so the clock is moved just past it.
  // Without this step the row would not be highlighted yet and the test could not tell whether the
  // highlight survived.
  screens.ui.advance(UITableView::kHighlightDelay + 0.05);
  ASSERT_TRUE(rested->isHighlighted());

  counts->release();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return counted->tongInfo != nullptr; }, 30));
  screens.ui.advance(0.05);
  // Compares cell pointers: a row drawn again with another cell would fail here even if it looked
  // the same.
  EXPECT_EQ(list->rowAt(restedRow), rested) << "the unchanged row keeps its cell";
  EXPECT_TRUE(rested->isHighlighted()) << "and the finger's highlight";
  // Lifting the finger at the point where it went down completes the tap. It has to work although
  // the counters arrived between the two.
  touches.touchUp(finger, point);
  screens.ui.advance(0.5);
  ASSERT_NE(screens.nav->topViewController(), list.get()) << "the tap under the answer opens the person";
  EXPECT_EQ(ScreenMakers::argumentsOf(*screens.nav->topViewController()).value("userUUID", ""), restedUid);
}

TEST_F(FriendRequestsOnTheServiceTest, TheListShowsEachStateAndStoresTheNewestTime) {
  // Set below the newest time the service holds, so reading 1765954800000 afterwards proves that
  // the load raised it.
  NSUserDefaults::standardUserDefaults().setString("1765952000000", "80001.latestFriendCheckTimeStr");
  int posted = 0;
  // Registered before the list opens because the notification is posted during loading. The block
  // captures posted by reference, so the observer is removed again while that local still exists.
  const auto token = NSNotificationCenter::defaultCenter().addObserverForName(FriendCheckInfo::kNotification, nullptr,
                                                                              [&](const NSNotification&) { ++posted; });
  auto list = openRequests();
  NSNotificationCenter::defaultCenter().removeObserver(token);
  ASSERT_EQ(list->dataArray().size(), 6u) << "three received, three sent";
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(NSUserDefaults::standardUserDefaults().stringForKey("80001.latestFriendCheckTimeStr").value_or(""), "1765954800000");
  EXPECT_EQ(list->titleBar()->title(), "好友验证");

  struct Row {
    int64_t fcId;
    bool buttons;
    std::string status, message;
  };
  // Two received requests still wait and show both buttons; 503 was received and agreed, so it
  // shows the status label instead. 504 to 506 were sent by the user: they have neither, and their
  // outcome is told in the message line.
  const std::vector<Row> rows = {
      {502, true, "", "验证信息:一起讨论作业吧"},
      {501, true, "", "验证信息:我是林子涵，想加你为好友"},
      {503, false, "已同意", "验证信息:无"},
      {504, false, "", "林俊杰同意了你的请求"},
      {505, false, "", "林一鸣拒绝了你的请求"},
      {506, false, "", "验证信息:想和你交流读书心得"},
  };
  for (const auto& expected : rows) {
    const int64_t row = rowOf(*list, expected.fcId);
    ASSERT_GE(row, 0) << expected.fcId;
    FriendCheckTableViewCell* cell = list->rowAt(row);
    ASSERT_NE(cell, nullptr) << expected.fcId;
    EXPECT_EQ(!cell->agreeButton().isHidden(), expected.buttons) << expected.fcId;
    EXPECT_EQ(!cell->refuseButton().isHidden(), expected.buttons) << expected.fcId;
    // A hidden label counts as empty whatever text it still holds, so the check is about what the
    // user sees.
    EXPECT_EQ(cell->statusLabel().isHidden() ? "" : cell->statusLabel().text(), expected.status) << expected.fcId;
    EXPECT_EQ(cell->infoLabel().text(), expected.message) << expected.fcId;
  }
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("friends-requests.png")));

  // A tap on a row opens the other party's page.
  list->didSelectRowAtIndexPath(list->myTableView()->tableView(), NSIndexPath::indexPathForRow(rowOf(*list, 506), 0));
  screens.ui.advance(0.5);
  ASSERT_NE(screens.nav->topViewController(), list.get());
  EXPECT_EQ(ScreenMakers::argumentsOf(*screens.nav->topViewController()).value("userUUID", ""), "820001");
}

// The row changes as soon as the button is pressed, and the service's answer is applied
// afterwards. Acceptance leaves it agreed; a refusal puts the record back to kWaiting, brings the
// buttons back and shows a toast.
TEST_F(FriendRequestsOnTheServiceTest, AgreeingShowsAtOnceAndARefusedAnswerGivesTheButtonsBack) {
  auto list = openRequests();
  const int64_t first = rowOf(*list, 501);
  ASSERT_GE(first, 0);
  list->rowAt(first)->agreeButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The run loop has not been turned since the press, so the label cannot come from the service's
  // answer.
  EXPECT_FALSE(list->rowAt(first)->statusLabel().isHidden()) << "已同意 before the service answers";
  EXPECT_EQ(list->rowAt(first)->statusLabel().text(), "已同意");
  EXPECT_TRUE(list->rowAt(first)->agreeButton().isHidden());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return list->answersApplied() >= 1; }, 20));
  EXPECT_EQ(list->dataArray()[static_cast<size_t>(first)]->status, FriendCheckInfo::kAgreed);
  EXPECT_TRUE(ContactsAPI::isFriend("810002")) << "agreed on the service: now friends";

  // 502 answered elsewhere meanwhile: the refusal of the second answer restores the row.
  ASSERT_TRUE(ContactsAPI::friendAnswer("502", "-1"));
  // The refusal of 502 just above went straight to the service, so the list still holds the
  // request as waiting and its button can be pressed.
  const int64_t second = rowOf(*list, 502);
  list->rowAt(second)->agreeButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Refused answers count too: the agreement to 501 was the first and this refusal is the second.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return list->answersApplied() >= 2; }, 20));
  screens.ui.advance(0.1);
  EXPECT_EQ(list->dataArray()[static_cast<size_t>(second)]->status, FriendCheckInfo::kWaiting);
  EXPECT_FALSE(list->rowAt(second)->agreeButton().isHidden()) << "the buttons are back";
  EXPECT_EQ(toast(*list->hints()), "该好友验证已经处理过了");

  // Answering a request the user sent is refused by the service.
  const auto refused = ContactsAPI::friendAnswer("506", "1");
  // A refusal is still an answer with a value; the reason is in errorMsg. A null result would mean
  // that no answer was obtained.
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->value("errorMsg", ""), "只能答复发给自己的好友验证");
}

TEST_F(FriendRequestsOnTheServiceTest, DeletingAsksFirstAndARefusedDeletionKeepsTheRow) {
  auto list = openRequests();
  UITableView& table = list->myTableView()->tableView();
  // Calls the table's delete commit directly in place of a swipe and returns the alert it raises.
  // The EXPECT does not end the lambda, so each caller checks the pointer again before using it.
  const auto swipeDelete = [&](int64_t fcId) {
    list->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(rowOf(*list, fcId), 0));
    UIAlertView* alert = UIAlertView::visibleAlert();
    EXPECT_NE(alert, nullptr);
    return alert;
  };
  UIAlertView* alert = swipeDelete(505);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "您确定要删除此验证信息？");
  alert->tapButtonAtIndex(0);
  screens.ui.advance(0.3);
  EXPECT_EQ(list->dataArray().size(), 6u) << "取消 keeps it";

  alert = swipeDelete(505);
  ASSERT_NE(alert, nullptr);
  // Button 1 confirms, where button 0 above cancelled. The request is sent from here, so the row
  // goes only after the service's answer is counted in deletionsAnswered.
  alert->tapButtonAtIndex(1);
  screens.ui.advance(0.5);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return list->deletionsAnswered() >= 1; }, 20));
  EXPECT_EQ(rowOf(*list, 505), -1);
  EXPECT_EQ(toast(*list->hints()), "删除成功");

  // Gone on the service already: the refusal keeps the row and says why.
  ASSERT_TRUE(ContactsAPI::cancelAsk("80001", "504"));
  alert = swipeDelete(504);
  ASSERT_NE(alert, nullptr);
  alert->tapButtonAtIndex(1);
  screens.ui.advance(0.5);
  // The count reaches 2 because a refused deletion is counted like a successful one; the row and
  // the toast tell them apart.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return list->deletionsAnswered() >= 2; }, 20));
  EXPECT_GE(rowOf(*list, 504), 0);
  EXPECT_EQ(toast(*list->hints()), "只能删除自己的好友验证");
  // Request 501 belongs to 80001, so a call in the name of 80002 must not come back with result 1.
  EXPECT_FALSE(ContactsAPI::cancelAsk("80002", "501").value_or(Json()).value("result", 0) == 1) << "another user's uid";
}

// Three bodies hold no usable list: an object in place of the array, a false result, and text that
// is not JSON. They must leave no rows and write no time. The fourth is a proper list with one
// request, which shows that the same path does load when the answer is well formed.
TEST(FriendRequestsOddAnswers, AListThatIsNoListChangesNothing) {
  StoreTestHome home;
  FakeService service;
  // Needs the fake service's address, so it is declared after the service. The harness comes later
  // still and is therefore destroyed first.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  AppState::shared().setUserInfor(friendRequestsDemoUser());
  FriendRequestsHarness screens;
  for (const char* body : {R"({"result": true, "msg": {"id": 1}})", R"({"result": false})", "not json",
                           R"({"result": true, "msg": [{"id": 7, "other": "9", "receiver": "80001"}]})"}) {
    // Starts each round without the key, so a value found afterwards was written by that round's
    // load.
    NSUserDefaults::standardUserDefaults().removeObjectForKey("80001.latestFriendCheckTimeStr");
    service.onText("/apis/friend/asks", body);
    auto list = std::make_shared<FriendCheckListViewController>();
    screens.push(list);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return list->loadsApplied() >= 1; }, 20)) << body;
    // Tells the one good body from the others by its id 7. Its missing insertTime leads to an
    // empty stored text, while the "-" fallback below stands for a key that was not written at
    // all; with an empty fallback the two would look alike.
    const bool oneRequest = std::string(body).find("\"id\": 7") != std::string::npos;
    EXPECT_EQ(list->dataArray().size(), oneRequest ? 1u : 0u) << body;
    // A request without "insertTime" stores no time of its own.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults().stringForKey("80001.latestFriendCheckTimeStr").value_or("-"),
              oneRequest ? "" : "-")
        << body;
    // Takes the screen off again, so the next round's list is pushed on the plain root controller.
    screens.nav->popViewControllerAnimated(false);
  }
  AppState::shared().setUserInfor(std::make_shared<User_Infor>());
}

// --- adding friends ---

TEST_F(FriendRequestsOnTheServiceTest, ATypedNumberOrAddressIsSentByAccount) {
  auto add = std::make_shared<AddFriendsViewController>();
  screens.push(add);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("friends-add.png")));

  // Rejected: the alert, the text kept, the keyboard back after it.
  add->entryField()->setText("1380013800");
  add->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "亲，10位的手机号能找到小伙伴吗\n╮(╯▽╰)╭");
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  // The keyboard returns after the alert has gone, so some UI time must pass before the focus is
  // checked.
  screens.ui.advance(0.5);
  EXPECT_EQ(add->entryField()->text(), "1380013800");
  EXPECT_TRUE(add->entryField()->isFirstResponder());

  // A valid number that nobody has: sent, the entry cleared, the refusal told.
  add->entryField()->setText("13800138000");
  add->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(add->entryField()->text(), "") << "cleared when sent";
  // Rejected entries are not sent and do not count, so the three sends in this test wait for 1, 2
  // and 3 answers in turn.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return add->requestsAnswered() >= 1; }, 20));
  EXPECT_EQ(toast(*add->hints()), "没有找到该手机号或邮箱的用户");

  // An address in capitals is a user's: a directory person becomes a friend at once.
  add->entryField()->setText("P820002@YUNLING.TEST");
  add->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return add->requestsAnswered() >= 2; }, 20));
  EXPECT_EQ(toast(*add->hints()), "添加好友成功");

  // A user with an account checks requests: "result" 2 opens the validation message
  // (the blanks around the number trimmed before it was sent).
  add->entryField()->setText(" 13800000002\t");
  add->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return add->requestsAnswered() >= 3; }, 20));
  screens.ui.advance(0.5);
  ASSERT_NE(screens.nav->topViewController(), add.get());
  // The number was resolved to an account: the next screen is given the user id 80002, not the
  // text that was typed.
  EXPECT_EQ(ScreenMakers::nameOf(*screens.nav->topViewController()), "SendCheckMessageViewController");
  EXPECT_EQ(ScreenMakers::argumentsOf(*screens.nav->topViewController()).value("friendid", ""), "80002");
}

TEST_F(FriendRequestsOnTheServiceTest, TheUserSearchPagesTwentyAtATimeAndIsOneViewForTwoOpenings) {
  // This person is among the search results too. Passing it in as a friend is what later sets
  // attentioned to 1 on the result with the same uid, 820003.
  auto friendInfo = std::make_shared<PersonInfo>();
  friendInfo->uid = "820003";
  friendInfo->name = "欧阳明远";
  auto add = std::make_shared<AddFriendsViewController>();
  add->setFriendListArray({friendInfo});
  screens.push(add);
  add->showSectionSearchView();
  screens.ui.advance(0.5);
  AddFriendSearchView* search = add->searchView();
  ASSERT_NE(search, nullptr);
  // Type 4 keeps the order of the service, so the friend stays at index 2; type 5, tested further
  // down, moves matching friends to the front.
  EXPECT_EQ(search->searchType, 4);

  // Blanks only: refused.
  search->searchBar().setText("  ");
  // False means the word was refused and no search began; the accepted word below returns true.
  EXPECT_FALSE(search->textFieldShouldReturn(search->searchBar()));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "无效的检索词");
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  screens.ui.advance(0.5);

  search->searchBar().setText("欧阳");
  EXPECT_TRUE(search->textFieldShouldReturn(search->searchBar()));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return search->answersApplied() >= 1; }, 20));
  EXPECT_EQ(search->data().size(), 20u);
  ASSERT_FALSE(search->searchRecordArray().empty());
  EXPECT_EQ(search->searchRecordArray().front(), "欧阳");
  EXPECT_EQ(search->data()[2]->uid, "820003") << "the service's order";
  EXPECT_EQ(search->data()[2]->attentioned, 1) << "a friend is marked";
  screens.ui.advance(0.5);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("friends-user-search.png")));
  // The 45 matches arrive as 20, 20 and 5, so the two pulls give 40 and then 45. Each pull waits
  // for isUpdating to clear before the next is made.
  for (size_t expected : {40u, 45u}) {
    search->DidPullUpTriggerRefreshInTableView(search->tableView().tableView());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->isUpdating(); }, 20));
    EXPECT_EQ(search->data().size(), expected);
  }
  EXPECT_TRUE(search->tableView().hasLoadAllData()) << "paging ends after 45";

  // Cancelling takes the view out of its superview, but the controller keeps it, so the raw
  // pointer stays valid and the next opening shows the same object with its data cleared.
  search->cancelSearch();
  screens.ui.advance(0.5);
  EXPECT_EQ(search->superview(), nullptr);
  add->showSectionSearchView();
  EXPECT_EQ(add->searchView(), search) << "the same view again";
  EXPECT_TRUE(search->data().empty()) << "reset at each opening";
}

// Three answers are played in turn: page 1 with users 901 and 902, a failure, then page 2 with
// user 903. The view must ask for page 2 twice and lose neither the rows it has nor its place.
TEST(AddFriendSearchPaging, AFailedPageIsAskedAgainAndTheFriendsComeFirstInTypeFive) {
  StoreTestHome home;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  AppState::shared().setUserInfor(friendRequestsDemoUser());
  FriendRequestsHarness screens;
  // user(2) yields uid 902 and name 书友2, the same as the friend set up below, which makes the
  // overlap between friends and search results.
  const auto user = [](int i) {
    return Json{{"uid", std::to_string(900 + i)}, {"name", "书友" + std::to_string(i)}};
  };
  int asked = 0;
  service.on("/apis/user/searchUserWithCnt", [&](const FakeService::Request& request) {
    ++asked;
    FakeService::Answer answer;
    const std::string page = request.queryValue("page");
    // The failure depends on the number of calls, not on the page, so the same page can fail once
    // and succeed when it is asked again.
    if (asked == 2) answer.body = R"({"result": true})";  // no "data": a failed page
    else if (page == "1") answer.body = Json{{"result", true}, {"data", {{"list", {user(1), user(2)}}, {"pageCount", 2}}}}.dump();
    else answer.body = Json{{"result", true}, {"data", {{"list", {user(3)}}, {"pageCount", "x"}}}}.dump();
    return answer;
  });
  auto mine = std::make_shared<PersonInfo>();
  mine->uid = "902";
  mine->name = "书友2";
  auto view = AddFriendSearchView::create(CGRectMake(0, 0, 320, 568));
  view->searchType = 5;
  view->friendListArray = {mine};
  // Placed straight into the root controller's view, since the search view works without
  // AddFriendsViewController; the test then sets the type and the friends itself.
  screens.nav->topViewController()->view()->addSubview(view);
  view->showSearchBar();
  view->searchBar().setText("书友");
  view->textFieldShouldReturn(view->searchBar());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return view->answersApplied() >= 1; }, 20));
  // Two rows and not three: the service also returned 902, but the friend is already listed. The
  // friend 902 comes first and 901 follows, although the service sent them the other way round.
  ASSERT_EQ(view->data().size(), 2u);
  EXPECT_EQ(view->data()[0]->uid, "902") << "the matching friend first, then the others, once each";
  EXPECT_EQ(view->data()[1]->uid, "901");
  // currPage is the page to ask for next, so it is 2 once page 1 has been applied. It moves on
  // only after a good answer, which is why it is still 2 after the failed one.
  EXPECT_EQ(view->currPage(), 2);
  view->DidPullUpTriggerRefreshInTableView(view->tableView().tableView());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return view->answersApplied() >= 2; }, 20));
  EXPECT_EQ(view->currPage(), 2) << "the failed page is not skipped";
  view->DidPullUpTriggerRefreshInTableView(view->tableView().tableView());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return view->answersApplied() >= 3; }, 20));
  // The third request repeats page 2, and its single user 903 brings the rows from 2 to 3.
  EXPECT_EQ(service.lastRequest("/apis/user/searchUserWithCnt").queryValue("page"), "2");
  EXPECT_EQ(view->data().size(), 3u);
  EXPECT_TRUE(view->tableView().hasLoadAllData()) << "a page count that is no number ends paging";
  view->removeFromSuperview();
  AppState::shared().setUserInfor(std::make_shared<User_Infor>());
}

}  // namespace friend_requests_test
