// The course side of the chat screen, the course message stream and the course
// group chat settings, as the demo user ("80001") against the local service in the
// process, whose class chats stand on the tests' loopback Prosody: 高数三班 ("chat3101",
// taught by 周以宁 "80003"; the demo user and "80002" study in it) and 阅读写作六班
// ("g-306", taught by the demo user, 44 students of the unit's directory).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/messages/screens/members/ChatDetailCell.h"
#include "app/messages/screens/members/CourseDetailInfo.h"
#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/ChatTool.h"
#include "app/chat/screens/ChatCourseSheet.h"
#include "app/chat/screens/ChatCourseViewController.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/chat/screens/bar/DXMessageTextView.h"
#include "app/chat/screens/bar/DXMessageToolBar.h"
#include "app/chat/data/MessageModel.h"
#include "app/chat/screens/SimpleChatViewController.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/sqliteObject.h"
#include "app/group/data/records/GroupMemberListRequest.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/group/screens/home/GroupDetailInfoMemberCell.h"
#include "app/group/screens/members/GroupMemberListViewController.h"
#include "app/group/screens/members/MemberListScreens.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/notes/screens/page/NoteReplyViewController.h"
#include "app/notices/screens/NoticeScreens.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/subscriptions/screens/folders/ResInShareFolderViewController.h"
#include "app/notices/screens/page/NoticeDetailTableViewCellNew.h"
#include "app/notices/screens/page/NoticeReplyListViewController.h"
#include "app/chat/screens/rows/EMChatTextBubbleView.h"
#include "app/chat/screens/rows/EMChatViewCell.h"
#include "app/chat/screens/ChatMessageList.h"
#include "app/chat/screens/ChatMessageRows.h"
#include "platform/ui/UITableViewCell.h"
#include "app/messages/screens/settings/CourseGroupChatDetailViewController.h"
#include "app/messages/screens/settings/GroupChatMemberListViewController.h"
#include "app/messages/screens/settings/GroupChatMemberScores.h"
#include "app/petal/screens/NewPetalViews.h"
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/chat/EMChatCommand.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMChatText.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "service/routes/ChatRoutes.h"
#include "tests/app/messages/screens/ServiceFlowerRules.h"
#include "tests/platform/kits/chat/ChatKitFixture.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tests/support/VirtualClockTest.h"

namespace course_chat_test {

// Wraps a course payload as it travels in a message: under att_chat_course, beside the number of
// its attachment type. Code that reads an item back has to go through that key first.
Json courseChatItem(Json payload) { return Json{{"attachmentType", 15}, {"att_chat_course", std::move(payload)}}; }

// The class description with which a course chat, a stream or a settings screen is opened. The
// teacher flag is the part with the widest effect: the sheet's entries, the settings' rows and the
// number of members shown follow it.
Json courseChatDescriptor(const std::string& chat, const std::string& clazz, const std::string& course,
                          const std::string& name, bool teacher) {
  return Json{{"chatid", chat},     {"classid", clazz}, {"courseid", course}, {"coursename", name},
              {"bbsid", "b-3101"},   {"imageUrl", ""},   {"teacherfactor", "周以宁"}, {"isTeacher", teacher}};
}

TEST(CourseChatItems, ATitleWithOneMoreKeyIsATextAndEverythingElseACard) {
  struct Case {
    Json payload;
    bool text;
  };
  // A text needs a title and exactly one more key. Counting keys alone would not do: the last case
  // also has two but no title, and is a card. Having a title is not enough either: the third has
  // nothing else and the fourth has three keys.
  const std::vector<Case> cases = {
      {{{"title", "上课啦"}, {"msgStatus", 1}}, true},
      {{{"title", "上课啦"}, {"type", 0}}, true},
      {{{"title", "上课啦"}}, false},
      {{{"title", "作业"}, {"url", "http://course.client.test/w?a=1"}, {"type", 2}}, false},
      {{{"subTitle", "无标题"}, {"msgStatus", 1}}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChatCourseItems::isTextItem(courseChatItem(c.payload)), c.text) << c.payload.dump();
  // An item that is a bare string instead of an object answers false rather than throwing.
  EXPECT_FALSE(ChatCourseItems::isTextItem(Json("no object")));
}

TEST(CourseChatItems, GreetingsComeFromTheCourseAndHandedOverItemsFromTheUserEachCardWithItsOwnItem) {
  const Json text = courseChatItem({{"title", "上课啦"}, {"msgStatus", 1}});
  const Json card = courseChatItem({{"title", "作业"}, {"url", "http://127.0.0.1:1/w"}, {"msgStatus", 1}});
  // A text whose title reads like a card's body is still a text, and takes no card.
  const Json lookalike = courseChatItem({{"title", TransmitAttachment::kChatMessageBody}, {"msgStatus", 1}});
  // The order card, text, look-alike, card tells a right pairing from a shifted one: messages 0
  // and 3 must carry the card, 1 and 2 nothing. If the look-alike at 2 were taken for a card, it
  // would use up the item that belongs to 3.
  const Json items = Json::array({card, text, lookalike, card});
  // A fixed time in milliseconds lets the timestamps be compared exactly instead of within a
  // range.
  const ChatCourseItems::Origin origin{"chat3101", 1, "高等数学", "u-me", 1700000000000};
  struct Case {
    bool isHello;
    std::string from;
    std::string senderName;
    EMMessageDeliveryState delivery;
  };
  // The same four items are made twice. As greetings they come from the greeting account, carry
  // the course's name and stay pending; as handed-over items they come from the user and count as
  // delivered. What does not depend on isHello is checked alike for both.
  for (const Case& c : {Case{true, ChatPartners::kHelloSender, "高等数学", EMMessageDeliveryStatePending},
                        Case{false, "u-me", "u-me", EMMessageDeliveryStateDelivered}}) {
    const auto made = ChatCourseItems::localMessages(items, c.isHello, origin);
    ASSERT_EQ(made.size(), 4u);
    for (size_t i = 0; i < made.size(); ++i) {
      const EMMessage& message = *made[i];
      SCOPED_TRACE(std::to_string(i) + (c.isHello ? " greeting" : " item"));
      EXPECT_EQ(message.from(), c.from);
      EXPECT_EQ(message.groupSenderName(), c.senderName);
      EXPECT_EQ(message.deliveryState(), c.delivery);
      EXPECT_EQ(message.conversationChatter(), "chat3101");
      EXPECT_EQ(message.timestamp(), origin.now);
      EXPECT_TRUE(message.isRead());
      EXPECT_EQ(static_cast<int>(message.messageType()), 1);
      // A greeting's id is the chat's id, "hello" and its position, here chat3101hello0 to
      // chat3101hello3, so making the same greetings again gives the same ids. Handed-over items
      // have no such fixed id, as the end of the test checks.
      if (c.isHello) { EXPECT_EQ(message.messageId(), "chat3101hello" + std::to_string(i)); }
    }
    EXPECT_EQ(made[0]->ext().value(TransmitAttachment::kListKey, Json()), card);
    const auto* body = dynamic_cast<const EMTextMessageBody*>(made[1]->firstBody().get());
    ASSERT_TRUE(body);
    EXPECT_EQ(body->text(), "上课啦");
    // A text has no item to carry, so a null extension and an empty one are both accepted.
    EXPECT_TRUE(made[1]->ext().is_null() || made[1]->ext().empty());
    EXPECT_TRUE(made[2]->ext().is_null() || made[2]->ext().empty()) << "the look-alike text takes no card";
    EXPECT_EQ(made[3]->ext().value(TransmitAttachment::kListKey, Json()), card);
  }
  // Both calls get the same items and the same time, so an id built from these alone would come
  // out equal.
  EXPECT_NE(ChatCourseItems::localMessages(items, false, origin)[0]->messageId(),
            ChatCourseItems::localMessages(items, false, origin)[0]->messageId())
      << "an item's id is new each time";
  // Items that are not an array give no messages, even when greetings are asked for.
  EXPECT_TRUE(ChatCourseItems::localMessages(Json::object(), true, origin).empty());
}

// Common ground of the course tests: the local service, the chat server with its class rooms, the
// shared kit logged in as 80001 and a window with a navigation stack. The kit, the application
// state, the cookies, the room maker and the school system type all belong to the process, so
// TearDown puts each of them back before the next test.
class CourseChatTest : public chat_kit_test::ChatKitTest {
 protected:
  void SetUp() override {
    ChatKitTest::SetUp();
    LocalService::Options options;
    // The lock lets the service log a request while a test is counting lines. requestLog and
    // requestsTo take the same lock to read.
    options.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      requestLines_.push_back(line);
    };
    service_.emplace("qm-course-chat", options);
    ASSERT_TRUE(service_->ok()) << service_->error();
    ASSERT_TRUE(service_->logIn());
    // The login below and the peers' kits that the tests bring online need these accounts on the
    // chat server first.
    for (const char* account : {"80001", "80002", "80003", "810001"})
      ASSERT_TRUE(server().registerAccount(account, password(account)));
    ChatServer& chatServer = server();
    // The service calls this to have a class's room made, which ties its classes to this test's
    // chat server. The maker holds the server by reference, so TearDown clears it before the base
    // fixture is taken down.
    ServiceChatRooms::setMaker([&chatServer](const ServiceChatRoom& room) {
      return chatServer.createRoom({room.id, room.subject, room.description, room.owner, room.members});
    });
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    user->im_username = "80001";
    // This uid is not the account number: it is the one a card's page gets in its link, and being
    // different from 80001 it shows which of the two was used.
    user->dictAccountInfo = Json{{"qm_veldo", {{"uid", "v-80001"}}}};
    AppState::shared().setUserInfor(user);
    // Folder, store file and table have to be made in this order, as each lies in the one before.
    // The partner lookups of the chat screens keep their people here.
    std::filesystem::create_directories(sqliteObject::storeFolder());
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite());
    ASSERT_TRUE(store.createPersonInfoTable());
    EaseMob::sharedInstance().setOptions(optionsFor("shared"));
    // The recorder joins before the login, because the wait below needs it to see the end of the
    // offline messages. Once that has come, what a test receives belongs to its own steps.
    chat().addDelegate(mine_);
    bool done = false;
    chat().asyncLoginWithUsername("80001", password("80001"), [&](const Json&, const EMErrorPtr&) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done && chat().isLoggedIn(); }));
    ASSERT_TRUE(waitFor([&] { return !mine_->offlineEnds.empty(); }));
    ui_ = std::make_unique<UIDriver>();
    // Registers the real chat and message screens with ScreenMakers, so that openChat and the
    // others can make them by name or request. A screen that is not registered is made as a
    // recording stub.
    ChatScreens::install();
    MessageCentreScreens::install();
    // The stubs' records are shared by the process; those of an earlier test would be counted with
    // this one's.
    RecordingScreenStub::clearRecords();
    nav_ = std::make_shared<UINavigationController>();
    nav_->setNavigationBarHidden(true);
    // An empty screen lies at the bottom of the stack, so that a pop to the root, or a screen that
    // removes itself, has somewhere to land.
    nav_->pushViewController(std::make_shared<UIViewController>(), false);
    ui_->window().setRootViewController(nav_);
    ui_->advance(0.1);
  }
  void TearDown() override {
    // An alert left open by a test would lie over the next one. Up to three are closed, one in
    // each turn, with time in between for the one below to become the visible one.
    for (int i = 0; i < 3; ++i) {
      if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
      if (ui_) ui_->advance(0.3);
    }
    CourseUserAndFacilityConfig::setSchoolSystemType(0);
    // The screens are let go while the kit and the service they use are still up; the logoff and
    // the service's end come after.
    nav_.reset();
    ui_.reset();
    bool off = false;
    chat().asyncLogoffWithUnbindDeviceToken(true, [&off](const Json&, const EMErrorPtr&) { off = true; });
    // The logoff has to be answered before the delegate and the service go, and before the next
    // test logs the same shared kit in again.
    EXPECT_TRUE(waitFor([&] { return off; }));
    chat().removeDelegate(mine_.get());
    ServiceChatRooms::setMaker(nullptr);
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service_.reset();
    ChatKitTest::TearDown();
  }
  static EMChatManager& chat() { return EaseMob::sharedInstance().chatManager(); }

  std::string requestLog() {
    std::lock_guard lock(logMutex_);
    std::string all;
    for (const auto& line : requestLines_) all += line + "\n";
    return all;
  }
  // Matches by substring: a path that is the beginning of another one also counts the requests to
  // that other one.
  size_t requestsTo(const std::string& path) {
    std::lock_guard lock(logMutex_);
    return static_cast<size_t>(std::count_if(requestLines_.begin(), requestLines_.end(), [&](const std::string& line) {
      return line.find(path) != std::string::npos;
    }));
  }

  // A peer's kit in a class's room, as its group list would have it after a login.
  chat_kit_test::Kit& inRoom(chat_kit_test::Kit& kit, const std::string& room) {
    bool joined = false;
    // The join must be over before the peer sends to the room or is expected to receive from it,
    // so the kit is given back only after the answer.
    kit.manager().asyncJoinPublicGroup(room, [&](const std::shared_ptr<EMGroup>&, const EMErrorPtr&) { joined = true; });
    EXPECT_TRUE(waitFor([&] { return joined; }));
    return kit;
  }

  // The course chat, opened as the home tab opens a studied class's chat.
  std::shared_ptr<SimpleChatViewController> openChat(const std::string& chatter, const Json& course) {
    auto screen = std::dynamic_pointer_cast<SimpleChatViewController>(
        ScreenMakers::make(ChatScreens::kSimpleChat, Json{{"chatter", chatter}, {"conversationType", 1},
                                                          {"chatCourse", course}}));
    EXPECT_TRUE(screen);
    nav_->pushViewController(screen, false);
    ui_->advance(0.2);
    // Two separate answers are awaited: the session's first page and the group with its owner.
    // Whether the user is that owner decides on the mute banner, the score flower and what the
    // right button opens, so a test that went on earlier could see the wrong screen.
    EXPECT_TRUE(waitFor([&] { return !screen->session().loading() && screen->chatGroup() &&
                                      !screen->chatGroup()->owner().empty(); }));
    ui_->advance(0.3);
    return screen;
  }
  std::shared_ptr<SimpleChatViewController> openStudentChat() {
    return openChat("chat3101", courseChatDescriptor("chat3101", "3101", "4101", "高等数学", false));
  }
  static size_t messageRows(const SimpleChatViewController& screen) {
    size_t n = 0;
    // Time rows give a null model and are left out, so the tests can compare with the number of
    // messages they expect.
    for (const auto& row : screen.session().rows()) n += ChatRowList::model(row) ? 1 : 0;
    return n;
  }

  std::optional<LocalServiceFixture> service_;
  std::mutex logMutex_;
  std::vector<std::string> requestLines_;
  std::shared_ptr<chat_kit_test::Recorder> mine_ = std::make_shared<chat_kit_test::Recorder>();
  std::unique_ptr<UIDriver> ui_;
  std::shared_ptr<UINavigationController> nav_;
};

TEST_F(CourseChatTest, AnEmptyCourseChatGetsTheCoursesGreetingsOnceAndAPlainChatAsksForNone) {
  auto screen = openStudentChat();
  ASSERT_TRUE(waitFor([&] { return messageRows(*screen) == 2; }));
  std::vector<std::string> ids;
  for (const auto& row : screen->session().rows())
    if (const MessageModel* model = ChatRowList::model(row)) ids.push_back(model->messageId());
  // The ids show that these rows are the greetings made on this side, in the order the service
  // gave them, and not messages from the room.
  EXPECT_EQ(ids, (std::vector<std::string>{"chat3101hello0", "chat3101hello1"}));
  const MessageModel* card = ChatRowList::model(screen->session().rows().back());
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->ext.contains("attachment")) << "the second greeting is the course's card";
  const auto conversation = chat().conversationForChatter("chat3101", 1);
  ASSERT_TRUE(conversation);
  // The mark lies in the conversation's extension and not in the screen, so it is still there when
  // the chat is opened a second time.
  EXPECT_EQ(conversation->ext().value("hasHellos", false), true);
  EXPECT_TRUE(ChatTool::hasChatCourse(*conversation)) << "the opener's course is kept with the conversation";
  EXPECT_EQ(screen->topToolbar().title(), "高等数学");
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("course-chat-hellos.png")));
  EXPECT_EQ(requestsTo("/courseapi/helloinfo"), 1u);

  // Opened again: the stored greetings, no second request.
  nav_->popViewControllerAnimated(false);
  // The first screen was popped, so this one is built anew with its own session and has to find
  // the greetings in the store.
  auto again = openStudentChat();
  ASSERT_TRUE(waitFor([&] { return messageRows(*again) == 2; }));
  EXPECT_EQ(requestsTo("/courseapi/helloinfo"), 1u);

  // A plain group chat that is empty asks for nothing.
  const std::string plain = uniqueName("room");
  // The room's description is an empty object, and the screen below is made without a chatCourse,
  // so nothing marks this chat as a course's.
  ASSERT_TRUE(server().createRoom({plain, "读书会", "{}", "80003", {"80001"}}));
  auto other = std::make_shared<SimpleChatViewController>(plain, 1);
  nav_->pushViewController(other, false);
  ui_->advance(0.2);
  ASSERT_TRUE(waitFor([&] { return !other->session().loading(); }));
  // No greeting request should go out, so there is no answer to wait for; the short advance gives
  // a mistaken one time to appear in the log.
  ui_->advance(0.3);
  EXPECT_EQ(messageRows(*other), 0u);
  EXPECT_EQ(requestsTo("/courseapi/helloinfo"), 1u);
}

TEST_F(CourseChatTest, ItemsOfAPageAreInsertedSentOrDroppedByTheirStatus) {
  // The classmate has to be in the room before the screen sends, or the card would not reach this
  // recorder.
  chat_kit_test::Kit& classmate = inRoom(onlineKit("80002"), "chat3101");
  auto screen = openStudentChat();
  ASSERT_TRUE(waitFor([&] { return messageRows(*screen) == 2; }));
  // msgStatus decides what becomes of an item: 1 is inserted as a local message, 0 is sent to the
  // room, 2 is dropped. With the two greetings already there, that makes 2 + 1 + 1 = 4 rows on the
  // screen and one message at the classmate's.
  screen->addExtraMessages(Json::array(
      {courseChatItem({{"title", "老师发布了签到"}, {"msgStatus", 1}}),
       courseChatItem({{"title", "第3章作业"}, {"url", "http://course.client.test/w?id=3"}, {"type", 2},
                       {"msgStatus", 0}}),
       courseChatItem({{"title", "别处的消息"}, {"msgStatus", 2}})}));
  ASSERT_TRUE(waitFor([&] { return !classmate.recorder->received.empty(); }));
  const auto card = classmate.recorder->received.front();
  EXPECT_EQ(card->ext()["attachment"]["att_chat_course"].value("title", ""), "第3章作业");
  ASSERT_TRUE(waitFor([&] { return messageRows(*screen) == 4; }))
      << "the greetings, the text and the card: " << [&] {
           std::string all;
           for (const auto& row : screen->session().rows())
             if (const MessageModel* model = ChatRowList::model(row)) all += model->messageId() + ":" + model->content + " ";
           return all;
         }();
  bool inserted = false;
  for (const auto& row : screen->session().rows())
    if (const MessageModel* model = ChatRowList::model(row)) inserted = inserted || model->content == "老师发布了签到";
  EXPECT_TRUE(inserted) << "the status 1 item became a local text";
  // The extra second lets a message that should not have been sent arrive before the count is
  // read.
  ui_->advance(1);
  EXPECT_EQ(classmate.recorder->received.size(), 1u) << "one card sent, the status 2 item dropped";
  EXPECT_EQ(chat().conversationForChatter("chat3101", 1)->ext().value("hasHellos", false), true);
}

TEST_F(CourseChatTest, AStudentsSheetOpensTheCourseHomeAndPingsByTheUnitsSystem) {
  auto screen = openStudentChat();
  ASSERT_NE(screen->courseMenu().sheetBackView(), nullptr);
  EXPECT_EQ(screen->courseMenu().sheetBackView()->titles(), (std::vector<std::string>{"课程目录", "作业", "讨论", "课程信息"}));
  ui_->tap(screen->settingsButton());
  ui_->advance(0.3);
  EXPECT_TRUE(screen->courseMenu().sheetBackView()->isShown());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("course-chat-sheet.png")));
  // Type 2's course-access ping goes to the course host, which only type 1's units
  // have set; type 1 logs the study of the class; type 0 sends nothing.
  size_t opened = 0;
  // The two systems that must not log come first, so a single /log/setlog seen after type 1 is
  // counted when the others have had their turn. The pop at the end of each round brings the chat
  // back to the top for the next one.
  for (int32_t system : {2, 0, 1}) {
    CourseUserAndFacilityConfig::setSchoolSystemType(system);
    screen->courseMenu().sheetBtnAction(ChatCourseMenu::kCourseHomeTag);
    ++opened;
    ui_->advance(0.4);
    nav_->popToViewController(screen.get(), false);
  }
  ASSERT_TRUE(waitFor([&] { return requestsTo("/log/setlog") == 1; })) << requestLog();
  size_t homes = 0;
  // The course home is not registered in this test, so ScreenMakers makes a stub that keeps its
  // arguments. Their number equals the number of calls: the system type changes the ping, not the
  // opening of the page.
  for (const auto& made : RecordingScreenStub::madeStubs())
    if (made.screenName == "StudentCourseDetailViewController") {
      ++homes;
      EXPECT_EQ(made.arguments.value("classId", ""), "3101");
    }
  EXPECT_EQ(homes, opened);

}

// The course home opened from a class chat's sheet gets the course's mirror flag (its
// requests' hosts) and the class's questions flag (the "答疑" button).
TEST_F(CourseChatTest, TheSheetsCourseHomeGetsTheMirrorAndQuestionsFlags) {
  std::vector<std::shared_ptr<Clazz>> homes;
  // A maker for the typed request hands the test the Clazz of that request, where both flags can
  // be read. The plain controller it returns is enough for the navigation to push.
  ScreenMakers::registerRequest<StudentCourseDetailRequest>(
      [&](const StudentCourseDetailRequest& request) -> std::shared_ptr<UIViewController> {
        homes.push_back(request.clazz);
        return std::make_shared<UIViewController>();
      });
  // A failed ASSERT leaves the test early. The guard removes the maker on that path too; otherwise
  // it would stay registered with a reference to the local homes.
  struct Unregister {
    ~Unregister() { ScreenMakers::removeMaker(StudentCourseDetailRequest::kScreen); }
  } unregister;
  struct Case {
    bool mirror, questions;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    Json descriptor = courseChatDescriptor("chat3101", "3101", "4101", "高等数学", false);
    descriptor["isMirror"] = c.mirror;
    descriptor["isthirdaq"] = c.questions;
    auto screen = openChat("chat3101", descriptor);
    ui_->tap(screen->settingsButton());
    ui_->advance(0.3);
    ASSERT_TRUE(screen->courseMenu().sheetBackView()->isShown());
    // The entry is found by its text and tapped, so the test takes the user's way: right button,
    // sheet, entry.
    UIView* entry = ui_->findView("课程目录");
    ASSERT_NE(entry, nullptr);
    // Taken before the tap, so the second case waits for its own request and does not accept the
    // first one's.
    const size_t before = homes.size();
    ui_->tap(*entry);
    ASSERT_TRUE(waitFor([&] { return homes.size() == before + 1; }));
    ASSERT_TRUE(homes.back() && homes.back()->course);
    EXPECT_EQ(homes.back()->ID, "3101");
    EXPECT_EQ(homes.back()->course->isMirror, c.mirror);
    // The questions flag goes in as a bool and comes out as the text "1" or "0", while the mirror
    // flag stays a bool.
    EXPECT_EQ(homes.back()->isthirdaq, c.questions ? "1" : "0");
    nav_->popToRootViewControllerAnimated(false);
    ui_->advance(0.2);
  }
}

TEST_F(CourseChatTest, AMutedClassShowsOneBannerAndAForgedCommandLeavesTheBarUsable) {
  auto screen = openStudentChat();
  DXMessageToolBar& bar = screen->chatToolBar();
  // The keyboard is brought up first so that keepSilent has something to put away. The default
  // height checked further down shows that it did.
  bar.inputTextView().becomeFirstResponder();
  ui_->advance(0.5);
  screen->silence().keepSilent();
  const CGRect moved = bar.frame();
  // A second mute on a muted screen must change nothing: the bar stays where the first one put it
  // and holds one view with the banner's tag, not two.
  screen->silence().keepSilent();
  EXPECT_EQ(bar.frame().origin.y, moved.origin.y) << "the bar moves once";
  ASSERT_NE(screen->silence().silentBanner(), nullptr);
  size_t banners = 0;
  for (const auto& child : bar.subviews()) banners += child->tag() == ChatSilence::kSilentBannerTag;
  EXPECT_EQ(banners, 1u);
  auto* banner = dynamic_cast<UILabel*>(screen->silence().silentBanner());
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->text(), "班级禁言中");
  EXPECT_EQ(banner->backgroundColor(), UIColor::colorWithRGB255(234, 119, 128));
  EXPECT_FALSE(bar.isUserInteractionEnabled());
  EXPECT_DOUBLE_EQ(moved.size.height, DXMessageToolBar::defaultHeight()) << "the keyboard went down";
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("course-chat-banner.png")));

  // A classmate's forged command while the description says nothing of muting.
  chat_kit_test::Kit& classmate = inRoom(onlineKit("80002"), "chat3101");
  // The old group object is kept so that the wait below can see another one take its place; that
  // is the sign that the screen has fetched the group again.
  const auto before = screen->chatGroup();
  auto command = std::make_shared<EMChatCommand>();
  command->setCmd("silentTalk");
  auto forged = std::make_shared<EMMessage>(
      "chat3101", std::vector<std::shared_ptr<IEMMessageBody>>{std::make_shared<EMCommandMessageBody>(command)});
  forged->setMessageType(1);
  // The command claims that the class is muted, while the room's description has no such key. The
  // screen goes by the description it fetches: even the banner put up by hand above is taken away,
  // and the bar takes touches again.
  forged->setExt({{"silent", 1}});
  classmate.manager().asyncSendMessage(forged);
  ASSERT_TRUE(waitFor([&] { return screen->chatGroup() != before; })) << "the command makes the screen fetch the group";
  ui_->advance(0.3);
  EXPECT_EQ(screen->silence().silentBanner(), nullptr);
  EXPECT_TRUE(bar.isUserInteractionEnabled());
  // The bar is back on the bottom edge of the view, so the move made by keepSilent has been
  // undone.
  EXPECT_EQ(bar.frame().origin.y, screen->view()->bounds().size.height - bar.frame().size.height);
}

TEST_F(CourseChatTest, TheOwnerKeepsTypingAndHasNoFlowerWhileAStudentsFlowerShowsHisScores) {
  auto owner = openChat("g-306", courseChatDescriptor("g-306", "k-306", "c-903", "阅读与写作", true));
  EXPECT_TRUE(owner->isGroupOwer());
  EXPECT_EQ(owner->scoreFlower().PetalView(), nullptr);
  // Muting the class does not lock out its owner: the bar gets no banner, and the placeholder
  // alone tells that the mute is on. cancelSilent brings the plain placeholder back.
  owner->silence().keepSilent();
  EXPECT_EQ(owner->silence().silentBanner(), nullptr);
  EXPECT_EQ(owner->chatToolBar().inputTextView().placeHolder(), "输入新消息（你已开启成员禁言）");
  owner->silence().cancelSilent();
  EXPECT_EQ(owner->chatToolBar().inputTextView().placeHolder(), "输入新消息");
  // The owner's right button opens the settings, never the sheet.
  ui_->tap(owner->settingsButton());
  ui_->advance(0.5);
  EXPECT_FALSE(owner->courseMenu().sheetBackView()->isShown());
  EXPECT_TRUE(dynamic_cast<CourseGroupChatDetailViewController*>(nav_->topViewController()));
  nav_->popToRootViewControllerAnimated(false);

  // Saved before the student's chat opens, so that the rules are there when the score answer fills
  // the flower.
  group_chat_settings_test::saveServiceFlowerRules();
  auto student = openStudentChat();
  ASSERT_NE(student->scoreFlower().PetalView(), nullptr);
  ASSERT_TRUE(waitFor([&] { return !student->scoreFlower().PetalView()->isHidden(); })) << "the score answer shows the flower";
  EXPECT_EQ(student->scoreFlower().PetalView()->dataArray.size(), 4u);
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("course-chat-flower.png")));
}

TEST_F(CourseChatTest, APartnerWithoutTheClientNamesTheChatAndGetsOneHint) {
  // 李梓萱 (810040) of the directory has not installed the client (status 2).
  const std::string partner = "810040";
  const int64_t now = static_cast<int64_t>(Clock::nowSeconds() * 1000);
  std::vector<std::shared_ptr<EMMessage>> stored;
  for (int i = 0; i < 3; ++i) {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>("在吗" + std::to_string(i)));
    auto message = std::make_shared<EMMessage>("80001", std::vector<std::shared_ptr<IEMMessageBody>>{body});
    message->setFrom(partner);
    message->setConversationChatter(partner);
    // The messages are three, two and one minutes old for i = 0, 1 and 2, so they are stored
    // oldest first and lie in the past.
    message->setTimestamp(now - (3 - i) * 60000);
    stored.push_back(message);
  }
  ASSERT_TRUE(chat().insertMessagesToDB(stored, partner, false));
  auto screen = std::make_shared<SimpleChatViewController>(partner, 0);
  // The opener knows only the account number. The lookup replaces it with the partner's name, and
  // the end of the test checks that this title returns once the partner is active.
  screen->setChatTitle(partner);
  nav_->pushViewController(screen, false);
  ui_->advance(0.2);
  ASSERT_TRUE(waitFor([&] { return screen->hintShown(); }));
  ui_->advance(0.3);
  const auto hints = [&] {
    size_t n = 0;
    // A hint is the row that holds a Json; messages and time rows are held as other types, so the
    // variant's type is enough to count hints.
    for (const auto& row : screen->session().rows()) n += std::holds_alternative<Json>(row);
    return n;
  };
  EXPECT_EQ(hints(), 1u);
  ASSERT_TRUE(std::holds_alternative<Json>(screen->session().rows()[2])) << "the third row";
  EXPECT_EQ(screen->topToolbar().title(), "李梓萱");
  // Runs the same lookup again with all listed messages. The partner still lacks the client, so
  // the condition for a hint is met a second time.
  screen->getPersonInfoAndConfirmStatus({screen->session().messages().begin(), screen->session().messages().end()});
  ui_->advance(0.5);
  EXPECT_EQ(hints(), 1u) << "the next lookup adds no second hint";

  // Without a name the phone names the chat; active again, the opener's title.
  auto nameless = std::make_shared<PersonInfo>();
  nameless->uid = partner;
  nameless->mphone = "13900810040";
  nameless->status = "2";
  screen->partners().set(partner, nameless);
  screen->resetTitleWithActive(false);
  EXPECT_EQ(screen->topToolbar().title(), "13900810040");
  nameless->status = "1";
  screen->resetTitleWithActive(true);
  EXPECT_EQ(screen->topToolbar().title(), partner);
}

// The title of the first title bar in a screen's views.
std::string toolbarTitle(UIView& view) {
  if (auto* bar = dynamic_cast<ToolbarWithTitle*>(&view)) return bar->title();
  for (const auto& sub : view.subviews()) {
    const std::string found = toolbarTitle(*sub);
    // An empty string means that nothing was found in this branch, so the search goes on with the
    // next view; a title bar without a title does not end it.
    if (!found.empty()) return found;
  }
  return "";
}

// A tap on a forwarded card's text in a conversation opens the card's item, and the
// page shows that item as the service has it: the notice with its title and
// replies, the note with its title and its reply, the shared folder with its name and
// its items.
TEST_F(CourseChatTest, ATapOnAForwardedCardShowsItsItemFromTheService) {
  // The three pages have to be registered, or a tap would lead to a stub that loads nothing from
  // the service.
  NoticeScreens::install();
  NoteReplyViewController::install();
  ResInShareFolderViewController::install();
  const std::string partner = "80003";
  // loaded is asked again and again while the page comes up, so it has to cope with a screen of
  // another kind on top. shown runs only after loaded has held and may take the page for granted.
  struct Case {
    const char* what;
    Json attachment;
    std::function<bool(UIViewController*)> loaded;
    std::string title;
    std::function<std::vector<std::string>(UIViewController*)> shown;
    std::vector<std::string> expected;
  };
  // The casts give null while some other screen is on top, which is the case until the tap has
  // opened the page; the loaded checks rest on that.
  const auto notice = [](UIViewController* top) { return dynamic_cast<NoticeReplyListViewController*>(top); };
  const auto note = [](UIViewController* top) { return dynamic_cast<NoteReplyViewController*>(top); };
  const auto folder = [](UIViewController* top) { return dynamic_cast<ResInShareFolderViewController*>(top); };
  const std::vector<Case> cases = {
      {"notice",
       TransmitAttachment::record(TransmitAttachment::kNotice, {{"id", "70001"}, {"title", "读书会"}, {"createId", "80003"}}),
       [&](UIViewController* top) {
         auto* page = notice(top);
         // The notice, its replies and the footer are all required. Going on with the notice alone
         // could find the list of replies still empty.
         return page && page->noticeInfo && !page->noticeInfo->createrId.empty() &&
                !page->replies().isLoadingReplyData() && page->footerLabel();
       },
       "通知",
       [&](UIViewController* top) {
         std::vector<std::string> shown;
         auto* page = notice(top);
         // The title is read from the row as drawn. The card says only "读书会", so the longer title
         // expected here can come only from the service.
         auto* detail = dynamic_cast<NoticeDetailTableViewCellNew*>(
             page->replyTable().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
         shown.push_back(detail ? detail->titleLabel().text() : "no detail row");
         for (const auto& reply : page->replyDataArray()) shown.push_back(reply->replyID);
         return shown;
       },
       {"周五读书会改到图书馆三楼", "71101", "71104"}},
      {"note",
       TransmitAttachment::record(TransmitAttachment::kNote,
                                  {{"cid", "3C2B1A09-8F7E-4D6C-B5A4-93827160F001"}, {"creatorId", "80001"},
                                   {"title", "边城"}, {"noteBookName", "读书笔记"}}),
       [&](UIViewController* top) {
         auto* page = note(top);
         return page && page->noteInfor && !page->replies().isLoadingReplyData() && page->footerLabel();
       },
       "笔记",
       [&](UIViewController* top) {
         std::vector<std::string> shown{note(top)->noteInfor->title};
         for (const auto& reply : note(top)->replyDataArray()) shown.push_back(reply->replyContent);
         return shown;
       },
       {"边城", "我也喜欢这本"}},
      {"shared folder",
       TransmitAttachment::record(TransmitAttachment::kResource,
                                  {{"content", Json{{"cfid", 701}, {"folderName", "唐诗分享"}, {"pid", -1}}.dump()}}),
       [&](UIViewController* top) {
         auto* page = folder(top);
         return page && !page->isLoading() && !page->arrListdata().empty();
       },
       "唐诗分享",
       [&](UIViewController* top) {
         std::vector<std::string> shown;
         auto* page = folder(top);
         // Goes by the table's row count and not by the array's size, so an item that is loaded
         // but has no row would be missing from the result.
         const int64_t rows = page->tableView()->numberOfRowsInSection(0);
         for (int64_t row = 0; row < rows; ++row) shown.push_back(page->arrListdata()[row]->resUID);
         return shown;
       },
       {"share-tang", "share-journal", "share-library", "703"}},
  };
  const int64_t now = static_cast<int64_t>(Clock::nowSeconds() * 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A forwarded card is stored as this fixed body text together with an attachment in the
    // extension; the attachment says which item the tap opens.
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(TransmitAttachment::kChatMessageBody));
    auto message = std::make_shared<EMMessage>("80001", std::vector<std::shared_ptr<IEMMessageBody>>{body});
    message->setFrom(partner);
    message->setConversationChatter(partner);
    message->setTimestamp(now);
    message->setExt({{"attachment", c.attachment}});
    ASSERT_TRUE(chat().insertMessagesToDB({message}, partner, false));
    auto screen = std::make_shared<SimpleChatViewController>(partner, 0);
    screen->setChatTitle("周以宁");
    nav_->pushViewController(screen, false);
    ui_->advance(0.2);
    ASSERT_TRUE(waitFor([&] { return !screen->session().loading(); }));
    ui_->advance(0.3);
    // The three cases share one partner, so the later ones find the earlier cards in the same
    // conversation. The message's id picks the right row where a position could not.
    const auto index = ChatRowList::indexOfMessage(screen->session().rows(), message->messageId());
    ASSERT_TRUE(index);
    // A table has cells only for rows near the visible part, so the row is scrolled into view
    // before its cell is asked for.
    UITableView& table = screen->list().tableView();
    table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(*index), 0),
                                 UITableViewScrollPositionBottom, false);
    ui_->advance(0.3);
    auto* cell = dynamic_cast<EMChatViewCell*>(
        table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(*index), 0)));
    ASSERT_NE(cell, nullptr);
    auto* bubble = dynamic_cast<EMChatTextBubbleView*>(cell->bubbleView());
    ASSERT_NE(bubble, nullptr);
    // With the transmit view hidden the row would have been drawn as plain text, and there would
    // be no card to tap.
    ASSERT_FALSE(bubble->transmitView().isHidden());
    ui_->tap(bubble->transmitView().contentLabel());
    ASSERT_TRUE(waitFor([&] { return c.loaded(nav_->topViewController()); }));
    ui_->advance(0.3);
    UIViewController* top = nav_->topViewController();
    EXPECT_EQ(toolbarTitle(*top->view()), c.title);
    EXPECT_EQ(c.shown(top), c.expected);
    nav_->popToRootViewControllerAnimated(false);
    ui_->advance(0.3);
  }
}

// --- The stream ---

class CourseStreamTest : public CourseChatTest {
 protected:
  // Only the class id and the teacher flag vary. The chat and the course stay the same, also for
  // the class without messages.
  std::shared_ptr<ChatCourseViewController> openStream(const std::string& clazz, bool teacher = false) {
    auto screen = std::dynamic_pointer_cast<ChatCourseViewController>(ScreenMakers::make(
        ChatScreens::kCourseStream,
        Json{{"toolbarTitle", "课程动态"},
             {"chatCourse", courseChatDescriptor("chat3101", clazz, "4101", "高等数学", teacher)}}));
    EXPECT_TRUE(screen);
    nav_->pushViewController(screen, false);
    ui_->advance(0.2);
    EXPECT_TRUE(waitFor([&] { return !screen->isRefreshing(); }));
    ui_->advance(0.3);
    return screen;
  }
  static std::vector<int64_t> times(const ChatCourseViewController& screen) {
    std::vector<int64_t> found;
    // Reads the times in the order of the rows, so a test can check the sorting directly. An item
    // without a msgTime counts as 0 and breaks the order unless it stands first.
    for (const auto& row : screen.rows())
      if (const MessageModel* model = ChatRowList::model(row))
        found.push_back(model->ext["attachment"]["att_chat_course"].value("msgTime", int64_t{0}));
    return found;
  }
};

TEST_F(CourseStreamTest, PagesComeSortedWithTimeRowsAndStopWhenNoMoreIsSaid) {
  auto screen = openStream("3101");
  std::vector<int64_t> first = times(*screen);
  ASSERT_EQ(first.size(), 10u);
  EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
  EXPECT_TRUE(std::holds_alternative<std::string>(screen->rows().front())) << "a time row before the first item";
  size_t timeRows = 0;
  for (const auto& row : screen->rows()) timeRows += std::holds_alternative<std::string>(row);
  // The ten items stand under five time rows, so a time row opens a group of neighbouring items
  // and not each single one.
  EXPECT_EQ(timeRows, 5u) << "items a minute apart share their time row";
  // The offset is the number of items taken so far, and the next request starts there.
  EXPECT_EQ(screen->offset(), 10u);
  EXPECT_FALSE(screen->allLoaded());
  EXPECT_TRUE(screen->tableView().pullDownRefreshEnabled());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("course-chat-stream.png")));

  screen->loadMoreMessages(true);
  ASSERT_TRUE(waitFor([&] { return !screen->isRefreshing(); }));
  // One request for the opening and one for this pull.
  EXPECT_EQ(requestsTo("/courseapi/msg-list"), 2u);
  const std::vector<int64_t> all = times(*screen);
  ASSERT_EQ(all.size(), 14u) << "the next page starts at 10: the four oldest";
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end())) << "the older page goes on top";
  // 10 + 4 = 14 items are all there are. The second answer says that no more follow, and pulling
  // down is switched off along with it, so no further page can be asked for.
  EXPECT_TRUE(screen->allLoaded());
  EXPECT_FALSE(screen->tableView().pullDownRefreshEnabled());
}

TEST_F(CourseStreamTest, ACardsPageGetsTheUidAndOnlyACardWithAStatusLosesItsPoint) {
  auto screen = openStream("3101");
  // Gives the model that the list itself holds, not a copy, so a change made by the tap can be
  // read through the same pointer afterwards.
  const auto modelWhere = [&](const std::function<bool(const Json&)>& test) -> MessageModel* {
    for (const auto& row : screen->rows()) {
      const auto* held = std::get_if<std::shared_ptr<MessageModel>>(&row);
      if (held && test((*held)->ext["attachment"]["att_chat_course"])) return held->get();
    }
    return nullptr;
  };
  // The default of -1 keeps a missing status apart from a status of 0. The homework has the 0 that
  // goes with a red point; the notice has no status at all, but its url makes it a card.
  MessageModel* homework = modelWhere([](const Json& p) { return p.value("status", -1) == 0; });
  MessageModel* notice = modelWhere([](const Json& p) { return !p.contains("status") && p.contains("url"); });
  ASSERT_TRUE(homework && notice);
  // Copied before the call, which changes the status inside the held model; the argument keeps the
  // item as it was when tapped.
  const Json homeworkItem = homework->ext["attachment"];
  screen->containControlActionWithAttachment(homeworkItem);
  ui_->advance(0.4);
  auto* page = dynamic_cast<RecordingScreenStub*>(nav_->topViewController());
  if (page) {
    EXPECT_NE(page->arguments().value("link", "").find("&uid=v-80001"), std::string::npos);
  }
  EXPECT_EQ(homework->ext["attachment"]["att_chat_course"].value("status", 0), 1) << "its red point goes";
  nav_->popToViewController(screen.get(), false);
  const Json noticeItem = notice->ext["attachment"];
  // Setting the status to 1 on whatever card is tapped would give this one a key that its item
  // does not have.
  screen->containControlActionWithAttachment(noticeItem);
  EXPECT_FALSE(notice->ext["attachment"]["att_chat_course"].contains("status")) << "a missing status stays missing";

  EXPECT_EQ(screen->sheetBackView()->titles().size(), 6u) << "a student's sheet";
  nav_->popToRootViewControllerAnimated(false);
  auto teacher = openStream("3101", true);
  EXPECT_EQ(teacher->sheetBackView()->titles(), (std::vector<std::string>{"课程目录", "作业", "考试", "讨论", "成员"}));
}

// The teacher's menu on the course stream, then "成员": the class's members page,
// titled so, lists the classmates of the class's board as the service has them.
TEST_F(CourseStreamTest, TheTeachersMembersItemShowsTheClassmates) {
  // Registers the real members page for this test; the last line takes the maker out again, so
  // that later tests do not get it.
  MemberListScreens::install();
  auto teacher = openStream("3101", true);
  ChatCourseSheet* sheet = teacher->sheetBackView();
  ASSERT_NE(sheet, nullptr);
  // The menu button at the title bar's right end.
  const CGFloat width = teacher->view()->bounds().size.width;
  // The point is 24.5 in from the right edge and 41.5 down in the screen's view. A null target
  // converts it to the window's coordinates, which the tap takes.
  ui_->tap(teacher->view()->convertPointToView(CGPoint{width - 24.5, 41.5}, nullptr));
  ui_->advance(0.4);
  ASSERT_TRUE(sheet->isShown());
  const auto titles = sheet->titles();
  const auto item = std::find(titles.begin(), titles.end(), "成员");
  ASSERT_NE(item, titles.end());
  // Titles and buttons run in parallel, so the index of a title picks its button. The order of the
  // entries can then change without breaking the test.
  ui_->tap(*sheet->buttons()[static_cast<size_t>(item - titles.begin())]);
  // The page is on top before its list has arrived, so the wait asks for loaded members and not
  // just for the page.
  ASSERT_TRUE(waitFor([&] {
    auto* members = dynamic_cast<GroupMemberListViewController*>(nav_->topViewController());
    return members && !members->isLoading() && !members->membersData().empty();
  }));
  ui_->advance(0.5);
  auto* members = dynamic_cast<GroupMemberListViewController*>(nav_->topViewController());
  EXPECT_EQ(members->titleBar().title(), "成员(3人)");
  std::vector<std::string> shown, listed;
  for (const auto& cell : members->table().visibleCells())
    if (auto* row = dynamic_cast<GroupDetailInfoMemberCell*>(cell.get())) shown.push_back(row->nameLabel().text());
  // Built from the page's data, managers before members, while shown comes from the cells on the
  // screen. Comparing both finds a row drawn in the wrong place or with the wrong name.
  for (const auto& member : members->managersData()) listed.push_back(member->realName);
  for (const auto& member : members->membersData()) listed.push_back(member->realName);
  EXPECT_EQ(shown, (std::vector<std::string>{"周以宁", "林晓", "韦佳丽"})) << "the teacher and the two students";
  EXPECT_EQ(shown, listed);
  ScreenMakers::removeMaker(GroupMemberListRequest::kScreen);
}

TEST_F(CourseStreamTest, AClassWithoutMessagesSaysSo) {
  auto screen = openStream("3102");
  ASSERT_NE(screen->promptView(), nullptr);
  EXPECT_FALSE(screen->promptView()->isHidden());
  EXPECT_EQ(screen->promptView()->promptLab().text(), "亲，此课程暂时还没有消息哦");
  EXPECT_EQ(screen->banner().text(), "班级禁言中");
}

// --- The settings ---

class CourseSettingsTest : public CourseChatTest {
 protected:
  std::shared_ptr<CourseGroupChatDetailViewController> openSettings(const std::string& chatter, const Json& course,
                                                                    std::function<void(bool)> switched = {}) {
    // The typed request can carry a function, the action to call when the mute is switched, which
    // JSON arguments could not hold.
    CourseGroupChatDetailRequest request;
    request.chatter = chatter;
    request.chatCourse = course;
    request.switchAction = std::move(switched);
    auto screen = std::dynamic_pointer_cast<CourseGroupChatDetailViewController>(ScreenMakers::make(request));
    EXPECT_TRUE(screen);
    nav_->pushViewController(screen, false);
    ui_->advance(0.2);
    // Covers the group and its list of members. The scores may still be on their way afterwards,
    // so a test that needs them waits for them itself.
    EXPECT_TRUE(waitFor([&] { return !screen->isFetching(); }, 30));
    ui_->advance(0.5);
    return screen;
  }
  // Gives the sections as lists of tags, so one comparison checks which rows are there, their
  // order and their grouping. The section of the members is not part of it; in the table it
  // follows after these.
  static std::vector<std::vector<uint64_t>> tagsOf(const CourseGroupChatDetailViewController& screen) {
    std::vector<std::vector<uint64_t>> tags;
    for (const auto& section : screen.sections()) {
      tags.emplace_back();
      for (const auto& row : section) tags.back().push_back(row->courseDetailTag);
    }
    return tags;
  }
};

TEST_F(CourseSettingsTest, AStudentSeesTheCourseAndNoMutingAndCanLeaveTheCourse) {
  // The chat is opened first so that the settings lie on top of it, as they do for a user. Leaving
  // the course then has to take both screens away, not just the settings.
  auto chatScreen = openStudentChat();
  auto screen = openSettings("chat3101", courseChatDescriptor("chat3101", "3101", "4101", "高等数学", false));
  // Tag 2 is the mute row. It opens the teacher's first section in the next test and is missing
  // here.
  EXPECT_EQ(tagsOf(*screen), (std::vector<std::vector<uint64_t>>{{0, 1}, {3}, {5, 7}})) << "no 全员禁言";
  EXPECT_EQ(screen->topBar().title(), "课程信息");
  EXPECT_FALSE(screen->exitButton().isHidden());
  ASSERT_EQ(screen->members().size(), 3u);
  EXPECT_EQ(screen->members()[0]->createrId, "80003") << "the owner first";
  EXPECT_EQ(screen->members()[0]->memberManageType, MemberInfo::kCreator);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("course-chat-settings-student.png")));

  // A mute the service refuses (not the owner) turns back and tells nobody.
  bool told = false;
  screen->setSwitchAction([&told](bool) { told = true; });
  // Made by hand, because a student's table has no mute row whose switch could be used.
  auto control = std::make_shared<UISwitch>();
  control->setOn(true);
  screen->switches().silentSwitchAction(*control);
  ASSERT_TRUE(waitFor([&] { return !control->isOn(); }));
  EXPECT_FALSE(told);

  std::vector<std::string> exited;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      SubscriptionBroadcasts::kDidExitCourse, nullptr,
      [&exited](const NSNotification& note) { exited.push_back(note.userInfo.get<std::string>()); });
  // The button only asks. The course is left after the alert has been answered with button 1.
  screen->exitButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui_->advance(0.4);
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "你确定要退课");
  alert->tapButtonAtIndex(1);
  ASSERT_TRUE(waitFor([&] { return !exited.empty(); }));
  // The observer writes into a local vector, so it is taken out once the notice is in.
  NSNotificationCenter::defaultCenter().removeObserver(token);
  // The notice carries the class's id, not the chat's id chat3101.
  EXPECT_EQ(exited, (std::vector<std::string>{"3101"}));
  ui_->advance(0.5);
  ASSERT_EQ(nav_->viewControllers().size(), 1u) << "back to the screen below the chat";
  EXPECT_EQ(requestsTo("/visit/doarchive/student"), 1u);
}

TEST_F(CourseSettingsTest, TheTeacherMutesTheClassAndSeesAllMembersWithScoresInBatches) {
  group_chat_settings_test::saveServiceFlowerRules();
  // A student of the class who is online and in the room, so that the mute commands can be seen
  // arriving on the other side.
  chat_kit_test::Kit& student = inRoom(onlineKit("810001"), "g-306");
  std::vector<bool> switched;
  auto screen = openSettings("g-306", courseChatDescriptor("g-306", "k-306", "c-903", "阅读与写作", true),
                             [&switched](bool on) { switched.push_back(on); });
  EXPECT_EQ(tagsOf(*screen), (std::vector<std::vector<uint64_t>>{{2, 3}, {5}}));
  EXPECT_EQ(screen->topBar().title(), "管理");
  EXPECT_TRUE(screen->exitButton().isHidden()) << "the owner cannot leave";
  ASSERT_EQ(screen->members().size(), 45u);
  EXPECT_EQ(screen->members()[0]->createrId, "80001");
  EXPECT_EQ(screen->scoreRequests(), 3u);
  EXPECT_EQ(screen->tableView().numberOfRowsInSection(2), 45) << "a teacher sees everybody";
  // The 45 members are the 44 students and the owner. In batches of at most twenty they make 20 +
  // 20 + 5, hence the three score requests counted above.
  const auto batches = GroupChatMemberScores::scoreBatches(screen->members(), "k-306", "c-903");
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].size(), 20u);
  EXPECT_EQ(batches[1].size(), 20u);
  EXPECT_EQ(batches[2].size(), 5u);
  // The scores come in after the members, so the test waits until one known student has his.
  ASSERT_TRUE(waitFor([&] {
    return std::any_of(screen->members().begin(), screen->members().end(),
                       [](const auto& m) { return m->createrId == "810001" && !m->petalDataArray.is_null(); });
  }));
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("course-chat-settings-teacher.png")));

  for (bool on : {true, false}) {
    auto control = std::make_shared<UISwitch>();
    control->setOn(on);
    // Counted before the switch, so each round waits for its own command: the one for muting
    // cannot pass for the one that ends the mute.
    const size_t commands = student.recorder->commands.size();
    screen->switches().silentSwitchAction(*control);
    ASSERT_TRUE(waitFor([&] { return student.recorder->commands.size() > commands; })) << on;
    const auto command = student.recorder->commands.back();
    EXPECT_EQ(command->ext().value("silent", -1), on ? 1 : 0);
    EMErrorPtr error;
    // Asks the chat server and not the screen, so the check is on what was saved. The mute is one
    // key of the JSON in the room's description, and saving has to change that key alone: a
    // description written anew would lose courseInfo.
    const auto group = chat().fetchGroupInfo("g-306", &error);
    ASSERT_TRUE(group);
    // A description that is not JSON becomes an empty object, so the check below fails with -1
    // instead of the test stopping on a parse error.
    const Json description = parseJsonLenient(group->groupDescription()).value_or(Json::object());
    EXPECT_EQ(description.value("silent", -1), on ? 1 : 0);
    EXPECT_TRUE(description.contains("courseInfo")) << "the other keys stay";
  }
  // The opener is told once for each saved change, in the order of the changes.
  EXPECT_EQ(switched, (std::vector<bool>{true, false}));
}

// The list is reloaded while the mute is saved (the members' scores come in then):
// once saved, the row's switch shows the mute, not the state the reload drew.
TEST_F(CourseSettingsTest, TheMuteSwitchShowsTheSavedStateAfterAReloadDuringTheSave) {
  chat_kit_test::Kit& student = inRoom(onlineKit("810001"), "g-306");
  auto screen = openSettings("g-306", courseChatDescriptor("g-306", "k-306", "c-903", "阅读与写作", true));
  // Looks the switch up afresh at each call, because a reload may give the row another cell, and a
  // pointer from before would then show a switch that is no longer on the screen. The layout comes
  // first so that the table has its cells ready.
  const auto shownSwitch = [&]() -> UISwitch* {
    screen->tableView().layoutIfNeeded();
    auto* row = dynamic_cast<ChatDetailCell*>(screen->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    return row ? &row->switchControl() : nullptr;
  };
  UISwitch* control = shownSwitch();
  ASSERT_NE(control, nullptr);
  ASSERT_FALSE(control->isOn());
  control->setOn(true);
  const size_t commands = student.recorder->commands.size();
  // setOn changes the control without firing its action, so the event that a touch would cause is
  // sent by hand.
  control->sendActionsForControlEvents(UIControlEventValueChanged);
  // The main loop has not turned since the event, so this reload falls between the request and its
  // answer and draws the row with the state not yet saved.
  screen->tableView().reloadData();
  ASSERT_TRUE(waitFor([&] { return student.recorder->commands.size() > commands; }));
  ASSERT_NE(shownSwitch(), nullptr);
  EXPECT_TRUE(shownSwitch()->isOn());
}

TEST_F(CourseSettingsTest, AStudentSeesFiveMembersUntilTheFooterExpandsThem) {
  // The description says student although the demo user owns this room: the short list goes by the
  // teacher flag and not by who owns the group.
  auto screen = openSettings("g-306", courseChatDescriptor("g-306", "k-306", "c-903", "阅读与写作", false));
  ASSERT_EQ(screen->members().size(), 45u);
  // The members are the table's last section, whatever number of sections stands before them.
  const int64_t memberSection = screen->tableView().numberOfSections() - 1;
  EXPECT_EQ(screen->tableView().numberOfRowsInSection(memberSection), 5);
  // The footer is 44 points high while it has members to reveal. After expandMembers it has no
  // height left, as all 45 rows are there.
  EXPECT_EQ(screen->heightForFooterInSection(screen->tableView(), memberSection).value_or(0), 44);
  screen->expandMembers();
  EXPECT_EQ(screen->tableView().numberOfRowsInSection(memberSection), 45);
  EXPECT_EQ(screen->heightForFooterInSection(screen->tableView(), memberSection).value_or(0), 0);
}

}  // namespace course_chat_test

namespace course_chat_test {

// Replies of the wrong shape, from a canned service: the screens stay usable.
class CourseChatBadRepliesTest : public VirtualClockTest {
 protected:
  // Needs no chat server and no login: an application user, the registered screens and a
  // navigation stack are enough, since the canned service gives the answers.
  void SetUp() override {
    VirtualClockTest::SetUp();
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    user->im_username = "80001";
    AppState::shared().setUserInfor(user);
    ui_ = std::make_unique<UIDriver>();
    ChatScreens::install();
    MessageCentreScreens::install();
    nav_ = std::make_shared<UINavigationController>();
    nav_->setNavigationBarHidden(true);
    nav_->pushViewController(std::make_shared<UIViewController>(), false);
    ui_->window().setRootViewController(nav_);
    ui_->advance(0.1);
  }
  void TearDown() override {
    nav_.reset();
    ui_.reset();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    VirtualClockTest::TearDown();
  }
  // Keeps the main run loop going while it waits, because the answers are handled there, and gives
  // up after a limit instead of hanging.
  static bool waitFor(const std::function<bool()>& condition) { return RunLoop::main().runUntil(condition, 20); }

  // Declared before settings_, which needs its address when it is built.
  FakeService service_;
  SettingsOverride settings_{SettingsOverride::serviceHostsAt(service_.baseUrl()), {"images", "Localizable.strings"}};
  std::unique_ptr<UIDriver> ui_;
  std::shared_ptr<UINavigationController> nav_;
};

TEST_F(CourseChatBadRepliesTest, AStreamThatIsNoListAndALeaveWithoutAnAnswerChangeNothing) {
  // The answer claims success and more pages, but its data is a string. The shape has to count
  // before the flags: no rows come in, the offset stays 0, and the stream is not taken as fully
  // loaded, so the second pull below sends a request from the start again.
  service_.onJson("/courseapi/msg-list", {{"result", 1}, {"data", "暂无"}, {"more", true}});
  auto stream = std::dynamic_pointer_cast<ChatCourseViewController>(ScreenMakers::make(
      ChatScreens::kCourseStream,
      Json{{"toolbarTitle", "课程动态"}, {"chatCourse", courseChatDescriptor("chat3101", "3101", "4101", "高等数学", false)}}));
  ASSERT_TRUE(stream);
  nav_->pushViewController(stream, false);
  ui_->advance(0.2);
  ASSERT_TRUE(waitFor([&] { return !stream->isRefreshing(); }));
  EXPECT_TRUE(stream->rows().empty());
  ASSERT_NE(stream->promptView(), nullptr);
  EXPECT_FALSE(stream->promptView()->isHidden());
  EXPECT_EQ(stream->offset(), 0u);
  stream->loadMoreMessages(true);
  // If the odd answer had left a load unfinished, isRefreshing would stay true and this wait would
  // run out.
  ASSERT_TRUE(waitFor([&] { return !stream->isRefreshing(); })) << "a second pull is taken, nothing hangs";
  EXPECT_EQ(service_.requestCount("/courseapi/msg-list"), 2u);
  nav_->popToRootViewControllerAnimated(false);

  service_.onJson("/visit/doarchive/student", {{"msg", "请稍后再试"}});
  CourseGroupChatDetailRequest request;
  request.chatter = "chat3101";
  request.chatCourse = courseChatDescriptor("chat3101", "3101", "4101", "高等数学", false);
  auto settings = std::dynamic_pointer_cast<CourseGroupChatDetailViewController>(ScreenMakers::make(request));
  ASSERT_TRUE(settings);
  nav_->pushViewController(settings, false);
  ui_->advance(0.3);
  bool exited = false;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      SubscriptionBroadcasts::kDidExitCourse, nullptr, [&exited](const NSNotification&) { exited = true; });
  settings->leaving().exitCourse();
  ui_->advance(0.3);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(waitFor([&] { return service_.requestCount("/visit/doarchive/student") == 1; }));
  // The count above says only that the request has arrived. The advance gives the answer time to
  // be acted on before the checks that nothing has changed.
  ui_->advance(0.5);
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_FALSE(exited) << "a reply without succ leaves nothing";
  EXPECT_EQ(nav_->topViewController(), settings.get()) << "the screen stays";
}

}  // namespace course_chat_test
