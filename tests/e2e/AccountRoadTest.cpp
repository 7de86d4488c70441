#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <future>

#include "app/account/AccountNotifications.h"
#include "app/account/AccountScreens.h"
#include "app/account/AccountStore.h"
#include "app/account/AccountVerificationViewController.h"
#include "app/account/InvitationCodeViewController.h"
#include "app/account/UserApi.h"
#include "app/account/UserAuthorityActions.h"
#include "app/account/UserCompleteInforView.h"
#include "app/account/UserInfoParser.h"
#include "app/account/UserPrivacyViewController.h"
#include "app/account/UserPswdViewController.h"
#include "app/account/loginInputView.h"
#include "app/foundation/AppState.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ScreenMakers.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/Reachability.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UIWindow.h"
#include "service/LocalService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"

namespace {

namespace fs = std::filesystem;

std::string accountRoadEnvironment(const char* name, const std::string& fallback = "") {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

// The account road against the local service: the client's real start in a fresh
// home, a login of the sample newcomer, the invitation step of the root with the
// library's code, then the password and privacy screens as the me page opens them.
class AccountRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("qm-e2e-account-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    LocalService::Options options;
    options.dataFolder = accountRoadEnvironment("QM_SOURCE_DIR", ".") + "/service/data";
    options.stateFolder = (root_ / "service").string();
    options.booksFolder = accountRoadEnvironment("QM_SERVICE_BOOKS");
    options.log = [](const std::string& line) { std::fprintf(stderr, "local-service: %s\n", line.c_str()); };
    std::string error;
    service_ = LocalService::start(options, error);
    ASSERT_TRUE(service_) << error;
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service_->port())));
    home_ = std::make_unique<ScratchAppHome>("qm-e2e-account-home");
    ASSERT_TRUE(home_->ok());
    NSBundle::setMainBundlePath(accountRoadEnvironment("QM_RESOURCES"));
    NSFileManager::defaultManager().createDirectoryAtPath(AppHome::libraryPath() + "/Cookies", true);
    HttpCookieStorage::sharedHTTPCookieStorage().setStorePath(AppHome::libraryPath() + "/Cookies/Cookies.json");
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    Reachability::shared().setSource([] { return Reachability::ReachableViaWiFi; });
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    changed_ = NSNotificationCenter::defaultCenter().addObserverForName(
        AccountNotifications::kUserDidChanged, nullptr, [this](const NSNotification&) { ++userChanges_; });
  }

  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(changed_);
    if (delegate_) {
      delegate_->removetimerForuserData();
      RunLoop::main().runUntil([] { return !AppDelegate::hasPendingBackgroundWork(); }, 20);
    }
    UIApplication::sharedApplication().reset();
    delegate_.reset();
    AppState::shared().resetState();
    Reachability::shared().setSource(nullptr);
    HttpClient::closeIdleConnections();
    HttpCookieStorage::sharedHTTPCookieStorage().setStorePath("");
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    HttpConnectTo::setEveryHost("");
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    home_.reset();
    service_.reset();
    fs::remove_all(root_);
  }

  // The client's start with the account screens registered, as the program starts.
  void launch() {
    AccountScreens::install();
    AppDelegate::initialize();
    delegate_ = AppDelegate::create();
    UIApplication::sharedApplication().setDelegate(delegate_);
    UIApplication::sharedApplication().finishLaunching(Json::object());
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !delegate_->isAutoLoginRunning(); }, 30));
    ASSERT_TRUE(RunLoop::main().runUntil([] { return !AppDelegate::hasPendingBackgroundWork(); }, 30));
    RunLoop::main().runFor(0.5);
  }

  // A password login as the login screen makes it, published and stored.
  void logIn(const std::string& account, const std::string& password) {
    const loginResult login = std::async(std::launch::async, [&] {
      return UserAuthorityActions().login(account, password);
    }).get();
    ASSERT_TRUE(login.status) << login.statusCode;
    auto user = AccountStore::copyOfCurrentUser();
    auto unit = AccountStore::copyOfCurrentUnit();
    std::string message;
    ASSERT_TRUE(UserInfoParser::parseUserInforInString(login.htmlValue.value_or(""), *user, *unit, &message)) << message;
    user->name = account;
    AccountStore::publishLogin(user, unit);
    AccountStore::storeUser(*user);
    AccountStore::storeUnit(*unit);
  }

  RootTabbarViewController& root() { return dynamic_cast<RootTabbarViewController&>(*delegate_->rootViewController()); }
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
    RunLoop::main().runFor(0.6);
    return dynamic_cast<Screen*>(topScreen());
  }
  static void snapshot(const std::string& name) {
    EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath(name, "qm-e2e"))) << name;
  }

  fs::path root_;
  std::unique_ptr<LocalService> service_;
  std::unique_ptr<ScratchAppHome> home_;
  std::shared_ptr<AppDelegate> delegate_;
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
  RunLoop::main().runFor(0.6);
  const auto user = AppState::shared().userInfor();
  EXPECT_EQ(user->inviteCode, "QCLIB2026");
  EXPECT_EQ(user->boundId, 1);
  EXPECT_EQ(AppState::shared().facilityInfor()->facilityName, "青川市图书馆");
  EXPECT_EQ(root().presentedViewController(), nullptr) << "the invitation flow is closed";

  // The password screen as the me page pushes it for an account that has a password.
  root().customPushStyleShowViewController(ScreenMakers::make(AccountScreens::kUserPswd, Json{{"eventType", 300}}), true);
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
  root().customPushStyleShowViewController(ScreenMakers::make(AccountScreens::kUserPrivacy, Json::object()), true);
  auto* privacy = awaitScreen<UserPrivacyViewController>();
  ASSERT_NE(privacy, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([privacy] { return !privacy->items().empty(); }, 15));
  RunLoop::main().runFor(0.5);
  ASSERT_EQ(privacy->items().size(), 5u);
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
  privacy->triggerGoBack();
  RunLoop::main().runFor(0.6);

  // The profile dialog of the personal page, its SMS code counting down.
  UIWindow* window = UIApplication::sharedApplication().keyWindow();
  ASSERT_NE(window, nullptr);
  auto dialog = UserCompleteInforView::initWithFrame(window->bounds(), 1);
  dialog->setPhoneNumber(AppState::shared().userInfor()->phoneNumber);
  window->addSubview(dialog);
  dialog->smsButtonBePressed();
  RunLoop::main().runFor(3.2);
  EXPECT_TRUE(dialog->isCountingDown());
  snapshot("account-profile-dialog.png");
  dialog->cancelButtonBePressed();
  dialog->removeFromSuperview();
}

}  // namespace
