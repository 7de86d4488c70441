#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "app/account/data/AccountChatLogin.h"
#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/chat/data/ChatTool.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/chat/screens/SimpleChatViewController.h"
#include "app/course/screens/homes/JobFinishedViewController.h"
#include "app/course/screens/homes/NewTeacherCourseDetailViewController.h"
#include "app/course/screens/homes/TeacherGroupChatListViewController.h"
#include "app/course/screens/homes/TeacherHomeScreens.h"
#include "app/course/screens/homes/classInfoTableViewCell.h"
#include "app/course/screens/homes/teacherFuncBtnView.h"
#include "app/course/screens/homes/teacherWebViewController.h"
#include "app/course/data/records/Clazz.h"
#include "app/foundation/state/AppState.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/messages/screens/SessionCell.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/ChatRoadServer.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

constexpr const char* kTeacherRoadPeer = "80002";  // 韦佳丽, in both chats of the reading course
constexpr const char* kTeacherRoadPeerPassword = "peer-chat-2026";

// The teacher course home from the real start-up: the demo account logs in (its
// chat account on a loopback Prosody beside the local service, where the login made
// the rooms of its classes), the home page's taught course opens the home; the class
// chats with a student's new messages, a chat opened and left; the exam page with
// its classes switched and a task point's completion lists.
class TeacherHomeRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(chat_.ok()) << chat_.server().logTail();
    session_ = std::make_unique<ServiceSession>("qm-e2e-teacher-home");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ChatScreens::install();
    MessageCentreScreens::install();
    TeacherHomeScreens::install();
  }
  void TearDown() override {
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ChatRoadServer::logOffClientKit();
    client_.quit();
    ScreenMakers::removeMaker(NewTeacherCourseDetailViewController::kScreen);
    ScreenMakers::removeMaker(ChatScreens::kSimpleChat);
    ScreenMakers::removeMaker(ScreenMakers::kSimpleSession);
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  template <typename Screen>
  Screen* top() {
    return dynamic_cast<Screen*>(stack()->topViewController());
  }
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }

  ChatRoadServer chat_;
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(TeacherHomeRoad, TheTaughtCourseItsClassChatsAWorkPageAndAJobsLists) {
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  struct TeacherRoadEngineBack {
    ~TeacherRoadEngineBack() { UIWebView::setPageHostFactory({}); }
  } engineBack;
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  AccountChatLogin::start();
  EMChatManager& mine = EaseMob::sharedInstance().chatManager();
  ASSERT_TRUE(await([&] { return mine.isLoggedIn() && mine.isConnected(); })) << chat_.server().logTail();
  client_.root().dismissUserStartView();
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  auto* homeTab = top<MyHomepageViewController>();
  ASSERT_NE(homeTab, nullptr);

  // The kit enters a class's room as it takes in the class's record; a message written
  // before it is in comes from the room's archive, stamped by the server's clock, which
  // the road's clock does not follow, and would sort the chats by another time.
  for (const char* room : {"cc302", "cc303"}) {
    bool entering = false;
    mine.asyncFetchGroupInfo(room, [&](const std::shared_ptr<EMGroup>&, const EMErrorPtr&) { entering = true; });
    ASSERT_TRUE(await([&] { return entering; })) << room;
  }

  // A student writes in the second class's chat before the teacher looks.
  std::string why;
  const auto peer = chat_.logInPeer(kTeacherRoadPeer, kTeacherRoadPeerPassword, session_->scratchFolder() / "peer",
                                    "cc302", why);
  ASSERT_TRUE(peer) << why;
  ChatRoadServer::peerSends(*peer, "cc302", "老师，第一单元的作文什么时候交？", true);
  ASSERT_TRUE(await([&] { return mine.conversationForChatter("cc302", 1)->unreadMessagesCount() == 1; }));

  // The home page's taught course, as its item posts it.
  ASSERT_TRUE(openHomePageItem(*homeTab, "tea-c903"));
  ASSERT_TRUE(await([&] {
    auto* home = top<NewTeacherCourseDetailViewController>();
    return home && home->lessonPlans().answers() >= 1 && !home->tableView().isHidden();
  })) << ScreenMakers::nameOf(*stack()->topViewController()) << " alert: "
         << (UIAlertView::visibleAlert() ? UIAlertView::visibleAlert()->message() : "none") << " answers: "
         << (top<NewTeacherCourseDetailViewController>() ? top<NewTeacherCourseDetailViewController>()->lessonPlans().answers() : -1)
         << " classes: " << (top<NewTeacherCourseDetailViewController>() ? top<NewTeacherCourseDetailViewController>()->classAnswers() : -1);
  auto* home = top<NewTeacherCourseDetailViewController>();
  EXPECT_EQ(home->course()->ID, "c-903");
  ASSERT_EQ(home->classList().size(), 5u);
  EXPECT_EQ(home->classList().front()->ID, "k-302") << "the class with the newest message first";
  EXPECT_EQ(home->classList().front()->unReadMsgCount, 1);
  EXPECT_EQ(home->totalUnread(), 1);
  shot("teacher-home-home.png");

  // All classes: the class chats, those without messages last.
  auto* all = dynamic_cast<classInfoTableViewCell*>(home->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
  ASSERT_NE(all, nullptr);
  all->rightButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return top<TeacherGroupChatListViewController>() != nullptr; }));
  auto* chats = top<TeacherGroupChatListViewController>();
  ASSERT_TRUE(await([&] { return chats->rows().size() == 3; }));
  EXPECT_EQ(chats->rows()[0].first->ID, "k-302");
  EXPECT_EQ(chats->rows()[1].first->ID, "k-303");
  EXPECT_EQ(chats->rows()[2].first->ID, "k-306");
  ASSERT_TRUE(awaitThenStill([&] { return chats->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)); }))
      << "the rows laid out";
  auto* quiet = dynamic_cast<SessionCell*>(chats->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(quiet->summaryLabel().text(), SessionCell::kNoMessageText);
  EXPECT_EQ(quiet->titleLabel().text(), "阅读写作三班");
  shot("teacher-home-chats.png");

  // Two messages in the third class: it moves to the top with its badge.
  ChatRoadServer::peerSends(*peer, "cc303", "我已经读完了《背影》", true);
  ChatRoadServer::peerSends(*peer, "cc303", "读后感写多少字？", true);
  ASSERT_TRUE(await([&] {
    return chats->rows().size() == 3 && chats->rows()[0].first->ID == "k-303" &&
           chats->rows()[0].second->unreadMessagesCount() == 2;
  })) << "the unread broadcast rebuilds the list";
  EXPECT_TRUE(awaitThenStill([&] {
    auto* cell = dynamic_cast<SessionCell*>(chats->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    return cell && cell->unreadCount() == 2;
  })) << "the newest row shows its two unread";
  auto* newest = dynamic_cast<SessionCell*>(chats->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->unreadCount(), 2);
  shot("teacher-home-chats-new.png");

  // The chat opens on the class's course chat; back from it, no badge.
  chats->didSelectRowAtIndexPath(chats->tableView(), NSIndexPath::indexPathForRow(0, 0));
  ASSERT_TRUE(await([&] { return top<SimpleChatViewController>() != nullptr; }));
  EXPECT_EQ(top<SimpleChatViewController>()->chatter(), "cc303");
  // The class travels with the chat: its chat id, and its name as the conversation's subtitle.
  const auto& chatCourse = top<SimpleChatViewController>()->chatCourse();
  ASSERT_TRUE(chatCourse);
  EXPECT_EQ(chatCourse->chatId, "cc303");
  EXPECT_EQ(chatCourse->classname, "阅读写作三班");
  EXPECT_EQ(ChatTool::getSubTitle(*mine.conversationForChatter("cc303", 1)).value_or(""), "阅读写作三班");
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(await([&] { return top<TeacherGroupChatListViewController>() == chats; }));
  ASSERT_TRUE(awaitThenStill([&] { return chats->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)); }))
      << "the list laid out again";
  ASSERT_EQ(chats->rows()[0].first->ID, "k-303");
  auto* read = dynamic_cast<SessionCell*>(chats->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->unreadCount(), 0);
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(await([&] { return top<NewTeacherCourseDetailViewController>() == home; }));

  // The exam page: the page sends the classes, the bar switches to another one.
  home->functionButtons()[2]->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] {
    auto* page = top<teacherWebViewController>();
    return page && page->webView() && !page->webView()->isLoading() &&
           page->webView()->document().body.find("班级列表") != std::string::npos;
  }));
  ASSERT_TRUE(await([&] {
    auto* page = top<teacherWebViewController>();
    return page && page->clazzNameBtn() && !page->clazzNameBtn()->isHidden() && page->webView() &&
           !page->webView()->isLoading();
  })) << "the exam page's classes";
  auto* exam = top<teacherWebViewController>();
  ASSERT_EQ(exam->moreArray().size(), 5u);
  EXPECT_EQ(exam->curSelectedClazzID(), "k-302") << "the page's own class first";
  shot("teacher-home-exam.png");
  exam->clazzNameBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return exam->moreTable()->frame().size.height == 220; }));
  shot("teacher-home-exam-classes.png");
  exam->didSelectRowAtIndexPath(*exam->moreTable(), NSIndexPath::indexPathForRow(1, 0));
  // The first class's own page, in the engine and its bridge ready (every class's page
  // names them all in its class list): a tap on the page before the engine has
  // replaced the one before would be lost with it.
  ASSERT_TRUE(await([&] {
    return exam->curWebLink().find("classId=k-301") != std::string::npos && !exam->webView()->isLoading() &&
           exam->webView()->document().body.find("阅读写作一班 · 已发放的考试") != std::string::npos &&
           exam->webView()->stringByEvaluatingJavaScriptFromString(
               "document.querySelector('h1').textContent + '|' + (window.jsBridge ? jsBridge.device : '')") ==
               "阅读写作一班 · 已发放的考试|ios";
  }));
  EXPECT_EQ(exam->moreTable()->frame().size.height, 0);

  // The page's task-point button: the job's lists of the class shown.
  exam->webView()->stringByEvaluatingJavaScriptFromString(
      "document.querySelector('[data-bridge-name=\"CLIENT_TEACHER_OPEN_COMPLETE_PROCESS\"]').click()");
  ASSERT_TRUE(await([&] {
    auto* lists = top<JobFinishedViewController>();
    return lists && lists->answers() >= 1;
  })) << "the completion lists";
  auto* lists = top<JobFinishedViewController>();
  EXPECT_EQ(lists->courseDic()["clazzid"], "k-301");
  EXPECT_EQ(lists->memData().size(), 20u) << "the first page";
  EXPECT_EQ(lists->leftButton().titleForState(UIControlStateNormal).value_or(""), "已做(26)");
  EXPECT_EQ(lists->rightButton().titleForState(UIControlStateNormal).value_or(""), "未做(14)");
  shot("teacher-home-jobs.png");
  lists->rightButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return lists->answers() >= 2; }));
  ASSERT_EQ(lists->memData().size(), 14u);
  shot("teacher-home-jobs-not-done.png");
}
