/*
 * Drives the friends screens with taps, alert answers and run-loop turns, then checks the rows,
 * hints, requests and screens that result. One fixture signs in to a local service and works on
 * its sample friends; the other scripts the answers of a fake service to reach odd bodies and the
 * picking modes. Both push their screens through the same harness, and the tests wait on the run
 * loop for a load or a changed field before they check it. The signed-in user, the forwarding
 * flag, the cookies and the visible alert are shared by the whole process, so teardown puts them
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/friends/screens/FriendsViewController.h"
#include "app/friends/screens/ParticularConcernViewController.h"
#include "app/friends/data/records/SelectPersonFinished.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/HeldServiceAnswers.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace friends_list_test {

using Persons = std::vector<std::shared_ptr<PersonInfo>>;

// The tests rely on these values: 80001 is also the acting user in the refusal cases, and 80001
// with im80001 is the person that the one-to-one chat test expects to be turned down as oneself.
// Change them together.
std::shared_ptr<User_Infor> friendsListDemoUser() {
  auto user = std::make_shared<User_Infor>();
  user->uuid = "80001";
  user->im_username = "im80001";
  user->realName = "林晓";
  return user;
}

// What a list screen test drives: a stack in a window, the screen pushed on it.
class FriendsScreenHarness {
 public:
  // A blank screen stays at the bottom of the stack, because a navigation controller does not pop
  // its root. A pushed screen can therefore leave by itself, and a test sees that as a change of
  // topViewController.
  FriendsScreenHarness() {
    root = std::make_shared<UIViewController>();
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(root, false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
  }
  // The alert and the main run loop are reached through statics and outlive the harness. An ASSERT
  // that ends a test with a question still open would otherwise leave that question to the next
  // test. This body runs before the members are destroyed, so the window still exists here.
  ~FriendsScreenHarness() {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().reset();
  }
  void push(const std::shared_ptr<UIViewController>& screen) {
    nav->pushViewController(screen, false);
    ui.advance(0.5);
  }
  // The visible friend row of the person named `name`, nullptr when none shows.
  FriendsTableViewCell* row(UITableView& table, const std::string& name) {
    // A friend scrolled out of view gives nullptr. The cast skips cells of another class, such as
    // plain ones in the starred section. The result is borrowed from the table and may show
    // someone else after a redraw, so callers keep the shared dataInfo() and look the row up
    // again.
    for (const auto& cell : table.visibleCells()) {
      auto* friendRow = dynamic_cast<FriendsTableViewCell*>(cell.get());
      if (friendRow && friendRow->dataInfo() && friendRow->dataInfo()->name == name) return friendRow;
    }
    return nullptr;
  }
  // Gives back the question's text, or an empty string when no alert is up, so a comparison with
  // the expected text fails instead of crashing. In these tests button 0 declines and button 1
  // confirms.
  std::string answerAlert(long button) {
    UIAlertView* alert = UIAlertView::visibleAlert();
    if (!alert) return "";
    // Copied before the tap, because the tap closes the alert and the pointer may not be valid
    // afterwards.
    const std::string text = alert->message();
    alert->tapButtonAtIndex(button);
    ui.advance(0.5);
    return text;
  }

  UIDriver ui;
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<UINavigationController> nav;
};

// --- against the local service, as the demo user ---

class FriendsOnTheServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Held in an optional so that the service starts here, with the options that can hold back the
    // counters, and stops in TearDown. A failed ASSERT in SetUp skips the test body, so no test
    // runs without a session.
    service.emplace("qm-friends-service", HeldServiceAnswers::options(counts));
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    AppState::shared().setUserInfor(friendsListDemoUser());
  }
  // Runs before the fixture's members are destroyed, so the screens still exist while the user,
  // the login cookies and the service go away. The cookie storage is shared, and a session left in
  // it would reach the next test.
  void TearDown() override {
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service.reset();
  }
  std::shared_ptr<FriendsViewController> openList() {
    auto list = std::make_shared<FriendsViewController>();
    // Set before the push so that the screen has the flag when it first loads.
    list->isFriendFollow = true;
    screens.push(list);
    // EXPECT and not ASSERT, because a fatal gtest check cannot stand in a function that returns a
    // value. After a timeout the list is still returned and the test goes on.
    EXPECT_TRUE(waitForLoad(*list));
    return list;
  }
  static bool waitForLoad(FriendsViewController& list) {
    // The result tells whether the load ended within the limit of 20. The friends' counters are a
    // separate, later request, so a finished load does not mean that they have come.
    return RunLoop::main().runUntil([&] { return !list.isUpdating(); }, 20);
  }
  // Reads the number beside the starred entry, which is row 1 of section 0. It takes the first
  // label in the content view that is not the cell's own textLabel, so another label placed before
  // it would be read instead. The three results differ: the number, an empty string for no number,
  // and a marker when the row itself is not there.
  std::string countText(FriendsViewController& list) {
    UITableViewCell* starred = list.myTableView()->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    if (!starred) return "<no row>";
    for (const auto& view : starred->contentView().subviews())
      if (auto* label = dynamic_cast<UILabel*>(view.get()); label && label != starred->textLabel()) return label->text();
    return "";
  }
  std::string hint(PersonListViews& hints) { return hints.messageView() ? hints.messageView()->message() : ""; }

  // The friends' counters, held back while a test needs them out.
  std::shared_ptr<HeldServiceAnswers> counts =
      std::make_shared<HeldServiceAnswers>(std::set<std::string>{"/apis/user/getUsersTong"});
  // Members are built in this order and destroyed in reverse, so the screens go first and the
  // store home and the held answers go last.
  StoreTestHome home;
  std::optional<LocalServiceFixture> service;
  SettingsOverride pictures{Json::object(), {"images"}};
  FriendsScreenHarness screens;
};

// The counters arrive while a finger rests on a friend's row: only the rows whose
// counters changed are drawn again, so the rested row keeps its cell, its highlight
// and its tap. 810003 has no counters in the sample data; the other friends have.
TEST_F(FriendsOnTheServiceTest, CountersThatArriveUnderARestingFingerRedrawTheirRowsAndKeepTheTap) {
  // Armed before the push so that the request sent by the load is caught. Armed later, the
  // counters could arrive before the finger is down.
  counts->arm();
  auto list = std::make_shared<FriendsViewController>();
  list->isFriendFollow = true;
  screens.push(list);
  // A held request shows that the load has got as far as asking for counters. The four friends are
  // then already in the list and can be touched, although no counter has come.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return counts->held() >= 1; }, 30)) << "the counters are asked";
  ASSERT_EQ(list->data().size(), 4u);
  UITableView& table = list->myTableView()->tableView();
  const auto rowOf = [&](const std::string& uid) -> FriendsTableViewCell* {
    for (const auto& cell : table.visibleCells()) {
      auto* friendRow = dynamic_cast<FriendsTableViewCell*>(cell.get());
      if (friendRow && friendRow->dataInfo() && friendRow->dataInfo()->uid == uid) return friendRow;
    }
    return nullptr;
  };
  FriendsTableViewCell* rested = rowOf("810003");
  FriendsTableViewCell* counted = rowOf("810017");
  ASSERT_NE(rested, nullptr);
  ASSERT_NE(counted, nullptr);
  const std::shared_ptr<PersonInfo> countedFriend = counted->dataInfo();
  // A precondition of the wait further down: if this friend already had counters, that wait would
  // end at once and the test would prove nothing about their arrival.
  EXPECT_EQ(countedFriend->tongInfo, nullptr);
  RecordingScreenStub::clearRecords();
  const CGPoint point = UIDriver::screenCenterOf(rested->nameLabel());
  auto& touches = UITouchInjector::shared();
  const int finger = touches.touchDown(point);
  ASSERT_GE(finger, 0);
  // The table highlights a touched row after a delay, so time moves just past it. Without this
  // step the row would not be highlighted yet, and keeping the highlight could not be tested.
  screens.ui.advance(UITableView::kHighlightDelay + 0.05);
  ASSERT_TRUE(rested->isHighlighted());

  counts->release();
  // The wait watches 810017 and not the touched friend: 810003 gets no counters, so nothing on
  // that person would show that the answer has come.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return countedFriend->tongInfo != nullptr; }, 30));
  screens.ui.advance(0.05);
  // Compares cell pointers, not persons. A reload of the whole table could show the same friend in
  // another cell, which would lose the touch.
  EXPECT_EQ(rowOf("810003"), rested) << "the unchanged row keeps its cell";
  EXPECT_TRUE(rested->isHighlighted()) << "and the finger's highlight";
  ASSERT_NE(rowOf("810017"), nullptr);
  EXPECT_EQ(rowOf("810017")->dataInfo(), countedFriend) << "the row with counters is drawn with its friend";
  touches.touchUp(finger, point);
  screens.ui.advance(0.3);
  // The records were cleared before the touch, so exactly one entry means that this tap opened one
  // page and that the redraw neither swallowed nor doubled it.
  const auto opened = screenStubsNamed(FriendListParts::kPersonScreen);
  ASSERT_EQ(opened.size(), 1u) << "the tap under the answer opens the friend's page";
  EXPECT_EQ(opened[0].arguments["userUUID"], "810003");
}

// Follows the count through the test: 2 at the start, still 2 after the declined question, 0 once
// both starred friends are unstarred, and 2 again after two others are starred.
TEST_F(FriendsOnTheServiceTest, StarringMovesTheCountAtOnceAndUnstarringAsksFirst) {
  auto list = openList();
  ASSERT_EQ(list->data().size(), 4u);
  // The friends' counters come after the list and redraw its rows: the rows are
  // tapped only once they came.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return std::any_of(list->data().begin(), list->data().end(), [](const auto& p) { return p->tongInfo != nullptr; });
  }, 20));
  screens.ui.advance(0.1);
  EXPECT_EQ(list->followCount(), 2);
  UITableView& table = list->myTableView()->tableView();
  // One leading section comes before the index letters. Position 0 in the index therefore stands
  // for section 0 + 1 = 1, which is what the lookup of L checks next.
  EXPECT_EQ(table.numberOfSections(), 1 + static_cast<int64_t>(list->engine().indexArray.size()));
  EXPECT_EQ(list->sectionForSectionIndexTitle(table, "L", 0), 1) << "the starred section comes first";
  EXPECT_EQ(countText(*list), "2");
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("friends-list.png")));

  // "取消" in the question leaves the star.
  FriendsTableViewCell* zhou = screens.row(table, "周以宁");
  ASSERT_NE(zhou, nullptr);
  // The person is kept, not the cell: the rows are redrawn after the answer, and the cell may then
  // belong to another friend.
  const auto zhouPerson = zhou->dataInfo();
  EXPECT_FALSE(zhou->attentionBtn().isHidden());
  EXPECT_EQ(zhou->attentionBtn().titleForState(UIControlStateNormal), FriendsTableViewCell::kUnstarTitle);
  screens.ui.tap(zhou->attentionBtn());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->tag(), FriendsViewController::kUnstarAlertTag);
  EXPECT_EQ(screens.answerAlert(0), "您确定要取消特别关注？");
  EXPECT_EQ(zhouPerson->friendFollow, 1) << "the rows are redrawn, the person keeps the star";
  EXPECT_EQ(list->followCount(), 2);

  // Unstarring both starred friends takes the number away.
  for (const char* name : {"周以宁", "王雨桐"}) {
    // Looked up again in each round, because unstarring the first friend redraws the rows and an
    // earlier cell pointer could be stale.
    FriendsTableViewCell* row = screens.row(table, name);
    ASSERT_NE(row, nullptr) << name;
    auto person = row->dataInfo();
    screens.ui.tap(row->attentionBtn());
    screens.answerAlert(1);
    // The star changes only when the answer arrives, so the test waits on the person's own field.
    // Checking right after the tap would still find 1.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return person->friendFollow == 0; }, 20)) << name;
  }
  EXPECT_EQ(list->followCount(), 0);
  EXPECT_EQ(countText(*list), "") << "no number at 0";

  // Starring two goes without a question, and the number follows before any reload.
  for (const char* name : {"林浩然", "李晨曦"}) {
    FriendsTableViewCell* row = screens.row(table, name);
    ASSERT_NE(row, nullptr) << name;
    auto person = row->dataInfo();
    screens.ui.tap(row->attentionBtn());
    EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return person->friendFollow == 1; }, 20)) << name;
  }
  EXPECT_EQ(list->followCount(), 2);
  EXPECT_EQ(countText(*list), "2");
  EXPECT_EQ(hint(*list->hints()), "已设为特别关注");
  // Asks the service again, so the new stars are proven to be stored there and not just counted on
  // the screen.
  const auto stars = ContactsAPI::getFriends(0, 0, 1, {});
  ASSERT_TRUE(stars);
  ASSERT_EQ(stars->size(), 2u);
  EXPECT_EQ(stars->front()->name, "林浩然");
}

TEST_F(FriendsOnTheServiceTest, ASwipedFriendIsRemovedOnlyAfterTheQuestion) {
  auto list = openList();
  UITableView& table = list->myTableView()->tableView();
  // Section 1 is the first letter section, so this path is the first ordinary friend. Section 0
  // holds the entries that cannot be swiped away.
  const NSIndexPath first = NSIndexPath::indexPathForRow(0, 1);
  EXPECT_FALSE(list->canEditRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0))) << "starred rows stay";
  ASSERT_TRUE(list->canEditRowAtIndexPath(table, first));
  EXPECT_EQ(list->titleForDeleteConfirmationButtonForRowAtIndexPath(table, first), "删除好友");
  // Copied before the removal, since afterwards the same path points to another friend or to none.
  const std::string name = list->personAt(first)->name;

  // Called directly in place of the swipe gesture. It only raises the question; the answer decides
  // whether a removal is sent.
  list->commitEditingStyle(table, UITableViewCellEditingStyleDelete, first);
  EXPECT_EQ(screens.answerAlert(0), "您确定要删除好友？");
  // "取消", then unstarring someone else unstars only that friend.
  FriendsTableViewCell* wang = screens.row(table, "王雨桐");
  ASSERT_NE(wang, nullptr);
  auto wangPerson = wang->dataInfo();
  // Checks that a declined removal leaves nothing pending. The next question is confirmed with the
  // same button 1, and if the swiped friend were still remembered, this confirmation could remove
  // that friend. The service must still count four.
  screens.ui.tap(wang->attentionBtn());
  screens.answerAlert(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return wangPerson->friendFollow == 0; }, 20));
  EXPECT_EQ(ContactsAPI::getFriends(0)->size(), 4u) << "nobody was removed";

  list->commitEditingStyle(table, UITableViewCellEditingStyleDelete, first);
  screens.answerAlert(1);
  // Both conditions are needed: the list must have gone from 4 to 3 and the reload must be over
  // before the names are compared.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return list->data().size() == 3 && !list->isUpdating(); }, 20));
  EXPECT_EQ(hint(*list->hints()), "删除好友成功");
  for (const auto& person : list->data()) EXPECT_NE(person->name, name);
}

TEST_F(FriendsOnTheServiceTest, TheStarredFriendsUnstarBySwipeAndKeepARefusedRow) {
  auto starred = std::make_shared<ParticularConcernViewController>();
  screens.push(starred);
  // The second condition keeps the wait from ending while no load has started or no friend has
  // come.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !starred->isLoading() && !starred->data().empty(); }, 20));
  ASSERT_EQ(starred->data().size(), 2u);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("friends-starred.png")));
  UITableView& table = starred->myTableView()->tableView();
  EXPECT_EQ(starred->titleForDeleteConfirmationButtonForRowAtIndexPath(table, {0, 0}), "取消特别关注");

  // "取消" leaves the row.
  starred->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(screens.answerAlert(0), "您确定要取消特别关注？");
  EXPECT_EQ(starred->data().size(), 2u);

  // "确定" twice: the list empties and shows its prompt.
  for (int i = 0; i < 2; ++i) {
    // Taken anew in each round: 2 and then 1, so the waits are for 1 and then 0. Row 0 is a valid
    // path both times because the list shrinks from the top.
    const size_t before = starred->data().size();
    starred->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(0, 0));
    screens.answerAlert(1);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return starred->data().size() == before - 1 && !starred->isLoading(); }, 20));
    EXPECT_EQ(hint(*starred->hints()), "取消关注成功");
  }
  ASSERT_NE(starred->hints()->promptView(), nullptr);
  EXPECT_FALSE(starred->hints()->promptView()->isHidden());
  EXPECT_EQ(starred->hints()->promptView()->promptLab().text(), "亲，还没有关注任何人哦，快去关注小伙伴吧");
  starred->DidPullDownTriggerRefreshInTableView(table);
  EXPECT_FALSE(starred->isLoading()) << "an empty list asks nothing on a pull-down";
}

TEST_F(FriendsOnTheServiceTest, TheServiceRefusesWhatIsNotTheUsersToChange) {
  const std::string me = "80001";
  struct Case {
    const char* name;
    std::optional<Json> answer;
    std::string errorMsg;
  };
  // The calls run while this list is built, from top to bottom and before the first check. Each is
  // expected to be refused, so none should change what the next one meets.
  const std::vector<Case> cases = {
      {"star a stranger", ContactsAPI::setFriendFollow(me, "810001", 1), "对方还不是您的好友"},
      {"remove a stranger", ContactsAPI::cancelUserFriend(me, "810001"), "对方还不是您的好友"},
      {"another user's group", ContactsAPI::updateFriendGroupMembersWithUid(me, "fg803", {"80003"}, {}),
       "只能修改自己的好友分组"},
      {"a stranger into a group", ContactsAPI::addFriendGroupMembersWithUid(me, "fg801", {"810001"}),
       "只能把好友加入分组"},
      {"add oneself", ContactsAPI::addUserFriendNeedValidate(me, me, "", ""), "不能添加自己为好友"},
      {"add a friend again", ContactsAPI::addUserFriendNeedValidate(me, "80003", "", ""), "对方已经是您的好友了"},
      {"nobody", ContactsAPI::addUserFriendNeedValidate(me, "999999", "", ""), "该用户不存在"},
  };
  for (const Case& c : cases) {
    // Tests that an answer came at all, not that it was a success; an empty optional has no result
    // to read. A refusal is an answer whose result is 0.
    ASSERT_TRUE(c.answer) << c.name;
    EXPECT_EQ((*c.answer)["result"], 0) << c.name;
    EXPECT_EQ((*c.answer)["errorMsg"], c.errorMsg) << c.name;
  }
  // Reading another user's group is refused as well. The null default makes the check hold both
  // when data is absent and when it is there without being an array.
  EXPECT_FALSE(ContactsAPI::getFriendGroupMemberListWithUid(me, "fg803", "1", "9999")->value("data", Json()).is_array());

  // An account holder checks requests; a directory person is added at once.
  const auto checks = ContactsAPI::addUserFriendNeedValidate(me, "80002", "", "");
  ASSERT_TRUE(checks);
  // Result 2 is neither the success 1 nor the refusal 0: this person has to agree first, so the
  // request goes on through sendValidate.
  EXPECT_EQ((*checks)["result"], 2);
  EXPECT_EQ((*checks)["data"]["friendid"], "80002");
  EXPECT_EQ((*ContactsAPI::sendValidate(me, "80002", "我是林晓", ""))["result"], 1);
  // Has to come after the refusals above, which need 810001 to be a stranger. From here on that
  // person is a friend, and starring them would no longer be refused.
  const auto added = ContactsAPI::addUserFriendNeedValidate(me, "810001", "", "");
  ASSERT_TRUE(added);
  EXPECT_EQ((*added)["result"], 1);
  EXPECT_TRUE(ContactsAPI::isFriend("810001"));
  EXPECT_EQ((*ContactsAPI::sendInviteMsg("810002", "13900810002", ""))["result"], 1);

  // The group's members change by fids and dfids.
  const auto changed = ContactsAPI::updateFriendGroupMembersWithUid(me, "fg801", {"810017"}, {"80003"});
  ASSERT_TRUE(changed);
  EXPECT_EQ((*changed)["result"], 1);
  // An array comparison also checks the order, so the member that was already there has to come
  // before the new one.
  EXPECT_EQ(ContactsAPI::getFriendGroupMemberListWithUid(me, "fg801", "1", "9999")->value("data", Json()),
            Json::array({"810003", "810017"}));

  // Signed-in users only.
  HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
  // Comes last because the session is gone once the cookies are removed. The check below asks just
  // for something other than success and leaves the form of the refusal open.
  const auto loggedOut = ContactsAPI::setFriendFollow(me, "80003", 0);
  ASSERT_TRUE(loggedOut);
  EXPECT_NE((*loggedOut)["result"], 1);
}

// --- against a fake service: odd answers and the picking modes ---

Json friendsListEntry(const std::string& uid, const std::string& name, int64_t rights = 1) {
  // A name that is not in this table gets an empty fullpinyin instead of an error, so a test can
  // use other names without adding them here.
  static const std::map<std::string, std::string> pinyin = {
      {"安然", "an ran"}, {"白雪", "bai xue"}, {"陈晨", "chen chen"}, {"丁一", "ding yi"}, {"方圆", "fang yuan"}};
  const auto found = pinyin.find(name);
  // The chat name is im plus the uid, so friend 82 becomes im82. The one-to-one chat test expects
  // exactly that as its chatter and so tells the two ids apart.
  return {{"uid", uid}, {"name", name}, {"rights", rights}, {"topsign", 0}, {"schoolname", "青川大学"},
          {"fullpinyin", found == pinyin.end() ? "" : found->second},
          {"accountInfo", {{"imAccount", {{"username", "im" + uid}}}}}};
}

// Each test starts with five friends, 81 to 85, and scripts further answers before the action that
// asks for them.
class FriendsPickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppState::shared().setUserInfor(friendsListDemoUser());
    answerFriends(Json::array({friendsListEntry("81", "安然"), friendsListEntry("82", "白雪"),
                               friendsListEntry("83", "陈晨"), friendsListEntry("84", "丁一"),
                               friendsListEntry("85", "方圆")}));
  }
  // These values are static and would carry over. The notebook share matters most: a test sets a
  // callback that refers to its own local variable, which no longer exists once the test is over.
  void TearDown() override {
    ChatMemberManager::sharedManager().isFromTransmit = false;
    ChatMemberManager::sharedManager().transmitExt = Json();
    FriendsViewController::setFriendGroupNotebookShare({});
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
  }
  // Can be called again before a list is opened, as the subscription test does to replace the five
  // friends with three that have other rights.
  void answerFriends(const Json& list) {
    service.onJson("/apis/friend/getFriends4C", {{"result", true}, {"data", {{"list", list}, {"careFriendsCount", 0}}}});
  }
  // Sets the mode, the earlier choice and the group before the push, so that the first load
  // already uses them. The group id g1 is set in each mode, and the group test finds it again in
  // the request.
  std::shared_ptr<FriendsViewController> open(int64_t mode, bool select, Persons chosen = {}) {
    auto list = std::make_shared<FriendsViewController>();
    list->nextActionType = mode;
    list->isSelectMode = select;
    list->selectedListArray = std::move(chosen);
    list->friendGroupId = "g1";
    screens.push(list);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !list->isUpdating(); }, 20));
    return list;
  }
  // Searches the data and not the rows, so it also finds friends outside the visible part. Ask
  // again after a reload, which may have put new objects in the list.
  std::shared_ptr<PersonInfo> listed(FriendsViewController& list, const std::string& uid) {
    for (const auto& person : list.data())
      if (person->uid == uid) return person;
    return nullptr;
  }
  // Taps the name so that the touch lands on the row and not on its star button. A failed ASSERT
  // here leaves just this helper; the calling test continues.
  void tapRow(FriendsViewController& list, const std::string& name) {
    FriendsTableViewCell* row = screens.row(list.myTableView()->tableView(), name);
    ASSERT_NE(row, nullptr) << name;
    screens.ui.tap(row->nameLabel());
    screens.ui.advance(0.3);
  }
  static std::shared_ptr<PersonInfo> chosen(const std::string& uid, const std::string& name,
                                            int64_t kind = PersonInfo::kUser) {
    auto person = std::make_shared<PersonInfo>();
    person->uid = uid;
    person->name = name;
    person->addPersonType = kind;
    person->hasSelected = true;
    return person;
  }
  std::string toast(FriendsViewController& list) {
    return list.hints()->messageView() ? list.hints()->messageView()->message() : "";
  }

  // Declared before the settings, which read its baseUrl() while they are built. Swapping the two
  // would use the service before it exists.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  FriendsScreenHarness screens;
};

TEST_F(FriendsPickingTest, OddFriendAnswersEndTheLoadWithThePrompt) {
  struct Case {
    const char* name;
    std::string body;
  };
  // The third body carries a usable friend but no result, and it still has to give an empty list.
  // The second has text where the array belongs, and the last cannot be parsed at all.
  const std::vector<Case> cases = {
      {"empty list", R"({"result":true,"data":{"list":[],"careFriendsCount":0}})"},
      {"no list", R"({"result":true,"data":{"list":"none"}})"},
      {"no result", R"({"data":{"list":[{"uid":"81","name":"安然"}]}})"},
      {"no JSON", "<html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Uses a raw answer because one of the bodies is not JSON.
    FakeService::Answer answer;
    answer.body = c.body;
    service.on("/apis/friend/getFriends4C", answer);
    auto list = open(FriendsViewController::kBrowse, false);
    EXPECT_FALSE(list->isUpdating()) << "nothing hangs";
    EXPECT_TRUE(list->data().empty());
    ASSERT_NE(list->hints()->promptView(), nullptr);
    EXPECT_FALSE(list->hints()->promptView()->isHidden());
    EXPECT_EQ(list->hints()->promptView()->promptLab().text(), "亲，还没有添加任何人哦，快去添加小伙伴吧");
    list->DidPullDownTriggerRefreshInTableView(list->myTableView()->tableView());
    EXPECT_FALSE(list->isUpdating()) << "an empty list asks nothing on a pull-down";
    // Goes back to the root so that the next case opens a new list instead of stacking it on this
    // one.
    screens.nav->popToRootViewControllerAnimated(false);
    screens.ui.advance(0.5);
  }
}

TEST_F(FriendsPickingTest, PrivateSubscriptionsAreToldNotOpened) {
  // The rights decide what a tap does: 8 and 9 keep the subscriptions private, 7 opens them.
  // Friend 81 has a count of 3 and is still turned away, so the count plays no part in it.
  answerFriends(Json::array({friendsListEntry("81", "安然", 8), friendsListEntry("82", "白雪", 9),
                             friendsListEntry("83", "陈晨", 7)}));
  service.onJson("/apis/app/getSubscribeCntByUid.jspx", {{"result", true}, {"msg", {{"81", 3}, {"83", 12}}}});
  RecordingScreenStub::clearRecords();
  auto list = open(FriendsViewController::kSubscriptions, false);
  ASSERT_EQ(list->data().size(), 3u);
  EXPECT_FALSE(list->addButton()->isHidden());
  for (const char* name : {"安然", "白雪"}) {
    tapRow(*list, name);
    EXPECT_EQ(toast(*list), "该好友订阅不公开哦，请查看其他好友的订阅吧") << name;
    EXPECT_EQ(screens.nav->topViewController(), list.get()) << name;
  }
  EXPECT_EQ(listed(*list, "83")->subscribeCount, 12);
  // The answer names 81 and 83 but not 82, whose count therefore stays 0.
  EXPECT_EQ(listed(*list, "82")->subscribeCount, 0);
  tapRow(*list, "陈晨");
  ASSERT_FALSE(RecordingScreenStub::madeStubs().empty());
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().screenName, "UserSubscribedResViewController");
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments["showUserUID"], "83");
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments["showUserName"], "陈晨");
}

TEST_F(FriendsPickingTest, TheConfirmButtonCountsAndATypedAddressNeverTicksAFriend) {
  // The third entry is a typed address that has the same uid as friend 83. Matching by uid alone
  // would tick that friend, so the kind of person has to be compared too.
  auto list = open(FriendsViewController::kNotebookMembers, true,
                   {chosen("81", "安然"), chosen("82", "白雪"), chosen("83", "陈晨-邮箱", PersonInfo::kTypedEmail)});
  ASSERT_EQ(list->data().size(), 5u);
  UIButton* confirm = list->confirmButton();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->tag(), 2015102801);
  EXPECT_EQ(list->addButton(), nullptr);
  EXPECT_EQ(confirm->titleForState(UIControlStateNormal), "确定(3)");
  EXPECT_TRUE(listed(*list, "81")->hasSelected);
  EXPECT_FALSE(listed(*list, "83")->hasSelected) << "the typed e-mail entry does not tick the friend 83";
  EXPECT_EQ(list->picking().isContainsObjectInTemp(listed(*list, "83")), PersonInfo::kNotFound);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("friends-pick.png")));

  tapRow(*list, "安然");
  tapRow(*list, "白雪");
  // The button counts all the chosen entries, including the one without a row: 3 less the two
  // unticked friends leaves 1.
  EXPECT_EQ(confirm->titleForState(UIControlStateNormal), "确定(1)");
  // The one left is the typed address, which has no row to tap, so it goes through the picking
  // object directly. With nobody chosen the number disappears; the leading spaces belong to the
  // expected title.
  list->picking().setSelectedPerson(list->picking().tempSelPersonArray.front());
  list->picking().didSearchContactsAddAllSelected({});
  EXPECT_EQ(confirm->titleForState(UIControlStateNormal), "    确定");

  // An always-chosen person cannot be unticked, and stays ticked after a reload.
  auto fixed = chosen("84", "丁一");
  fixed->alwaysSelected = true;
  list->picking().didSearchContactsAddAllSelected({fixed});
  tapRow(*list, "丁一");
  EXPECT_TRUE(listed(*list, "84")->hasSelected);
  // Taken as a starting value because opening the list has already made requests. Two refreshes in
  // a row may add just one, since the second comes while the first is running.
  const size_t loads = service.requestCount("/apis/friend/getFriends4C");
  list->refreshTableView();
  list->refreshTableView();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !list->isUpdating(); }, 20));
  EXPECT_EQ(service.requestCount("/apis/friend/getFriends4C"), loads + 1) << "a load asked for during one is dropped";
  EXPECT_TRUE(listed(*list, "84")->hasSelected);
  EXPECT_TRUE(listed(*list, "84")->alwaysSelected);
  EXPECT_EQ(confirm->titleForState(UIControlStateNormal), "确定(1)");
}

TEST_F(FriendsPickingTest, TheForwardingQuestionNamesUpToThreeAndMarksAGroupChat) {
  // The uid is made different from the name, so the expected texts prove that the name is shown
  // and not the uid.
  auto named = [](std::vector<std::string> names) {
    Persons persons;
    for (const auto& name : names) persons.push_back(chosen("u" + name, name));
    return persons;
  };
  auto nickOnly = chosen("u9", "");
  nickOnly->nick = "小九";
  struct Case {
    Persons selection;
    std::string text;
  };
  // Up to three names are joined, and a fourth turns the rest into dots. The group mark is there
  // for any number but one, so even an empty choice gives the mark alone. Without a name the nick
  // is used, and without a nick the uid, as for u10.
  const std::vector<Case> cases = {
      {named({"A", "B"}), "A、B(群聊)"},
      {named({"A"}), "A"},
      {named({"A", "B", "C", "D"}), "A、B、C...(群聊)"},
      {named({"A", "B", "C", "D", "E"}), "A、B、C...(群聊)"},
      {{nickOnly, chosen("u10", "")}, "小九、u10(群聊)"},
      {{}, "(群聊)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FriendsPicking::transmitConfirmText(c.selection), c.text);

  // The question comes only while this flag is set; otherwise submitting sends the request at
  // once, as the next test shows.
  ChatMemberManager::sharedManager().isFromTransmit = true;
  service.onText("/apis/im/creatChatGroups", R"({"result":true,"msg":{"groupid":"g7","count":3}})");
  RecordingScreenStub::clearRecords();
  auto list = open(FriendsViewController::kGroupChat, true, {chosen("81", "安然"), chosen("82", "白雪")});
  list->picking().submitInvitePersons();
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->tag(), 160121);
  EXPECT_EQ(alert->title(), "确定发送给:");
  EXPECT_EQ(alert->message(), "安然、白雪(群聊)");
  screens.ui.advance(0.5);
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("friends-forward.png"))) << "the list with the alert over it";
  screens.answerAlert(0);
  EXPECT_EQ(service.requestCount("/apis/im/creatChatGroups"), 0u) << "取消 keeps the list";
  list->picking().submitInvitePersons();
  screens.answerAlert(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screens.nav->topViewController() != list.get(); }, 20));
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_FALSE(stubs.empty());
  const auto& chat = stubs.back();
  EXPECT_EQ(chat.screenName, "SimpleChatViewController");
  EXPECT_EQ(chat.arguments["chatter"], "g7");
  // The number is the count of 3 from the service's answer, not the two friends picked here.
  EXPECT_EQ(chat.arguments["chatTitle"], "群聊（3）");
  // The uids go out as one bracketed text without quotes, in the order in which they were chosen.
  EXPECT_EQ(service.lastRequest("/apis/im/creatChatGroups").queryValue("members"), "[81,82]");
}

TEST_F(FriendsPickingTest, AGroupChatWithNobodyChosenIsStillAskedFor) {
  service.onText("/apis/im/creatChatGroups", R"({"result":false,"errorMsg":"请选择群聊成员"})");
  auto list = open(FriendsViewController::kGroupChat, true);
  EXPECT_EQ(list->confirmButton()->titleForState(UIControlStateNormal), "    确定");
  list->picking().submitInvitePersons();
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "outside forwarding the request goes at once";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return toast(*list) == "请选择群聊成员"; }, 20));
  EXPECT_EQ(service.lastRequest("/apis/im/creatChatGroups").queryValue("members"), "[]");
  EXPECT_EQ(screens.nav->topViewController(), list.get()) << "the service's refusal keeps the list";

  // Set while the same list stays open: the flag is read at the time of submitting, so this second
  // submit asks first although the earlier one did not.
  ChatMemberManager::sharedManager().isFromTransmit = true;
  list->picking().submitInvitePersons();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "(群聊)");
  screens.answerAlert(0);
}

TEST_F(FriendsPickingTest, OneToOneChatsNeedAChatterAndNeverTheUserThemself) {
  RecordingScreenStub::clearRecords();
  // Outside select mode a tap acts at once and opens the chat, with no confirm button in between.
  auto list = open(FriendsViewController::kSingleChat, false);
  tapRow(*list, "白雪");
  ASSERT_FALSE(RecordingScreenStub::madeStubs().empty());
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments["chatter"], "im82");
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments["chatTitle"], "白雪");
  // Takes the chat off the stack so that the list is on top again for the steps that follow.
  screens.nav->popViewControllerAnimated(false);
  screens.ui.advance(0.5);

  auto self = chosen("80001", "林晓");
  self->im_username = "im80001";
  list->picking().createSingleChat(self);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr) << "chatting with oneself is refused";
  screens.answerAlert(0);

  // A phone-book entry is looked up; nobody found says "uid不能为空".
  service.onText("/apis/user/getUser4CByEmailOrPhone", R"({"result":true,"msg":[]})");
  // Has no uid, just a phone number, so a chat is possible only after a lookup. The lookup finds
  // nobody here.
  auto phoneBook = chosen("", "通讯录的人", PersonInfo::kAddressBookEntry);
  phoneBook->mphone = "13900000000";
  // Remembered so that the last check can show that the failed lookup opened no further screen.
  const size_t stubs = RecordingScreenStub::madeStubs().size();
  list->picking().createSingleChat(phoneBook);
  // Waits first for the request and then for the message, so that a failure tells whether the
  // lookup was never sent or its empty answer was not shown.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return service.requestCount("/apis/user/getUser4CByEmailOrPhone") == 1; }, 20));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screens.ui.findView("uid不能为空") != nullptr; }, 20));
  EXPECT_EQ(RecordingScreenStub::madeStubs().size(), stubs);
}

TEST_F(FriendsPickingTest, NoticeReceiversGoBackToTheComposer) {
  auto composer = ScreenMakers::make("SendNotificationViewController");
  screens.push(composer);
  // Puts another screen between the composer and the list. Going back a single step would end on
  // this one, so the test proves that the list returns to the composer itself.
  screens.push(std::make_shared<UIViewController>());
  std::optional<Json> posted;
  size_t persons = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      SelectPersonFinished::kName, nullptr, [&](const NSNotification& note) {
        posted = note.userInfo;
        // The cast is unchecked and relies on the observed name being posted with this type. Just
        // the size is kept, because the object belongs to the sender and may not outlive the call.
        if (auto* result = static_cast<const SelectPersonFinished*>(note.object)) persons = result->personinfolist.size();
      });
  // Opened by hand because open() does not set isFromSendNotification, which has to be in place
  // before the push.
  auto list = std::make_shared<FriendsViewController>();
  list->isSelectMode = true;
  list->isFromSendNotification = true;
  screens.push(list);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !list->isUpdating(); }, 20));
  tapRow(*list, "安然");
  tapRow(*list, "陈晨");
  list->picking().submitInvitePersons();
  screens.ui.advance(0.5);
  // The observer writes to local variables of this test, so it has to be gone before they are.
  NSNotificationCenter::defaultCenter().removeObserver(token);
  ASSERT_TRUE(posted);
  EXPECT_EQ((*posted)["onlyPerson"], true);
  EXPECT_EQ((*posted)["personinfolist"].size(), 2u);
  EXPECT_EQ(persons, 2u);
  EXPECT_EQ(screens.nav->topViewController(), composer.get());
}

TEST_F(FriendsPickingTest, AFriendGroupsMembersChangeByWhatWasTicked) {
  // Compares the members before with those ticked now: C is new, A is gone, and B, which is in
  // both, appears in neither list.
  const auto change = FriendsPicking::friendGroupChange({"A", "B"}, {"B", "C"});
  EXPECT_EQ(change.added, std::vector<std::string>{"C"});
  EXPECT_EQ(change.removed, std::vector<std::string>{"A"});

  // Stays empty until the callback runs, which lets the test tell a refused change from one that
  // was shared.
  std::optional<std::pair<std::string, std::vector<std::string>>> shared;
  FriendsViewController::setFriendGroupNotebookShare(
      [&shared](const std::string& gid, const std::vector<std::string>& uids) { shared = {gid, uids}; });
  service.onJson("/apis/friend/getUserFriendGroup",
                 {{"result", 1}, {"data", {{"list", {{{"uid", "81"}}, {{"uid", "82"}}}}, {"pageCount", 1}}}});
  auto list = open(FriendsViewController::kFriendGroupMembers, true);
  EXPECT_EQ(list->picking().defaultSeletedUids, (std::vector<std::string>{"81", "82"}));
  EXPECT_TRUE(listed(*list, "81")->hasSelected);
  EXPECT_TRUE(listed(*list, "82")->hasSelected);
  EXPECT_EQ(list->confirmButton()->titleForState(UIControlStateNormal), "确定(2)");
  // The group starts as 81 and 82. This tap unticks 81 and the next ticks 83, so the request must
  // add 83 and remove 81, and the group ends as 82 and 83.
  tapRow(*list, "安然");
  tapRow(*list, "陈晨");

  // A refusal says why, shares nothing and keeps the ticks.
  service.onJson("/apis/friend/addUserFriendGroup", {{"result", 0}, {"errorMsg", "只能把好友加入分组"}});
  list->picking().submitInvitePersons();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return toast(*list) == "只能把好友加入分组"; }, 20));
  EXPECT_FALSE(shared);
  EXPECT_EQ(screens.nav->topViewController(), list.get());
  // The ticks survive the refusal, so the second submit below can send the same change without
  // another tap.
  EXPECT_TRUE(listed(*list, "83")->hasSelected);
  const auto sent = service.lastRequest("/apis/friend/addUserFriendGroup");
  EXPECT_EQ(sent.queryValue("gid"), "g1");
  EXPECT_EQ(sent.queryValue("fids"), "83");
  EXPECT_EQ(sent.queryValue("dfids"), "81");

  service.onJson("/apis/friend/addUserFriendGroup", {{"result", 1}, {"msg", "修改成功"}});
  list->picking().submitInvitePersons();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screens.nav->topViewController() != list.get(); }, 20));
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->first, "g1");
  // The callback gets the whole new membership, not just the difference that went to the service.
  EXPECT_EQ(shared->second, (std::vector<std::string>{"82", "83"}));
}

TEST_F(FriendsPickingTest, AGroupMemberAnswerWithAnErrorLeavesTheListEmpty) {
  service.onJson("/apis/friend/getUserFriendGroup", {{"result", 0}, {"errorMsg", "该好友分组不存在"}});
  auto list = open(FriendsViewController::kFriendGroupMembers, true);
  // The friends' answer from SetUp is still in place and would fill the list, yet the failed
  // member answer keeps it empty: the list is not shown without knowing who is already in the
  // group.
  EXPECT_TRUE(list->data().empty());
  EXPECT_EQ(toast(*list), "该好友分组不存在");
  EXPECT_FALSE(list->isUpdating());
}

TEST_F(FriendsPickingTest, ARefusedUnstarKeepsTheStarredRow) {
  // The friends stand under msg here, while answerFriends puts them under data and list. The two
  // screens ask for different forms, so the answers cannot be swapped.
  service.onJson("/apis/friend/getFriends4C", {{"result", true}, {"msg", {friendsListEntry("81", "安然")}}});
  service.onJson("/apis/friend/updateFriendTopsign", {{"result", 0}, {"errorMsg", "对方还不是您的好友"}});
  auto starred = std::make_shared<ParticularConcernViewController>();
  screens.push(starred);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !starred->isLoading() && !starred->data().empty(); }, 20));
  // The starred screen follows the same rule as the full list: of two refreshes in a row one
  // request goes out, counted from this value.
  const size_t loads = service.requestCount("/apis/friend/getFriends4C");
  starred->refreshTableView();
  starred->refreshTableView();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !starred->isLoading(); }, 20));
  EXPECT_EQ(service.requestCount("/apis/friend/getFriends4C"), loads + 1) << "a load asked for during one is dropped";
  EXPECT_EQ(service.lastRequest("/apis/friend/getFriends4C").queryValue("topsign"), "1");
  EXPECT_EQ(service.lastRequest("/apis/friend/getFriends4C").queryValue("vs"), "0");
  starred->commitEditingStyle(starred->myTableView()->tableView(), UITableViewCellEditingStyleDelete, {0, 0});
  screens.answerAlert(1);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return starred->hints()->messageView()->message() == "对方还不是您的好友"; }, 20));
  EXPECT_EQ(starred->data().size(), 1u);
  // A refusal without a text of its own falls back to the general network message. As that differs
  // from the earlier hint, the wait below cannot end on the old one.
  service.onJson("/apis/friend/updateFriendTopsign", {{"result", 0}});
  starred->commitEditingStyle(starred->myTableView()->tableView(), UITableViewCellEditingStyleDelete, {0, 0});
  screens.answerAlert(1);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return starred->hints()->messageView()->message() == "网络出错，请稍后再试哦！"; }, 20));
}

}  // namespace friends_list_test
