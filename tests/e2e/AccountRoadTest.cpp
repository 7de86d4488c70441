#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <future>

#include "app/account/data/AccountNotifications.h"
#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountStore.h"
#include "app/account/screens/AccountVerificationViewController.h"
#include "app/account/screens/InvitationCodeViewController.h"
#include "app/account/data/service/UserApi.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/account/screens/UserCompleteInforView.h"
#include "app/foundation/state/UserInfoParser.h"
#include "app/account/screens/UserPrivacyViewController.h"
#include "app/account/screens/UserPswdViewController.h"
#include "app/account/screens/loginInputView.h"
#include "app/foundation/state/AppState.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/AppDelegate.h"
#include "app/widgets/ScreenMakers.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The account road against the local service: the client's real start in a fresh
// home, a login of the sample newcomer, the invitation step of the root with the
// library's code, then the password and privacy screens as the me page opens them.
class AccountRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-account");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    changed_ = NSNotificationCenter::defaultCenter().addObserverForName(
        AccountNotifications::kUserDidChanged, nullptr, [this](const NSNotification&) { ++userChanges_; });
  }

  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(changed_);
    client_.quit();
    session_.reset();
  }

  // The client's start with the account screens and the home tab's screen registered,
  // as the program starts (alone, no road before has registered the home).
  void launch() {
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ASSERT_TRUE(client_.launch());
  }

  void logIn(const std::string& account, const std::string& password) {
    ASSERT_TRUE(InProcessClient::logIn(account, password));
  }

  RootTabbarViewController& root() { return client_.root(); }
  // The top screen of what the root presents, or of the selected tab's stack.
  UIViewController* topScreen() {
    UIViewController* top = root().selectedViewController();
    while (top && top->presentedViewController()) top = top->presentedViewController();
    auto* stack = dynamic_cast<UINavigationController*>(top);
    return stack && stack->topViewController() ? stack->topViewController() : top;
  }
  template <class Screen>
  Screen* awaitScreen(double seconds = 15) {
    RunLoop::main().runUntil([this] { return dynamic_cast<Screen*>(topScreen()) != nullptr; }, seconds);
    awaitStillScreens();
    return dynamic_cast<Screen*>(topScreen());
  }
  static void snapshot(const std::string& name) {
    EXPECT_TRUE(writeScreenPicture(screenshotPath(name, "qm-e2e"))) << name;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  NSNotificationCenter::ObserverToken changed_;
  int userChanges_ = 0;
};

TEST_F(AccountRoad, TheLibrarysCodeBindsACardThenThePasswordAndPrivacyChange) {
  launch();
  logIn("newcomer", "join2026");
  ASSERT_TRUE(AppState::shared().userInfor()->inviteCode.empty());

  // The invitation step of the root, with the code of the library that needs a card.
  AccountNotifications::post(AccountNotifications::kUserInviteCode, 1LL);
  auto* invitation = awaitScreen<InvitationCodeViewController>();
  ASSERT_NE(invitation, nullptr);
  invitation->codeField()->setText("QCLIB2026");
  invitation->triggerVerifyCodeEvent();
  auto* binding = awaitScreen<AccountVerificationViewController>();
  ASSERT_NE(binding, nullptr) << "the code needs a library card";
  EXPECT_EQ(binding->tipLabel()->text(), "第三步，请输入借阅证号");
  EXPECT_EQ(binding->unitLabel()->text(), "青川市图书馆");
  binding->accountField()->setText("L2026001");
  binding->passwordField()->setText("card2026");
  snapshot("account-binding.png");
  binding->triggerSubmitEvent();
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return userChanges_ > 0; }, 30));
  EXPECT_TRUE(awaitThenStill([] { return AppState::shared().userInfor()->inviteCode == "QCLIB2026"; }))
      << "the bound user's code";
  const auto user = AppState::shared().userInfor();
  EXPECT_EQ(user->inviteCode, "QCLIB2026");
  EXPECT_EQ(user->boundId, 1);
  EXPECT_EQ(AppState::shared().facilityInfor()->facilityName, "青川市图书馆");
  EXPECT_EQ(root().presentedViewController(), nullptr) << "the invitation flow is closed";

  // The password screen as the me page pushes it for an account that has a password.
  root().customPushStyleShowViewController(ScreenMakers::make(UserPswdRequest{static_cast<int32_t>(300)}), true);
  auto* password = awaitScreen<UserPswdViewController>();
  ASSERT_NE(password, nullptr);
  password->oldPasswordField()->setText("join2026");
  password->newPasswordField()->setText("next2026");
  password->confirmField()->setText("next2026");
  snapshot("account-password.png");
  password->triggerSubmitEvent();
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return dynamic_cast<UserPswdViewController*>(topScreen()) == nullptr; },
                                       30))
      << "the screen closes two seconds after the success";
  const loginResult again = std::async(std::launch::async, [] {
    return UserAuthorityActions().login("newcomer", "next2026");
  }).get();
  EXPECT_NE(again.htmlValue.value_or("").find("\"result\":1"), std::string::npos) << "the new password logs in";

  // The privacy list; the first item flips on the service.
  root().customPushStyleShowViewController(ScreenMakers::make(UserPrivacyRequest{}), true);
  auto* privacy = awaitScreen<UserPrivacyViewController>();
  ASSERT_NE(privacy, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([privacy] { return !privacy->items().empty(); }, 15));
  ASSERT_TRUE(awaitThenStill([privacy] { return privacy->items().size() == 5u; })) << privacy->items().size();
  EXPECT_EQ(privacy->items()[0].status, 2);
  snapshot("account-privacy.png");
  auto* cell = dynamic_cast<UserPrivacyTableCell*>(
      privacy->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(cell, nullptr);
  cell->statusSwitch()->setOn(false);
  cell->switchAction();
  ASSERT_TRUE(RunLoop::main().runUntil([privacy] { return privacy->items()[0].status == 0; }, 15));
  const std::string uid = AppState::shared().userInfor()->uuid;
  const auto stored = std::async(std::launch::async, [uid] { return UserApi::getPrivacyListInfoWithUId(uid); }).get();
  ASSERT_TRUE(stored);
  ASSERT_FALSE(stored->infoArray.empty());
  EXPECT_EQ(stored->infoArray[0].status, 0);
  EXPECT_EQ(UserApi::getSubscribeRightWithUId(uid), 0);
  const auto privacyView = std::static_pointer_cast<UIView>(privacy->view()->shared_from_this());
  privacy->triggerGoBack();
  ASSERT_TRUE(awaitThenStill([&] { return privacyView->window() == nullptr; })) << "the privacy list goes";

  // The profile dialog of the personal page, its SMS code counting down.
  UIWindow* window = UIApplication::sharedApplication().keyWindow();
  ASSERT_NE(window, nullptr);
  auto dialog = UserCompleteInforView::initWithFrame(window->bounds(), 1);
  dialog->setPhoneNumber(AppState::shared().userInfor()->phoneNumber);
  window->addSubview(dialog);
  dialog->smsButtonBePressed();
  EXPECT_TRUE(awaitThenStill([&] { return dialog->isCountingDown(); })) << "the code sent, the countdown runs";
  snapshot("account-profile-dialog.png");
  dialog->cancelButtonBePressed();
  dialog->removeFromSuperview();
}

}  // namespace
