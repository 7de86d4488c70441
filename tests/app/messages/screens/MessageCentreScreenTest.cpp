/*
 * Drives the messages tab and the launch delegate against a chat server and a loopback HTTP fake,
 * then reads back rows, counts, badges and opened screens. The usual path is to register answers
 * on service_, call openTab(), let bobSends() deliver chat messages, and look at the outcome
 * through rowOf(), cellAt() and item_. Answers have to be in place before openTab() or reappear(),
 * because the appearance is what starts the reminder load. The tab bar item is shared by the
 * screen and the launch delegate, so its badge can be checked with either of them. User defaults,
 * the notice counter and the stub records live outside the fixture, which is why they are cleared
 * before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/messages/screens/ChatKitLaunchDelegate.h"
#include "app/messages/data/MessageCentreModel.h"
#include "app/messages/screens/MessageCell.h"
#include "app/messages/screens/MessageListViewController.h"
#include "app/messages/screens/SessionCell.h"
#include "app/messages/screens/SessionRemindCell.h"
#include "app/messages/screens/SimpleSessionSearchView.h"
#include "app/messages/data/SessionReminders.h"
#include "app/messages/screens/SessionAddMenu.h"
#include "app/messages/screens/SimpleSessionViewController.h"
#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/FileAudioDevice.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/chat/screens/SharedChatKitFixture.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/UIDriver.h"

namespace message_centre_screen_test {

using chat_kit_test::Kit;

// The messages tab on the driver's window: the shared kit logged in as the
// current user, Bob on a kit of his own, the reminder services answered by a
// loopback fake.
class MessageCentreScreenTest : public chat_shared_kit_test::SharedChatKitTest {
 protected:
  // The base set-up runs before the audio device is made, since the device writes below home_,
  // which comes from the base class. The device in use before is kept so that TearDown can put it
  // back.
  void SetUp() override {
    ui_ = std::make_unique<UIDriver>();
    SharedChatKitTest::SetUp();
    previousDevice_ = AudioDevice::current();
    device_ = std::make_shared<FileAudioDevice>(home_->path());
    AudioDevice::setCurrent(device_);
    // The user record is copied, changed and set as a whole instead of being altered through the
    // shared pointer. The chat password has to be in it because the screen logs in by itself when
    // the kit is logged off.
    auto user = std::make_shared<User_Infor>(*AppState::shared().userInfor());
    user->im_password = password(me_);
    AppState::shared().setUserInfor(user);
    // These values are stored per user and outlast a screen. Left over, an old seen time would
    // hide friend requests.
    for (const char* name : {MessageCentreModel::kHasApplication, MessageCentreModel::kHasValidation,
                             MessageCentreModel::kLatestFriendCheckTime, "sessionMenuDicts"})
      NSUserDefaults::standardUserDefaults().removeObjectForKey(MessageCentreModel::userKey(name));
    BaseAppConfigInfo::setNoticeUnReadCount(0);
    // The default answers hold no unread items, so counts come from what a test registers or
    // sends. An answered msgCheck still gives the join-request row even with a count of 0, so
    // tests can find kGroupId without registering anything. A test replaces a default by calling
    // onJson() again for the same path.
    service_.onJson("/apis/check/msgCheck", {{"result", 1}, {"msg", "1"}, {"data", {{"count", 0}}}});
    service_.onJson("/apis/friend/asks", {{"result", true}, {"msg", Json::array()}});
    service_.onJson("/apis/message/getSpecies", {{"result", 1}, {"data", {{"list", Json::array()}}}});
    service_.onJson("/apis/user/getUser4C", {{"result", true}, {"msg", Json::array()}});
    // The records are static and add up, so without this a test would see screens opened by the
    // one before it.
    RecordingScreenStub::clearRecords();
  }
  // Undoes SetUp in the opposite order: the screen and its navigation go while the chat kit is
  // still there, and the driver, made first, goes last.
  void TearDown() override {
    screen_.reset();
    navigation_.reset();
    SharedChatKitTest::TearDown();
    AudioDevice::setCurrent(previousDevice_);
    ui_.reset();
  }

  // Makes a fresh screen, puts it under a navigation controller that carries item_, and returns
  // once the first reminder load is over. The item must be set on the controller for the badge
  // checks to see what the screen writes. screen_ has to be assigned before settle(), which reads
  // it.
  SimpleSessionViewController& openTab() {
    screen_ = SimpleSessionViewController::create();
    navigation_ = std::make_shared<UINavigationController>();
    navigation_->setTabBarItem(item_);
    navigation_->pushViewController(screen_, false);
    navigation_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(navigation_);
    settle();
    return *screen_;
  }
  // Waits for the reminder load the appearance started.
  void settle() {
    // This first step gives the appearance time to start its load. Without it isLoadingData()
    // could still be false and the wait below would end before anything began. The step after the
    // wait lets the screen take in what was loaded.
    ui_->advance(0.1);
    EXPECT_TRUE(waitFor([&] { return !screen_->reminders().isLoadingData(); }));
    ui_->advance(0.1);
  }
  // Calls the appearance hook directly, with no other screen pushed in between. Tests use it
  // wherever a reload, a recount or a new login attempt is due.
  void reappear() {
    screen_->viewWillAppear(false);
    settle();
  }
  // Bob online, both in the group's room once their group lists came.
  Kit& bob() {
    // The kit is made on first use and reused, so later sends skip the login and the group fetch.
    // The size of mine_->groupLists is taken before the fetch because lists may already have
    // arrived: with 1 there, only a second one ends the wait. For Bob's own kit a first list is
    // enough.
    if (bobKit_) return *bobKit_;
    bobKit_ = &onlineKit(bob_);
    const size_t mine = mine_->groupLists.size();
    chat().asyncFetchMyGroupsList();
    bobKit_->manager().asyncFetchMyGroupsList();
    EXPECT_TRUE(waitFor([&] { return mine_->groupLists.size() > mine && !bobKit_->recorder->groupLists.empty(); }));
    return *bobKit_;
  }
  // expectReceived is the running total of messages received in the test, not the number for this
  // call: two sends in a row pass 1 and then 2. The message type has to be switched for the group.
  void bobSends(const std::string& to, const std::string& text, Json ext = Json(), size_t expectReceived = 0) {
    auto message = textMessage(to, text, std::move(ext));
    message->setFrom(bob_);
    if (to == group_) message->setMessageType(EMMessageTypeGroupChat);
    bob().manager().asyncSendMessage(message);
    EXPECT_TRUE(receivedByMe(expectReceived));
  }
  // Looks the id up in the current table data and returns the first match, or -1 when nothing is
  // listed, so "< 0" in the tests means "no row". Chats are found by their chatter, reminders by
  // their category id or one of the model's constants. An index is good only until the data
  // changes, so tests ask again after each change.
  int rowOf(const std::string& id) const {
    const auto& rows = screen_->tableData();
    for (size_t i = 0; i < rows.size(); ++i)
      if (MessageCentreModel::rowId(rows[i]) == id) return static_cast<int>(i);
    return -1;
  }
  // The layout pass comes first so that the cells match the current data. The result can be null,
  // for instance for a row outside the visible part, which is why callers check it or the cast.
  UITableViewCell* cellAt(int row) {
    UITableView& table = screen_->listView().tableView();
    table.layoutIfNeeded();
    return table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
  }
  // Names of the recorded screens in the order they were made, counted from the start of the test.
  std::vector<std::string> stubsMade() const {
    std::vector<std::string> names;
    for (const auto& record : RecordingScreenStub::madeStubs()) names.push_back(record.screenName);
    return names;
  }

  // Must stay declared above settings_, whose initializer asks it for its base URL; members are
  // built in declaration order.
  FakeService service_;
  // The pictures and texts of the bundle come along, for the rows as they look.
  SettingsOverride settings_{SettingsOverride::serviceHostsAt(service_.baseUrl()), {"images", "Localizable.strings"}};
  std::unique_ptr<UIDriver> ui_;
  // Exists from the start, so the launch tests can read a badge without opening the tab.
  std::shared_ptr<UITabBarItem> item_ = std::make_shared<UITabBarItem>();
  std::shared_ptr<SimpleSessionViewController> screen_;
  std::shared_ptr<UINavigationController> navigation_;
  // Not owned here: it points at the kit that onlineKit() returned by reference. Null means Bob
  // has not been brought online through bob() yet.
  Kit* bobKit_ = nullptr;
  std::shared_ptr<AudioDevice> previousDevice_;
  std::shared_ptr<FileAudioDevice> device_;
};

// Both messages arrive while the tab is already open, so the rows have to come from the arrival
// itself. A single chat is listed under the other person: Bob's message to the user gives a row
// for bob_ and none for me_.
TEST_F(MessageCentreScreenTest, CountsMentionsAndTheTabBadgeFollowArrivingMessages) {
  openTab();
  bobSends(me_, "在吗", Json(), 1);
  // The mention travels beside the text as a list of users in the message's ext, here with the
  // current user's uid.
  bobSends(group_, "@me 数学作业", {{"atToInfo", {{{"uid", me_}, {"name", "me"}}}}}, 2);
  ASSERT_TRUE(waitFor([&] { return rowOf(me_) < 0 && rowOf(bob_) >= 0 && rowOf(group_) >= 0; }));
  screen_->refreshTableView();
  // One unread message from Bob and one in the group make 2.
  EXPECT_EQ(item_->badgeValue(), "2");

  auto* group = dynamic_cast<SessionCell*>(cellAt(rowOf(group_)));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->unreadCount(), 1);
  const NSAttributedString summary = group->summaryLabel().attributedText();
  // rfind() with position 0 can match only at the very start, so this is a "starts with" check.
  EXPECT_EQ(summary.string().rfind("[有人@我]", 0), 0u) << summary.string();
  EXPECT_NE(summary.string().find("数学作业"), std::string::npos);
  EXPECT_EQ(NSAttributesColor(summary.attributesAtIndex(0), NSForegroundColorAttributeName), UIColor::redColor());

  // The same row with a search word: the mark in red, the word in blue.
  group->searchKey = "数学";
  // The search word has to be set before this call, which builds the summary text anew.
  group->configureSessionCell(group->conversation(), screen_->personInfoDict());
  const NSAttributedString marked = group->summaryLabel().attributedText();
  // find() counts UTF-8 bytes while attributes are indexed by UTF-16 units. The mark "[有人@我]"
  // alone takes 12 bytes but 6 units, so an unconverted offset would point well past the word.
  const size_t word = Strings::byteOffsetToUtf16Index(marked.string(), marked.string().find("数学"));
  EXPECT_EQ(NSAttributesColor(marked.attributesAtIndex(word), NSForegroundColorAttributeName),
            UIColor::colorWithRed(0, 0.6, 1));

  auto* single = dynamic_cast<SessionCell*>(cellAt(rowOf(bob_)));
  ASSERT_TRUE(single);
  EXPECT_EQ(single->summaryLabel().text(), "在吗");
  EXPECT_EQ(single->cellType, 1);
  EXPECT_EQ(single->timeStr(), "刚刚");

  // Opening the chat and coming back: its count is gone and so is the badge's share.
  chat().conversationForChatter(bob_, EMConversationTypeChat)->markAllMessagesAsRead(true);
  // Marking the messages as read changes only the conversation. The badge is counted again on the
  // appearance: 2 less Bob's 1 leaves the group's 1.
  reappear();
  EXPECT_EQ(item_->badgeValue(), "1");
}

// Walks the reminder rows through their whole life on one screen: listing, sticking, the swipe
// menu, deleting and opening. The steps build on each other. The stuck mentions row is still at
// index 0 at the end, and the stub list must still be empty when the last tap comes.
TEST_F(MessageCentreScreenTest, RemindersStickDeleteAndOpen) {
  // No seen time is stored at this point, so both requests count as new.
  service_.onJson("/apis/friend/asks",
                  {{"result", true}, {"msg", {{{"id", 1}, {"inserttime", "1000"}}, {{"id", 2}, {"inserttime", "2000"}}}}});
  service_.onJson("/apis/message/getSpecies",
                  {{"result", 1},
                   {"data",
                    {{"list",
                      {{{"id", 31}, {"type", 3}, {"name", "通知"}, {"noRead", 4}, {"updateTime", 500}},
                       {{"id", 32}, {"type", 2}, {"name", "课程"}, {"noRead", 7}},
                       {{"id", 33}, {"type", 5}, {"name", "@我的"}, {"noRead", 1}, {"updateTime", 400}}}}}}});
  openTab();
  ASSERT_GE(rowOf(MessageCentreModel::kFriendId), 0);
  EXPECT_LT(rowOf("32"), 0) << "a course stream category is never listed";
  // Two friend requests, four notices and one mention make 7. The unlisted course category reports
  // 7 unread of its own, which would give 14 if it were added in.
  EXPECT_EQ(screen_->reminders().noticeUnReadCount(), 2 + 4 + 1);
  EXPECT_EQ(item_->badgeValue(), "7");

  // Stick the mentions row: it leads.
  auto* mentions = dynamic_cast<SessionRemindCell*>(cellAt(rowOf("33")));
  ASSERT_TRUE(mentions);
  EXPECT_TRUE(mentions->canTop);
  EXPECT_FALSE(mentions->canDelete);
  // The block is called in place of a finger on the button. The row moves within the call, so no
  // wait is needed before looking it up.
  mentions->topActionBlock();
  EXPECT_EQ(rowOf("33"), 0);
  EXPECT_TRUE(ChatTool::isTopForSessionMenuWithId("33"));

  // The friend request row: a swipe opens its menu, a tap on another row only closes it.
  const int friendRow = rowOf(MessageCentreModel::kFriendId);
  auto* requests = dynamic_cast<SessionRemindCell*>(cellAt(friendRow));
  ASSERT_TRUE(requests);
  EXPECT_TRUE(requests->canDelete);
  requests->swiped(true);
  ui_->advance(0.5);
  ASSERT_TRUE(requests->isMenuOpen());
  // The screen keeps track of the open menu. That is how a tap or a swipe on a different row can
  // close it.
  EXPECT_EQ(screen_->activeMenu(), requests);
  screen_->didSelectRowAtIndexPath(screen_->listView().tableView(), NSIndexPath::indexPathForRow(rowOf("31"), 0));
  ui_->advance(0.5);
  EXPECT_FALSE(requests->isMenuOpen());
  EXPECT_TRUE(stubsMade().empty()) << "the tap only closed the menu";
  // A second row's swipe while one menu is open closes the first and opens nothing.
  requests->swiped(true);
  ui_->advance(0.5);
  // The notices cell is fetched while the first menu is open, and the assertion below makes sure
  // that menu really is open. Otherwise the second swipe would prove nothing.
  auto* notices = dynamic_cast<SessionRemindCell*>(cellAt(rowOf("31")));
  ASSERT_TRUE(notices && requests->isMenuOpen());
  notices->swiped(true);
  ui_->advance(0.5);
  EXPECT_FALSE(requests->isMenuOpen());
  EXPECT_FALSE(notices->isMenuOpen());
  EXPECT_EQ(screen_->activeMenu(), nullptr);

  // Delete the friend request row: gone at once, the counter lowered, the seen time stored.
  requests = dynamic_cast<SessionRemindCell*>(cellAt(rowOf(MessageCentreModel::kFriendId)));
  // Deleting takes the row's two requests off the counter, 7 - 2 = 5, and stores the newest insert
  // time, "2000", as seen. The service goes on sending the same two requests, but neither 1000 nor
  // 2000 is newer than 2000, so the row stays away after the reload.
  requests->deleteActionBlock();
  EXPECT_LT(rowOf(MessageCentreModel::kFriendId), 0);
  EXPECT_EQ(BaseAppConfigInfo::getNoticeUnReadCount(), 5);
  EXPECT_EQ(NSUserDefaults::standardUserDefaults().stringForKey(
                MessageCentreModel::userKey(MessageCentreModel::kLatestFriendCheckTime)),
            "2000");
  reappear();
  EXPECT_LT(rowOf(MessageCentreModel::kFriendId), 0) << "no newer request, no row";

  // A tap on the mentions row opens its list and clears its count.
  screen_->didSelectRowAtIndexPath(screen_->listView().tableView(), NSIndexPath::indexPathForRow(rowOf("33"), 0));
  // Comparing the whole list also shows that the earlier taps and swipes opened no screen.
  ASSERT_EQ(stubsMade(), std::vector<std::string>{"ReplyMineListViewController"});
  EXPECT_EQ(RecordingScreenStub::madeStubs()[0].arguments.value("replyStyle", -1), 2);
  // Row 0 is the mentions row because it was stuck above. std::get throws if a chat stands there
  // instead of a reminder.
  EXPECT_EQ(std::get<std::shared_ptr<SessionRemindInfo>>(screen_->tableData()[0])->count, 0);
}

// A tap on a message category's row opens that category's messages: the list is
// titled with the category's name and its rows show the messages the service lists
// under the category's id.
TEST_F(MessageCentreScreenTest, ATapOnACategoryRowShowsItsMessages) {
  service_.onJson("/apis/message/getSpecies",
                  {{"result", 1},
                   {"data", {{"list", {{{"id", 41}, {"type", 1}, {"name", "系统消息"}, {"noRead", 2}, {"updateTime", 600}}}}}}});
  // Builds one message as the service lists it. Only the id and the title differ between the two
  // rows.
  const auto message = [](int64_t id, const std::string& title) {
    return Json{{"id", id}, {"title", title}, {"subtitle", {"正文"}}, {"isRead", 0}, {"time", 0},
                {"desUrl", "http://127.0.0.1:1/m"}, {"deleteUrl", ""}};
  };
  // The answer is registered by path alone, so it does not show which category was asked for. The
  // check of messageCategoryId further down covers that.
  service_.onJson("/apis/message/getMessageList",
                  {{"result", true},
                   {"data", {{"list", {message(1, "图书馆周日闭馆"), message(2, "借阅到期提醒")}},
                             {"pageCount", 1}, {"allCount", 2}, {"noRead", 2}, {"updateTime", 600}}}});
  openTab();
  const int row = rowOf("41");
  ASSERT_GE(row, 0);
  UITableViewCell* cell = cellAt(row);
  ASSERT_NE(cell, nullptr);
  // A touch through the window, not a direct call of didSelectRowAtIndexPath(), so the way from
  // the finger to the row is covered too.
  ui_->tap(*cell);
  // The wait moves the driver's time on by itself, as the push and the load need it. "Not loading"
  // is also true before a load has begun, so the list must hold messages as well.
  ASSERT_TRUE(waitFor([&] {
    ui_->advance(0.05);
    auto* list = dynamic_cast<MessageListViewController*>(navigation_->topViewController());
    return list && !list->paging().loading() && !list->messages().empty();
  }));
  ui_->advance(0.3);
  auto* list = dynamic_cast<MessageListViewController*>(navigation_->topViewController());
  // A std::function, because a lambda held in an auto variable cannot call itself by name. The
  // search goes depth first and returns the first title that is not empty; a bar with an empty
  // title does not end it.
  const std::function<std::string(UIView&)> barTitle = [&](UIView& view) -> std::string {
    if (auto* bar = dynamic_cast<ToolbarWithTitle*>(&view)) return bar->title();
    for (const auto& sub : view.subviews())
      if (std::string found = barTitle(*sub); !found.empty()) return found;
    return "";
  };
  EXPECT_EQ(barTitle(*list->view()), "系统消息") << "the category's name titles the list";
  EXPECT_EQ(list->messageCategoryId, 41);
  std::vector<std::string> titles;
  // Only cells on screen are read, and cells of other types are skipped. The comparison below also
  // fixes the order of the rows.
  for (const auto& shown : list->listView().visibleCells())
    if (auto* message = dynamic_cast<MessageCell*>(shown.get())) titles.push_back(message->titleLab().text());
  EXPECT_EQ(titles, (std::vector<std::string>{"图书馆周日闭馆", "借阅到期提醒"}));
}

// Both answers report success but have the wrong shape. "data" is a string where an object with a
// list belongs, and "msg" is a single object: in Json's brace form {{"id", 1}} is an object, while
// a list of requests needs one more pair of braces. Each must count as empty and must not stop the
// other sources.
TEST_F(MessageCentreScreenTest, ABadSpeciesReplyAndAskListAreEmptySources) {
  service_.onJson("/apis/message/getSpecies", {{"result", 1}, {"data", "list"}});
  service_.onJson("/apis/friend/asks", {{"result", true}, {"msg", {{"id", 1}}}});
  openTab();
  // Only the join-request row is left (the group service answered); the list was refreshed.
  ASSERT_EQ(screen_->reminders().rows().size(), 1u);
  EXPECT_EQ(screen_->reminders().rows()[0]->remindType, 5u);
  EXPECT_EQ(rowOf(MessageCentreModel::kGroupId), 0);
}

// The kit is still logged in as the fixture's user while the app's user record names another
// account. The first appearance shows the wrong-account text and logs off; the login as the new
// account comes only with the next appearance.
TEST_F(MessageCentreScreenTest, AnotherAccountIsLoggedOffFirstAndTheNextAppearanceLogsIn) {
  const std::string other = newAccount("next");
  auto user = std::make_shared<User_Infor>(*AppState::shared().userInfor());
  // The id, the chat name and the password change together, so the later login uses a complete
  // account that the server knows.
  user->uuid = other;
  user->im_username = other;
  user->im_password = password(other);
  AppState::shared().setUserInfor(user);
  openTab();
  EXPECT_NE(ui_->findView(SimpleSessionViewController::kWrongAccountText), nullptr);
  ASSERT_TRUE(waitFor([&] { return !chat().isLoggedIn(); }));
  reappear();
  // Connected, not only started: the kit names the account from the login's start
  // on, and a log-off at the tear-down would cut a login still under way.
  ASSERT_TRUE(waitFor([&] { return chat().isConnected() && chat().loginInfo().value("username", "") == other; }));
  ui_->advance(0.5);
}

// The kit is logged off first, so that the appearance has to log in, and the server is then
// stopped, so that this login fails. After a restart the same screen must recover with nothing but
// another appearance.
TEST_F(MessageCentreScreenTest, AStoppedChatServerFailsTheLoginQuietlyAndTheNextAppearanceTriesAgain) {
  // Leaves a stored chat behind, which the end of the test expects to find listed again.
  bobSends(me_, "先到的消息", Json(), 1);
  bool off = false;
  chat().asyncLogoffWithUnbindDeviceToken(false, [&off](const Json&, const EMErrorPtr&) { off = true; });
  ASSERT_TRUE(waitFor([&] { return off; }));
  std::vector<std::string> lines;
  std::mutex linesMutex;
  // Lines can be logged from other threads, so the sink and the counting below take the same
  // mutex.
  Log::setSink([&](Log::Level, const std::string& line) {
    std::lock_guard lock(linesMutex);
    lines.push_back(line);
  });
  // The sink refers to locals of this test. A destructor resets it even when an ASSERT returns
  // early, and since the guard is declared after lines and linesMutex, it runs before they are
  // destroyed.
  struct SinkReset {
    ~SinkReset() { Log::setSink(nullptr); }
  } sinkReset;
  const auto failedLogins = [&] {
    std::lock_guard lock(linesMutex);
    return std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("error--", 0) == 0; });
  };
  server().stop();
  openTab();
  // Exactly one line, so a screen that kept retrying against the stopped server could fail here.
  ASSERT_TRUE(advanceUntil([&] { return failedLogins() == 1; })) << "the login error is logged";
  EXPECT_GE(rowOf(MessageCentreModel::kGroupId), 0) << "the reminder rows stay";
  EXPECT_EQ(screen_->dataSource().size(), chat().conversations().size()) << "the list keeps what the kit has";
  // The password must not show up in the error line or in any other line written so far.
  for (const auto& line : lines) EXPECT_EQ(line.find(password(me_)), std::string::npos) << line;

  ASSERT_TRUE(server().start()) << server().logTail();
  reappear();
  ASSERT_TRUE(waitFor([&] { return chat().isLoggedIn(); })) << "the next appearance logs in";
  EXPECT_TRUE(waitFor([&] { return rowOf(bob_) >= 0; })) << "the stored chat is listed again";
}

// Checks which screen each entry point opens and with which arguments. Chat screens are read from
// the navigation stack by name, the other screens from the stub records.
TEST_F(MessageCentreScreenTest, PlusMenuAndRowsOpenScreensByName) {
  bobSends(me_, "你好", Json(), 1);
  openTab();
  ASSERT_GE(rowOf(bob_), 0);
  screen_->didSelectRowAtIndexPath(screen_->listView().tableView(), NSIndexPath::indexPathForRow(rowOf(bob_), 0));
  ASSERT_EQ(navigation_->viewControllers().size(), 2u);
  EXPECT_EQ(ScreenMakers::nameOf(*navigation_->topViewController()), ChatScreens::kSimpleChat);
  EXPECT_EQ(ScreenMakers::argumentsOf(*navigation_->topViewController()).value("chatter", ""), bob_);
  // Back to the tab, so that the chat found on top at the end of the test is a newly opened one.
  navigation_->popViewControllerAnimated(false);
  ui_->advance(0.5);

  ui_->tap(screen_->memberBtn());
  ui_->advance(0.3);
  ASSERT_TRUE(screen_->addMenu().popMenuView()->isShowing());
  // The entry is chosen by its index instead of a tap; 2 is the entry that opens the notification
  // screen.
  screen_->addMenu().menuEntryChosen(2);
  EXPECT_EQ(stubsMade().back(), "SendNotificationViewController");
  screen_->headerPicInCellTapActionWithUid(me_);
  // The fallback is false, so a missing argument fails the check instead of passing it.
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments.value("isSelfInfo", false), true);

  // The search's answers: a person is the user by uid alone, whatever chat id it carries.
  struct PersonCase {
    const char* name;
    std::string uid, chatId;
    bool self;
  };
  // In all three cases the chat id is the user's own, so a comparison by chat id would call each
  // of them the user. Only the first, whose uid matches too, may be. An empty uid counts as
  // somebody else.
  for (const PersonCase& c : {PersonCase{"the user", me_, me_, true}, PersonCase{"another uid, the user's chat id", bob_, me_, false},
                              PersonCase{"no uid", "", me_, false}}) {
    SCOPED_TRACE(c.name);
    PersonInfo person;
    person.uid = c.uid;
    person.im_username = c.chatId;
    person.name = "某人";
    screen_->didSelectInfoWith(SessionSearchHit{std::make_shared<PersonInfo>(person)});
    const Json arguments = RecordingScreenStub::madeStubs().back().arguments;
    EXPECT_EQ(RecordingScreenStub::madeStubs().back().screenName, "UserInforViewController");
    // The fallback is the opposite of the expected value, so an absent argument fails in each
    // case. "?" does the same for the uid below, where the last case expects an empty string.
    EXPECT_EQ(arguments.value("isSelfInfo", !c.self), c.self);
    EXPECT_EQ(arguments.value("userUUID", "?"), c.uid);
    EXPECT_EQ(arguments.value("userName", ""), "某人");
  }
  // A chosen conversation opens as a tap on its row does.
  screen_->didSelectInfoWith(
      SessionSearchHit{std::get<std::shared_ptr<EMConversation>>(screen_->tableData()[rowOf(bob_)])});
  EXPECT_EQ(ScreenMakers::nameOf(*navigation_->topViewController()), ChatScreens::kSimpleChat);
  EXPECT_EQ(ScreenMakers::argumentsOf(*navigation_->topViewController()).value("chatter", ""), bob_);
}

// A finger rests on Bob's row while a message in the group brings the group's row: Bob's
// row keeps its cell and its highlight, and the lifted finger opens Bob's chat.
TEST_F(MessageCentreScreenTest, AFingerOnAChatRowOutlastsAnArrivingMessageAndOpensThatChat) {
  bobSends(me_, "你好", Json(), 1);
  openTab();
  ASSERT_GE(rowOf(bob_), 0);
  // The group must not be listed yet, because the test depends on its row being inserted while the
  // finger is down.
  ASSERT_LT(rowOf(group_), 0);
  UITableViewCell* cell = cellAt(rowOf(bob_));
  ASSERT_TRUE(cell);
  // The point is worked out once and used for both touch down and touch up. The finger does not
  // follow the row if the new one moves it.
  const CGPoint point = UIDriver::screenCenterOf(*cell);
  auto& touches = UITouchInjector::shared();
  const int finger = touches.touchDown(point);
  ASSERT_GE(finger, 0);
  // Highlighting starts only after a delay, so the step goes slightly beyond it.
  ui_->advance(UITableView::kHighlightDelay + 0.05);
  ASSERT_TRUE(cell->isHighlighted());

  bobSends(group_, "数学作业", Json(), 2);
  ASSERT_TRUE(waitFor([&] { return rowOf(group_) >= 0; }));
  ui_->advance(0.05);
  // Compares the cell's address. The row may have a new index by now, so it is looked up again.
  EXPECT_EQ(cellAt(rowOf(bob_)), cell) << "the pressed row keeps its cell";
  EXPECT_TRUE(cell->isHighlighted()) << "and the finger's highlight";
  touches.touchUp(finger, point);
  ui_->advance(0.3);
  ASSERT_EQ(navigation_->viewControllers().size(), 2u);
  EXPECT_EQ(ScreenMakers::nameOf(*navigation_->topViewController()), ChatScreens::kSimpleChat);
  // The chat that opens belongs to the row that was pressed, even if the group's row has come to
  // lie under the finger.
  EXPECT_EQ(ScreenMakers::argumentsOf(*navigation_->topViewController()).value("chatter", ""), bob_);
}

// The pictures of docs/screenshots/messages-*.png (written with QM_SCREENSHOT_DIR set).
TEST_F(MessageCentreScreenTest, Screenshots) {
  rememberTheirNames();
  // Milliseconds, the unit of the ages below: 90000 is a minute and a half, 7200000 two hours, and
  // 26 * 3600000 a little over a day. Counting back from now keeps these ages the same whenever
  // the pictures are taken.
  const int64_t now = static_cast<int64_t>(Clock::nowSeconds() * 1000);
  service_.onJson("/apis/friend/asks", {{"result", true}, {"msg", {{{"id", 1}, {"inserttime", std::to_string(now - 90000)}}}}});
  service_.onJson("/apis/check/msgCheck",
                  {{"result", 1}, {"msg", "1"}, {"data", {{"count", 2}, {"checkTime", std::to_string(now - 7200000)}}}});
  service_.onJson("/apis/message/getSpecies",
                  {{"result", 1},
                   {"data",
                    {{"list",
                      {{{"id", 41}, {"type", 3}, {"name", "通知"}, {"subtitle", "期末借阅须知已发布"}, {"noRead", 2},
                        {"updateTime", now - 3 * 86400000LL}},
                       {{"id", 42}, {"type", 5}, {"name", "@我的"}, {"subtitle", "周以宁在数学组提到了你"},
                        {"noRead", 1}, {"updateTime", now - 26 * 3600000LL}},
                       {{"id", 43}, {"type", 6}, {"name", "回复我的"}, {"subtitle", "林雨桐回复了你的话题"},
                        {"noRead", 12}, {"updateTime", now - 5 * 86400000LL}}}}}}});
  openTab();
  // The nine texts expect totals of 1 to 9, the mention 10 and Bob's message 11. That leaves the
  // group with ten unread messages, a two-digit count in the picture.
  for (int i = 0; i < 9; ++i) bobSends(group_, "第" + std::to_string(i) + "题答案", Json(), static_cast<size_t>(1 + i));
  bobSends(group_, "@me 数学作业记得交", {{"atToInfo", {{{"uid", me_}, {"name", "me"}}}}}, 10);
  bobSends(me_, "明天的讨论课改到三楼", Json(), 11);
  ASSERT_TRUE(waitFor([&] { return rowOf(bob_) >= 0 && rowOf(group_) >= 0; }));
  screen_->refreshTableView();
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("messages-reminders.png")));

  // The friend row is stuck last and is expected to lead, ahead of the mentions row stuck before
  // it.
  for (const std::string& id : {std::string("42"), std::string(MessageCentreModel::kFriendId)})
    ChatTool::updateSessionMenuDictWithId(id, true);
  screen_->refreshTableView();
  ui_->advance(0.5);
  EXPECT_EQ(rowOf(MessageCentreModel::kFriendId), 0);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("messages-stuck.png")));

  // Fetched only after the refresh, since sticking rows has moved the chats.
  auto* group = dynamic_cast<SessionCell*>(cellAt(rowOf(group_)));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->unreadCount(), 10);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("messages-chats.png")));
  group->swiped(true);
  ui_->advance(0.5);
  EXPECT_TRUE(group->isMenuOpen());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("messages-swipe-menu.png")));
  group->closeOperateMenu();
  ui_->advance(0.5);

  ui_->tap(screen_->memberBtn());
  ui_->advance(0.3);
  ASSERT_TRUE(screen_->addMenu().popMenuView()->isShowing());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("messages-plus-menu.png")));
  screen_->addMenu().popMenuView()->hidden();
}

// The launch's part: the messages tab's badge and the course chats' counts.
// A chat's row by finger: the table's left swipe opens the row's own menu (no second
// "Delete" over it), a tap on its "删除" takes that chat away on screen and from the
// chat kit, and the other chat stays.
TEST_F(MessageCentreScreenTest, ASwipedChatRowsDeleteButtonRemovesThatChat) {
  // The group's chat is there as a control: deleting one row must leave the other in the list.
  openTab();
  bobSends(group_, "小组里的一句", Json(), 1);
  bobSends(me_, "单聊的一句", Json(), 2);
  ASSERT_TRUE(waitFor([&] { return rowOf(bob_) >= 0 && rowOf(group_) >= 0; }));
  screen_->refreshTableView();
  ui_->advance(0.5);
  UITableView& table = screen_->listView().tableView();
  TableDriver rows(table);
  // The path is taken before the swipe and compared with the table's own record of the swiped row
  // afterwards.
  const auto path = NSIndexPath::indexPathForRow(rowOf(bob_), 0);
  rows.swipeRow(path);
  auto* row = dynamic_cast<SessionCell*>(cellAt(rowOf(bob_)));
  ASSERT_TRUE(row);
  ASSERT_TRUE(row->isMenuOpen());
  EXPECT_EQ(table.swipedRow(), path);
  EXPECT_FALSE(row->showingDeleteConfirmation());
  EXPECT_EQ(row->deleteBtn().currentTitle(), SessionRowCell::kDeleteTitle);
  rows.tapView(row->deleteBtn());
  ui_->advance(0.5);
  EXPECT_LT(rowOf(bob_), 0);
  EXPECT_GE(rowOf(group_), 0);
  // The row vanishing is not enough. The conversation has to be gone from the kit as well, or the
  // next refresh would list it again.
  for (const auto& conversation : chat().conversations()) EXPECT_NE(conversation->chatter(), bob_);
  // The table has to forget the swiped row, as the old path could now belong to a different one.
  EXPECT_EQ(table.swipedRow(), std::nullopt);
}

// The same fixture under a second suite name. screen_ is null until openTab() is called, so
// settle(), reappear(), rowOf() and cellAt() cannot be used before that.
class ChatKitLaunchTest : public MessageCentreScreenTest {};

// Follows one set of counts through three places: the launch delegate's badge, the posted list of
// course chats and the messages tab with the app icon. Ordinary chats count on the tab's badge,
// course chats only in the posted list and on the icon.
TEST_F(ChatKitLaunchTest, TheBadgeCountsListedChatsAndCourseChatsArePosted) {
  auto launch = std::make_shared<ChatKitLaunchDelegate>([this] { return item_; });
  launch->registerEaseMobNotification();
  Json posted;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      MessageCentreModel::kCourseUnreadNotification, nullptr,
      [&posted](const NSNotification& n) { posted = n.userInfo; });

  for (int i = 0; i < 3; ++i) bobSends(me_, "第" + std::to_string(i) + "条", Json(), static_cast<size_t>(i + 1));
  launch->setBadgeValueCount();
  EXPECT_EQ(item_->badgeValue(), "3");

  // The group becomes a course chat with five unread: the badge does not change.
  auto course = chat().conversationForChatter(group_, EMConversationTypeGroupChat);
  // Turns the group's conversation into a course chat. The "classid" given here is what the posted
  // entry must carry.
  ChatTool::setCourseConversation(*course, R"({"classid":"c9","coursename":"高数"})", std::nullopt, std::nullopt);
  // Three messages have come already, so the totals run from 4 to 8.
  for (int i = 0; i < 5; ++i) bobSends(group_, "课" + std::to_string(i), Json(), static_cast<size_t>(4 + i));
  launch->setBadgeValueCount();
  EXPECT_EQ(item_->badgeValue(), "3");
  ASSERT_TRUE(posted.is_array()) << "the list itself, as the course screens read it: " << posted.dump();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].value("unReadMsgCount", 0), 5);
  EXPECT_EQ(posted[0].value("classid", ""), "c9");
  EXPECT_TRUE(posted[0].contains("latestMessageTimestamp"));
  // The messages tab: the course chat counts on the icon badge, not on the tab.
  openTab();
  screen_->setupUnreadMessageCount();
  // The icon takes Bob's 3 and the course's 5, together 8, while the tab stays at 3.
  EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber(), 3 + 5);
  EXPECT_EQ(item_->badgeValue(), "3");
  EXPECT_LT(rowOf(group_), 0) << "course chats are not listed";
  // The sessions screen posts the same list when the kit tells it of new counts.
  posted = Json();
  // Called directly in place of the kit's callback. posted was emptied just before, so the checks
  // cannot pass on the launch delegate's earlier post.
  screen_->didUnreadMessagesCountChanged();
  ASSERT_TRUE(posted.is_array()) << posted.dump();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].value("chatID", ""), group_);
  EXPECT_EQ(posted[0].value("unReadMsgCount", 0), 5);

  // Read everything: a total of 0 clears the badge.
  chat().conversationForChatter(bob_, EMConversationTypeChat)->markAllMessagesAsRead(true);
  // The five course messages are still unread but do not belong to this total. With Bob's chat
  // read it is 0, and the badge is then absent, not "0".
  launch->setBadgeValueCount();
  EXPECT_EQ(item_->badgeValue(), std::nullopt);
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

// With 1500 stored as the seen time, the request from 1000 is old while those from 2000 and 3000
// are newer, which gives 2. No chat message is sent, so the badge shows the requests alone.
TEST_F(ChatKitLaunchTest, TheLaunchCountAddsNewerFriendRequests) {
  NSUserDefaults::standardUserDefaults().setString(
      "1500", MessageCentreModel::userKey(MessageCentreModel::kLatestFriendCheckTime));
  service_.onJson("/apis/friend/asks", {{"result", true},
                                        {"msg",
                                         {{{"id", 1}, {"inserttime", "1000"}},
                                          {{"id", 2}, {"inserttime", "2000"}},
                                          {{"id", 3}, {"inserttime", "3000"}}}}});
  auto launch = std::make_shared<ChatKitLaunchDelegate>([this] { return item_; });
  launch->getDataWithPage();
  ASSERT_TRUE(waitFor([] { return BaseAppConfigInfo::getNoticeUnReadCount() == 2; }));
  // The wait ends as soon as the counter is stored; this step leaves time for the badge to follow.
  ui_->advance(0.1);
  EXPECT_EQ(item_->badgeValue(), "2");
}

// Vibrations recorded by the file device stand for the notification here. A muted group adds none,
// while two single messages in quick succession add one each.
TEST_F(ChatKitLaunchTest, MutedGroupsPlayNoSoundSingleChatsAlways) {
  auto& device = device_;
  auto launch = std::make_shared<ChatKitLaunchDelegate>([this] { return item_; });
  launch->registerEaseMobNotification();
  bool ignored = false;
  chat().asyncIgnoreGroupPushNotification(group_, true, [&](const std::vector<std::string>&, const EMErrorPtr&) {
    ignored = true;
  });
  // The message goes out only after the mute has been confirmed; sent earlier, it could arrive
  // while the group still sounds.
  ASSERT_TRUE(waitFor([&] { return ignored; }));
  bobSends(group_, "静音组", Json(), 1);
  // Gives a vibration the chance to happen before the check that there was none.
  ui_->advance(0.1);
  EXPECT_EQ(device->vibrations(), 0);
  bobSends(me_, "单聊", Json(), 2);
  bobSends(me_, "再来", Json(), 3);
  ASSERT_TRUE(waitFor([&] { return device->vibrations() == 2; }));
  EXPECT_FALSE(ChatKitLaunchDelegate::needShowNotification(group_));
}

// What came while the user was away arrives at the login, from the server's
// offline store or its archive: no sound for any of it, one for a live message.
class ChatKitLaunchAtLoginTest : public chat_kit_test::OnEverySetup<ChatKitLaunchTest> {};
// Runs each test of the suite once per server setup, with the setup's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Servers, ChatKitLaunchAtLoginTest, chat_kit_test::everySetup(), chat_kit_test::setupName);

// The delegate is registered before the log-off, so it is already listening when the missed
// messages come in at the login.
TEST_P(ChatKitLaunchAtLoginTest, MessagesThatCameWhileAwayPlayNoSound) {
  auto launch = std::make_shared<ChatKitLaunchDelegate>([this] { return item_; });
  launch->registerEaseMobNotification();
  bool off = false;
  chat().asyncLogoffWithUnbindDeviceToken(false, [&off](const Json&, const EMErrorPtr&) { off = true; });
  ASSERT_TRUE(waitFor([&] { return off; }));
  // Uses onlineKit() and not bob(), which would wait for a new group list on the user's kit, and
  // that kit is logged off here.
  Kit& bob = onlineKit(bob_);
  // One second of slack on either side of the sending. The timestamps checked below must lie in
  // this span, so a message has to keep the time it was sent.
  const int64_t sentFrom = serverMilliseconds() - 1000;
  for (int i = 0; i < 3; ++i) bob.manager().asyncSendMessage(textMessage(me_, "离线" + std::to_string(i)));
  ASSERT_TRUE(waitFor([&] { return bob.recorder->sent.size() == 3; }));
  const int64_t sentUntil = serverMilliseconds() + 1000;

  // Earlier logins may have left entries here, so the count is taken first and the wait asks for
  // one more. The callback of the login alone does not show that the missed messages have been
  // delivered.
  const size_t ends = mine_->offlineEnds.size();
  bool in = false;
  chat().asyncLoginWithUsername(me_, password(me_), [&in](const Json&, const EMErrorPtr&) { in = true; });
  ASSERT_TRUE(waitFor([&] { return in && mine_->offlineEnds.size() > ends; }));
  ASSERT_EQ(mine_->offline.size(), 3u);
  for (const auto& message : mine_->offline) {
    EXPECT_GE(message->timestamp(), sentFrom);
    EXPECT_LE(message->timestamp(), sentUntil);
  }
  // Missed messages are reported as offline ones, apart from those received live.
  EXPECT_TRUE(mine_->received.empty());
  // The live message sounds, after anything queued before it.
  bob.manager().asyncSendMessage(textMessage(me_, "在线"));
  // Waits for at least one vibration and then requires exactly one, so a sound from any of the
  // three missed messages that came before it would show as a higher count.
  ASSERT_TRUE(waitFor([&] { return device_->vibrations() >= 1; }));
  EXPECT_EQ(device_->vibrations(), 1);
  EXPECT_EQ(mine_->received.size(), 1u);
}

// A second kit logs in with the same account, and the server's answer is to log off the first. No
// message is sent in this test, so the badge must stay unset.
TEST_F(ChatKitLaunchTest, ALoginElsewhereLogsOffQuietly) {
  auto launch = std::make_shared<ChatKitLaunchDelegate>([this] { return item_; });
  launch->registerEaseMobNotification();
  Kit& elsewhere = makeKit(uniqueName("other-device"));
  ASSERT_EQ(login(elsewhere, me_, password(me_)), 0);
  ASSERT_TRUE(waitFor([&] { return !chat().isLoggedIn(); }));
  EXPECT_TRUE(item_->badgeValue() == std::nullopt);
}

}  // namespace message_centre_screen_test
