/*
 * Takes the demo user through a studied and a taught course chat, with a chat server, a service
 * session and an in-process client running together. A second chat login plays a student of the
 * taught class and records the commands that reach it. The test finds each screen on top of the
 * home tab's stack and waits on the main run loop for its state, popping back to the root between
 * its parts. The order matters: the kit must be logged in before a chat opens, the student before
 * the class is muted, and leaving the course comes last.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/messages/screens/members/ChatDetailCell.h"
#include "app/chat/screens/ChatCourseSheet.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/chat/data/MessageModel.h"
#include "app/chat/screens/SimpleChatViewController.h"
#include "app/foundation/state/AppState.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/messages/screens/settings/CourseGroupChatDetailViewController.h"
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/ButtonPanelView.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "tests/e2e/ChatRoadServer.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

constexpr long kCourseRoadMessagesTab = 2;
constexpr const char* kCourseRoadStudent = "810001";  // a student of the demo user's 阅读写作六班

// The course chats' road from the real start-up: the demo user's home page item of
// 高等数学 opens the class chat (its greetings once), the class the demo user
// teaches is muted from its settings (a student's kit hears the command), and the
// studied course is left from its course information.
class CourseChatRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The chat server is a member and so already constructed when SetUp begins. It is checked
    // before anything else is started, with the end of its log as the failure text.
    ASSERT_TRUE(chat_.ok()) << chat_.server().logTail();
    session_ = std::make_unique<ServiceSession>("qm-e2e-course-chat");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ChatScreens::install();
    MessageCentreScreens::install();
  }
  void TearDown() override {
    // Bounded to three rounds, so an alert that stays visible after its dismissal cannot hang the
    // teardown.
    for (int i = 0; i < 3; ++i)
      if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // The kit logs off while the client and the chat server are both still there; the server
    // itself goes with the fixture, after TearDown.
    ChatRoadServer::logOffClientKit();
    client_.quit();
    ScreenMakers::removeMaker(ChatScreens::kSimpleChat);
    ScreenMakers::removeMaker(ScreenMakers::kSimpleSession);
    session_.reset();
  }

  UINavigationController& homeStack() {
    // Tab 0 is the home tab, whichever tab is selected. The cast is to a reference, so a
    // controller of another type throws std::bad_cast and does not give null.
    return dynamic_cast<UINavigationController&>(*client_.root().viewControllers()[0]);
  }
  // Gives null while another kind of screen is on top, which the waits below read as "not there
  // yet".
  template <class T>
  T* top() {
    return dynamic_cast<T*>(homeStack().topViewController());
  }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  static size_t messageRows(const SimpleChatViewController& screen) {
    // Rows without a message model are left out: three rows of which two carry a model give 2.
    size_t n = 0;
    for (const auto& row : screen.session().rows()) n += ChatRowList::model(row) ? 1 : 0;
    return n;
  }
  // The home page's course item, handed to the home tab as the page's bridge hands it.
  bool openHomeCourseItem() {
    // The home page is taken from the bottom of the stack, not the top, so it is found even with
    // other screens above it.
    auto* home = dynamic_cast<MyHomepageViewController*>(homeStack().viewControllers().front().get());
    if (!home) return false;
    if (!openHomePageItem(*home, "home-course-math")) return false;
    return true;
  }

  // Destroyed in reverse order: the client first, then the session, the chat server last.
  ChatRoadServer chat_;
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(CourseChatRoad, TheHomeItemOpensTheClassChatTheTeacherMutesAndTheStudentLeaves) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  // The messages tab logs the kit in, as at every start.
  EMChatManager& mine = EaseMob::sharedInstance().chatManager();
  client_.root().setSelectedIndex(kCourseRoadMessagesTab);
  // Being logged in and being connected are separate states of the kit, and both are needed before
  // chats are opened.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mine.isLoggedIn() && mine.isConnected(); }, 30))
      << chat_.server().logTail();
  client_.root().setSelectedIndex(0);
  std::string why;
  // The student joins before the teacher mutes the class, so as to be online when the command is
  // sent. A folder of its own keeps its data apart from the client's, and the reason for a failed
  // login comes back in why.
  const auto student =
      chat_.logInPeer(kCourseRoadStudent, "student-chat-2026", session_->scratchFolder() / "student", "g-306", why);
  ASSERT_TRUE(student) << why;

  // 高等数学 on the home page: its class chat with the course's greetings.
  ASSERT_TRUE(openHomeCourseItem());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<SimpleChatViewController>() != nullptr; }, 30))
      << ScreenMakers::nameOf(*homeStack().topViewController()) << " " << homeStack().viewControllers().size();
  auto* studied = top<SimpleChatViewController>();
  EXPECT_EQ(studied->chatter(), "chat3101");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return messageRows(*studied) == 2; }, 30));
  // The group and its owner are waited for apart from the message rows, as having the rows does
  // not show that the group's details have come.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return studied->chatGroup() && !studied->chatGroup()->owner().empty(); }, 30));
  shot("course-chat-hellos.png");
  studied->settingsButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(studied->courseMenu().sheetBackView(), nullptr);
  EXPECT_TRUE(studied->courseMenu().sheetBackView()->isShown());
  shot("course-chat-sheet.png");
  studied->courseMenu().hideSheetView();
  homeStack().popToRootViewControllerAnimated(false);
  // Opened again: the greetings are there, not asked for twice.
  ASSERT_TRUE(openHomeCourseItem());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<SimpleChatViewController>() != nullptr; }, 30));
  auto* again = top<SimpleChatViewController>();
  // The wait asks for any message once loading is over, and the exact count is checked after it.
  // Greetings sent a second time would thus show as a wrong number, not as a timeout.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !again->session().loading() && messageRows(*again) > 0; }, 30));
  EXPECT_EQ(messageRows(*again), 2u);
  homeStack().popToRootViewControllerAnimated(false);

  // The class the demo user teaches, as its class row opens it: "管理", then 全员禁言.
  auto taught = ScreenMakers::make(
      ChatScreens::kSimpleChat,
      Json{{"chatter", "g-306"},
           {"conversationType", 1},
           {"chatCourse", {{"chatid", "g-306"}, {"classid", "k-306"}, {"courseid", "c-903"}, {"coursename", "阅读与写作"},
                           {"bbsid", "b-306"}, {"teacherfactor", "林晓"}, {"isTeacher", true}}}});
  // The group id is given twice, as chatter and as chatid in chatCourse; both name g-306, the
  // group the student was logged in with.
  ASSERT_TRUE(taught);
  homeStack().pushViewController(taught, false);
  auto* teacherChat = top<SimpleChatViewController>();
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return teacherChat->chatGroup() && teacherChat->chatGroup()->owner() == "80001"; }, 30));
  // In the studied course this button opened the sheet. Here, in a chat made with isTeacher true
  // and a group owned by 80001, it leads straight to the settings screen.
  teacherChat->settingsButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<CourseGroupChatDetailViewController>() != nullptr; }, 30));
  auto* settings = top<CourseGroupChatDetailViewController>();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !settings->isFetching() && settings->members().size() == 45; }, 30));
  UITableView& table = settings->tableView();
  // A table view gives cells only for rows it has laid out, so the layout is forced before the
  // cell is asked for.
  table.layoutIfNeeded();
  auto* mute = dynamic_cast<ChatDetailCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(mute, nullptr);
  mute->switchControl().setOn(true);
  // Setting a switch from code does not send its change event, so the event is sent by hand;
  // without it the mute would not be requested.
  mute->switchControl().sendActionsForControlEvents(UIControlEventValueChanged);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !student->commands.empty(); }, 30)) << "the student hears silentTalk";
  // The default of -1 keeps a command without the silent field apart from one that carries 0.
  EXPECT_EQ(student->commands.back()->ext().value("silent", -1), 1);
  EMErrorPtr error;
  // Asked through the student's own kit, so it shows that the mute is also stored in the group's
  // description and not only sent as a command.
  const auto muted = student->kit().chatManager().fetchGroupInfo("g-306", &error);
  ASSERT_TRUE(muted);
  EXPECT_NE(muted->groupDescription().find("\"silent\":1"), std::string::npos) << "the student's bar goes under the banner";
  shot("course-chat-settings-teacher.png");
  homeStack().popToRootViewControllerAnimated(false);

  // Back in 高等数学 as a student: "课程信息", "退课".
  ASSERT_TRUE(openHomeCourseItem());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<SimpleChatViewController>() != nullptr; }, 30));
  auto* leaving = top<SimpleChatViewController>();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return leaving->chatGroup() && !leaving->chatGroup()->owner().empty(); }, 30));
  // The sheet's action is called with the tag of the course settings, so the sheet need not be
  // shown first.
  leaving->courseMenu().sheetBtnAction(ChatCourseMenu::kCourseSettingsTag);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<CourseGroupChatDetailViewController>() != nullptr; }, 30));
  auto* info = top<CourseGroupChatDetailViewController>();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !info->isFetching(); }, 30));
  shot("course-chat-settings-student.png");
  std::vector<std::string> exited;
  // The observer is in place before the exit button is pressed, so the notification cannot slip
  // past. Its handler writes into the local vector by reference and is removed once the wait has
  // seen an entry.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      SubscriptionBroadcasts::kDidExitCourse, nullptr,
      [&exited](const NSNotification& note) { exited.push_back(note.userInfo.get<std::string>()); });
  info->exitButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([] { return UIAlertView::visibleAlert() != nullptr; }, 10));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "你确定要退课");
  shot("course-chat-leave.png");
  // Button 1 confirms leaving the course.
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !exited.empty(); }, 30));
  NSNotificationCenter::defaultCenter().removeObserver(token);
  // Comparing the whole vector also catches a notification posted twice by this point. The value
  // is the course id 3101, not the chat id chat3101.
  EXPECT_EQ(exited, (std::vector<std::string>{"3101"}));
  // The stack held the home page, the chat and the settings; leaving must take away both upper
  // screens, not just the settings.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return homeStack().viewControllers().size() == 1; }, 30))
      << "back below the chat";
  ASSERT_TRUE(RunLoop::main().runUntil([] { return ButtonPanelView::topmostPanel() == nullptr; }, 10))
      << "the question has faded out";
}
