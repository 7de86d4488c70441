/*
 * Walks one signed-in client through the older discussion screens and the notice composer, against
 * a service started for the test. Each step presses a button or calls a screen's method, then
 * turns the main run loop until the screen's counters or the navigation stack show the answer, and
 * only then checks values and takes a picture. The stages build on each other: the list opened
 * first stays on the stack under the later screens, and its expected size depends on what was
 * published before. Moving or dropping a stage therefore changes the numbers that follow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/account/screens/AccountScreens.h"
#include "app/course/screens/older/DiscussCell.h"
#include "app/course/screens/older/DiscussDetailCell.h"
#include "app/course/screens/older/DiscussDetailViewController.h"
#include "app/course/screens/older/DiscussNewViewController.h"
#include "app/course/screens/older/MyClassDiscussViewController.h"
#include "app/course/screens/older/OlderCourseScreens.h"
#include "app/course/screens/older/PublishNoticeViewController.h"
#include "app/course/data/records/Discuss.h"
#include "app/foundation/state/AppState.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/StartScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "platform/ui/ScreenSnapshot.h"

namespace {

// The class discussions as `--open-screen MyClassDiscussViewController` opens them
// after the demo login (the first class the demo student studies): best and all,
// a discussion replied to and praised, a new one published through a captcha
// demand; then the notice composer by name, whose notice the service refuses a
// student.
class ClassDiscussionRoad : public ::testing::Test {
 protected:
  // AppState and UIApplication are shared by the whole process, so what an earlier test left is
  // cleared before the screens are installed. The installs register the makers through which
  // StartScreen::open finds a screen by name.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-class-discussion");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    OlderCourseScreens::install();
  }
  // The client quits before the session is reset, so the service is still there while the client
  // shuts down.
  void TearDown() override {
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ScreenMakers::removeMaker(OlderCourseScreens::kClassDiscussions);
    ScreenMakers::removeMaker(OlderCourseScreens::kPublishNotice);
    client_.quit();
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Turning the run loop is what lets answers reach the screens; a plain sleep would block them.
  // False means the time ran out.
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // Speaks to the service directly, past the client's screens. The join means the request is over
  // when this returns. The response is dropped, so a failure shows only in the steps that rely on
  // it.
  static void serviceGet(const std::string& url) {
    std::thread([url] { HttpClient::shared().send(HttpRequest(url)); }).join();
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(ClassDiscussionRoad, ListBestDetailReplyPraiseAndAPublicationThroughACaptcha) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // The start view may or may not be up after the login; when it is, it has to be gone before a
  // screen is opened.
  if (client_.root().userStartView()) client_.root().triggerTryEventInStartView();
  ASSERT_TRUE(await([&] { return client_.root().userStartView() == nullptr; }));

  ASSERT_TRUE(StartScreen::open(*client_.delegate(), OlderCourseScreens::kClassDiscussions));
  auto* list = dynamic_cast<MyClassDiscussViewController*>(stack()->topViewController());
  ASSERT_NE(list, nullptr) << "the list by its name";
  // The argument picks the list: false for all discussions, true for the best ones. Opening the
  // screen loads both, so each counter stands at 1.
  ASSERT_TRUE(await([&] { return list->answersCame(false) == 1 && list->answersCame(true) == 1; }));
  ASSERT_NE(list->shownList(), nullptr);
  ASSERT_EQ(list->shownList()->size(), 2u);
  shot("class-discussion-road-all.png");

  list->essenceButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The best list was already answered once on opening, so the wait is for the second answer;
  // waiting for 1 would pass at once, before the tap had any effect.
  ASSERT_TRUE(await([&] { return list->answersCame(true) == 2; }));
  ASSERT_EQ(list->tableView().numberOfRowsInSection(0), 1);
  shot("class-discussion-road-best.png");

  list->didSelectRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(0, 0));
  auto* detail = dynamic_cast<DiscussDetailViewController*>(stack()->topViewController());
  ASSERT_NE(detail, nullptr);
  // Row 0 is the topic itself and the replies follow, so two rows mean one reply so far.
  ASSERT_TRUE(await([&] { return detail->loadsAnswered() == 1 && detail->tableView().numberOfRowsInSection(0) == 2; }));
  auto* topic = dynamic_cast<DiscussCell*>(detail->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(topic, nullptr);
  topic->praiseButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return detail->praisesAnswered() == 1; }));
  EXPECT_EQ(detail->lastToast(), "点赞成功");
  EXPECT_EQ(detail->discuss()->praiseCount, 1);
  topic->replyButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  detail->replyField().setText("面积带符号");
  detail->sendAction();
  ASSERT_TRUE(await([&] { return detail->repliesAnswered() == 1; }));
  EXPECT_EQ(detail->discuss()->replyCount, 2);
  // The reply's answer comes before the table has caught up, so the rows are waited for
  // separately: the topic and two replies make 3. Loading must be over too, or the picture could
  // catch it midway.
  ASSERT_TRUE(await([&] { return detail->tableView().numberOfRowsInSection(0) == 3 && !detail->isLoadingData(); }));
  shot("class-discussion-road-detail.png");
  // Takes the detail screen off the stack; `detail` and `topic` are not to be used from here on.
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), list));

  // A publication meets a captcha demand; solved, it goes through.
  serviceGet("http://mooc.client.test/verify/demand");
  list->newDiscussButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return dynamic_cast<DiscussNewViewController*>(stack()->topViewController()); }));
  // A shared pointer, because publishing takes the composer off the stack while the test is still
  // using it. The static cast is sound since the wait above has just checked the type.
  auto held = std::static_pointer_cast<DiscussNewViewController>(stack()->topViewController()->sharedController());
  held->titleField().setText("二阶行列式的记法");
  held->contentView().becomeFirstResponder();
  held->contentView().setText("为什么用竖线？");
  held->hideKeyboard();
  shot("class-discussion-road-composer.png");
  held->publishAction();
  // The first attempt has ended when the progress view is gone and a screen is presented over the
  // composer. The checks below make sure that it is the code screen and that no alert came
  // instead.
  ASSERT_TRUE(await([&] { return !held->hud() && held->presentedViewController(); }));
  EXPECT_EQ(ScreenMakers::nameOf(*held->presentedViewController()), "VerificationCodeViewController");
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  serviceGet("http://mooc.client.test/verify/unlock?ucode=k7p2");
  held->dismissViewControllerAnimated(false);
  // The demand was lifted at the service and not by typing into the code screen, so the test
  // closes that screen itself and waits until it has gone before publishing again.
  ASSERT_TRUE(awaitThenStill([&] { return held->presentedViewController() == nullptr; })) << "the code screen goes";
  // The title and text are still in the composer from the first attempt, so nothing is entered
  // again.
  held->publishAction();
  ASSERT_TRUE(await([&] { return stack()->topViewController() == list; })) << "back on the list after publishing";
  // The new row tells its age against the clock: "刚刚" from a second on, "未知"
  // before. The list is shown again a few seconds on from the publication, on every
  // run alike, however soon its answer comes.
  Clock::useRealFrom(Clock::nowSeconds() + 5);
  // The same button switches back: the first tap showed the best list, this one shows all, which
  // is why the wait below looks at the list for false.
  list->essenceButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The two discussions from the start and the one just published make 3; the new one is expected
  // in front.
  ASSERT_TRUE(await([&] { return !list->isLoading(false) && list->shownList() && list->shownList()->size() == 3; }));
  EXPECT_EQ(list->shownList()->front()->title, "二阶行列式的记法");
  shot("class-discussion-road-published.png");

  // The notice composer by name: the demo user teaches a class of the samples, so
  // the notice goes to it and the composer closes.
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), OlderCourseScreens::kPublishNotice));
  auto* notice = dynamic_cast<PublishNoticeViewController*>(stack()->topViewController());
  ASSERT_NE(notice, nullptr);
  // The class is not there as soon as the composer opens, and the notice needs one to go to, so
  // nothing is filled in before it has come.
  ASSERT_TRUE(await([&] { return notice->course() != nullptr; }));
  notice->titleField().setText("调课");
  notice->contentView().becomeFirstResponder();
  notice->contentView().setText("周三的课改到周四");
  notice->hideKeyboard();
  shot("class-discussion-road-notice.png");
  notice->publishButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The composer was opened on top of the discussion list, so the list showing again is the sign
  // that the notice was accepted.
  ASSERT_TRUE(await([&] { return stack()->topViewController() == list; })) << "the accepted notice closes the composer";
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
}
