#include <gtest/gtest.h>

#include <algorithm>

#include "app/account/AccountScreens.h"
#include "app/foundation/AppState.h"
#include "app/foundation/rssSqlite.h"
#include "app/resource/ResSync.h"
#include "app/resource/records/QMResInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/subscriptions/InviteCodeHistoryView.h"
#include "app/subscriptions/mine/MySubscribedResViewController.h"
#include "app/subscriptions/mine/MySubscriptionSync.h"
#include "app/subscriptions/mine/SubscriptionScreens.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The my-subscriptions road against the local service: the demo user's "我的" tab
// with its folders, a row moved into a folder and a row cancelled, a row the
// service refuses to cancel coming back, then the unit switched from the home
// title's code panel.
class SubscriptionsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-subscriptions");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    SubscriptionScreens::install();
    MySubscriptionSync::shared()->resetFirstAppearance();
  }
  void TearDown() override {
    client_.quit();
    session_.reset();
  }

  // Selects the tab whose stack starts with a `Screen` and answers that screen.
  template <class Screen>
  Screen* selectTab() {
    const auto& tabs = client_.root().viewControllers();
    for (size_t i = 0; i < tabs.size(); ++i) {
      auto* tab = dynamic_cast<UINavigationController*>(tabs[i].get());
      if (!tab || tab->viewControllers().empty()) continue;
      if (auto* screen = dynamic_cast<Screen*>(tab->viewControllers().front().get())) {
        client_.root().setSelectedIndex(static_cast<long>(i));
        RunLoop::main().runFor(0.3);
        return screen;
      }
    }
    return nullptr;
  }
  UINavigationController* stack() {
    return dynamic_cast<UINavigationController*>(client_.root().selectedViewController());
  }
  static std::shared_ptr<QMResInfo> row(const std::string& key) {
    for (const auto& res : rssSqlite().allResInforForCurrentUser())
      if (res->resUID == key) return res;
    return nullptr;
  }
  // Waits until the owner has handled `count` more answers of the service.
  bool awaitAnswers(size_t before, size_t count = 1) {
    return RunLoop::main().runUntil([&] { return MySubscriptionSync::shared()->answersHandled() >= before + count; }, 20);
  }
  void shot(const std::string& name) {
    RunLoop::main().runFor(0.6);
    EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath(name, "subscriptions-road")));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

TEST_F(SubscriptionsRoad, TheDemoUsersRowsChangeOnTheServiceAndTheUnitSwitches) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // Logged in behind the first start's view, which then goes.
  if (client_.root().userStartView()) client_.root().dismissUserStartView();
  RunLoop::main().runUntil([this] { return client_.root().userStartView() == nullptr; }, 10);

  // "我的": the first appearance fetches the list with its folders.
  size_t answers = MySubscriptionSync::shared()->answersHandled();
  auto* mine = selectTab<MySubscribedResViewController>();
  ASSERT_NE(mine, nullptr);
  ASSERT_TRUE(awaitAnswers(answers));
  const auto& rows = mine->lists().arrCurResList();
  const auto has = [&](const std::string& key) {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& res) { return res->resUID == key; });
  };
  EXPECT_TRUE(has("501") && has("503")) << "the root folders";
  EXPECT_TRUE(has("sub-daily"));
  EXPECT_FALSE(has("502")) << "a subfolder stands in its folder";
  shot("subscriptions-road-list.png");

  // Into "常用工具" (503), and a course cancelled; the service keeps both.
  mine->moveResourceToFolder(row("sub-daily"), 503);
  ASSERT_TRUE(mine->didTriggerDeleteEventInCellWithInfo(row("stu3102")));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !mine->hasPendingChanges(); }, 20));
  answers = MySubscriptionSync::shared()->answersHandled();
  mine->sync();
  ASSERT_TRUE(awaitAnswers(answers));
  ASSERT_NE(row("sub-daily"), nullptr);
  EXPECT_EQ(row("sub-daily")->parentFid, 503) << "as the service now has it";
  EXPECT_EQ(row("stu3102"), nullptr);

  // A row the service does not know for this user comes back with its text.
  auto foreign = std::make_shared<QMResInfo>();
  foreign->resUID = "sub-of-80002";
  foreign->cateIdStr = QMResInfo::kCateNewspaper;
  foreign->resJsonContent = R"({"rzid":"7199","npName":"他人的报纸"})";
  rssSqlite().addToResSubscription(*foreign);
  mine->reLoadListTableView();
  ASSERT_TRUE(mine->didTriggerDeleteEventInCellWithInfo(row("sub-of-80002")));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mine->lastMessage() == "不能取消不属于您的订阅"; }, 20));
  EXPECT_NE(row("sub-of-80002"), nullptr);
  shot("subscriptions-road-refused.png");

  // The home title's code panel: the other unit's row switches to it.
  auto* home = selectTab<MyHomepageViewController>();
  ASSERT_NE(home, nullptr);
  home->showAndDissmissCodeHistory();
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return home->codeHistoryView() && home->codeHistoryView()->arrListdata().size() == 2; }, 20));
  InviteCodeHistoryView* panel = home->codeHistoryView();
  ASSERT_EQ(panel->arrListdata()[1].dwcode, "QCLIB");
  shot("subscriptions-road-codes.png");
  panel->didSelectRowAtIndexPath(panel->listTableView(), NSIndexPath::indexPathForRow(1, 0));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return home->codeHistoryView() == nullptr; }, 20)) << "closed on success";
  EXPECT_EQ(AppState::shared().userInfor()->inviteCode, "QCLIB");
}

}  // namespace
