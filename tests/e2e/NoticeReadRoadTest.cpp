/*
 * Checks that opening a notice in the older screen marks it read on the service while the client's
 * own copy stays unread. The service is asked for the notice before and after the screen is
 * opened, and the difference between the two answers is the proof. The screen is opened by name,
 * after the login and after the start view has gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "app/account/AccountScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/notices/screens/NoticeScreens.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/screens/read/NoticeReadViewController.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/StartScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"

namespace {

// The older notice screen as `--open-screen NoticeReadViewController` opens it
// (by name, with the sample notice's id), after the demo login: the notice the
// demo account received shows, and the service has it read.
class NoticeReadRoad : public ::testing::Test {
 protected:
  // Session first, then the reset of shared state, then the screens, whose makers the opening by
  // name depends on.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-notices");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    NoticeScreens::install();
  }
  // The maker is removed by the name the request type defines, which is the same one the test
  // opens.
  void TearDown() override {
    client_.quit();
    ScreenMakers::removeMaker(NoticeReadRequest::kScreen);
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Fetches a fresh copy for user 80001, apart from what the screen holds. The request runs on its
  // own thread and join blocks until it is done, so the captured references stay valid and the
  // result is set before it is returned; the calling thread's run loop doesn't turn meanwhile.
  static std::shared_ptr<NoticeInfo> serviceNotice(const std::string& id) {
    std::shared_ptr<NoticeInfo> notice;
    std::thread([&] { notice = NotificationAPI::getNoticeInfo(id, "80001", 0); }).join();
    return notice;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(NoticeReadRoad, TheOlderScreenOpensByNameAndTheServiceHasTheNoticeRead) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // The start view may or may not be showing after the login. When it is, its try action is
  // triggered, and the next wait covers the time it takes to leave.
  if (client_.root().userStartView()) client_.root().triggerTryEventInStartView();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return client_.root().userStartView() == nullptr; }, 60));
  const auto before = serviceNotice("70001");
  ASSERT_TRUE(before);
  // The baseline: if the notice were already read, the final check would prove nothing.
  ASSERT_EQ(before->isRead, 0);

  ASSERT_TRUE(StartScreen::open(*client_.delegate(), NoticeReadRequest::kScreen, Json{{"noticeId", "70001"}}));
  auto* screen = dynamic_cast<NoticeReadViewController*>(stack()->topViewController());
  ASSERT_NE(screen, nullptr) << "the screen by its name";
  // The cell shows that the notice has loaded, and readAnswered that the service has replied to
  // the read report. Without the second, the later query could overtake the report.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->noticeCell() != nullptr && screen->readAnswered(); }, 60));
  EXPECT_EQ(screen->noticeInfo()->title, "周五读书会改到图书馆三楼");
  EXPECT_EQ(screen->noticeInfo()->isRead, 0) << "nothing changes on the client";
  // Asked anew, because the screen's own notice still says unread.
  const auto after = serviceNotice("70001");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->isRead, 1);
}
