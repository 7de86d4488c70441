/*
 * Drives the login screen against a fake service and checks what it shows, sends, stores and
 * posts. A test registers its answers on service first, opens the screen through open(), fills the
 * fields, then calls checkLogin() or sendPswdToMail() and pumps the UI until the expected state
 * appears. AppState, the request log and the presented stack outlive a single screen, so loops
 * over several cases close or reset what the previous case left behind. The last test also runs a
 * real chat server to follow the login into the chat account.
 */
#include <gtest/gtest.h>

#include "app/account/data/AccountStore.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/account/screens/UserLoginViewController.h"
#include "app/account/screens/loginInputView.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/UILabel.h"
#include "tests/app/account/screens/AccountScreenFixture.h"
#include "tests/support/ChatServer.h"
#include "tests/support/UIPanelDriver.h"

namespace {

constexpr const char* kLogin = UserAuthorityActions::kUserLoginPath;
constexpr const char* kCode = AccountLogin::kSendCodePath;
constexpr const char* kThird = UserAuthorityActions::kThirdLoginPath;

// Successful login reply shared by the tests. The e-mail becomes the user's name and fid becomes
// the unit's ppFidStr, "1200". The chat account im-old is never registered on the chat server,
// which is what forces the renewal in the last test.
const char* kWelcome = R"({"result":1,"msg":{"uid":"u-9","uname":"li9","schoolname":"第一中学","fid":"1200",
  "rzfid":"R9","maintype":1,"email":"li@example.org","loginId":1,"invitecode":"IC",
  "accountInfo":{"imAccount":{"username":"im-old","password":"im-pw"}}}})";

class UserLoginScreenTest : public AccountScreenFixture {
 protected:
  // The setters run before present() because the screen settles its mode on first appearance. A
  // null unit is replaced by an empty one, so the screen is handed an object in either case, and a
  // test about a missing unit simply leaves the argument out.
  std::shared_ptr<UserLoginViewController> open(int32_t type = 0, int64_t loginId = 0,
                                                std::shared_ptr<facility_Infor> unit = nullptr) {
    auto screen = std::make_shared<UserLoginViewController>();
    screen->setUser_login_type(type);
    screen->setRequestLoginID(loginId);
    screen->setFacilityInfor(unit ? unit : std::make_shared<facility_Infor>());
    stack = present(screen);
    return screen;
  }
  // Nothing is trimmed here, so spaces around the account or password reach the screen's own
  // checks.
  static void fill(UserLoginViewController& screen, const std::string& account, const std::string& password) {
    screen.accountField()->setText(account);
    screen.passwordField()->setText(password);
  }
  // Reads the label whether or not the message is still visible, so a text from an earlier step
  // can still match. Waits therefore look for a text that differs from the one before.
  std::string bottomText(UserLoginViewController& screen) const {
    return screen.messageView()->m_messageCenterView()->textLabel().text();
  }

  // The stack of the latest open(); tests count its controllers to see whether a page was pushed.
  std::shared_ptr<UINavigationController> stack;
};

// Type 1 gives verify mode. With type 0 the same request login id gives login mode, type 500, when
// nobody is signed in, and bind mode, type 600, when a user is. Bind mode hides the code button
// and asks for a password only.
TEST_F(UserLoginScreenTest, TheModeIsFixedOnTheFirstAppearance) {
  const struct {
    const char* name;
    int32_t type;
    bool signedIn;
    const char* title;
    const char* button;
    bool unitHidden;
    const char* accountPlaceholder;
    const char* passwordPlaceholder;
    bool codeHidden;
    int64_t loginType;
  } cases[] = {
      {"verify", 1, false, "验证", "验 证", true, "邮箱/手机号", "验证码/密码", false, 0},
      {"log in", 0, false, "登录", "登 录", false, "邮箱/手机号", "验证码/密码", false, 500},
      {"bind", 0, true, "绑定", "登 录", true, "学号/借阅证号/邮箱/手机号", "密码", true, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    closePresented();
    // The mode depends on whether a user is signed in, so each row starts from a reset state and
    // signs in only if it asks to.
    AppState::shared().resetState();
    if (c.signedIn) signIn({});
    auto screen = open(c.type, 1);
    EXPECT_EQ(screen->topToolbar()->title(), c.title);
    EXPECT_EQ(screen->loginButton()->currentTitle(), c.button);
    EXPECT_EQ(screen->unitLabel()->isHidden(), c.unitHidden);
    EXPECT_EQ(screen->accountField()->placeholder(), c.accountPlaceholder);
    EXPECT_EQ(screen->passwordField()->placeholder(), c.passwordPlaceholder);
    EXPECT_EQ(screen->codeButton()->isHidden(), c.codeHidden);
    EXPECT_EQ(screen->loginType(), c.loginType);
    EXPECT_NE(screen->otherLoginRow(), nullptr) << "the development build offers QQ and WeChat";
  }
}

TEST_F(UserLoginScreenTest, TheDistributionBuildHasNoQQAndWeChatRow) {
  // The override is in place before the screen opens and lives to the end of the test, so the
  // setting holds both while the screen is set up and while it is inspected.
  SettingsOverride distribution(Json{{"appIsDistributionVersion", true}});
  auto screen = open();
  EXPECT_EQ(screen->otherLoginRow(), nullptr);
  EXPECT_EQ(ui->findView("使用其它账号登录"), nullptr);
}

// An account or password of spaces counts as empty. The unit is empty in all three rows, but only
// the row that signs in, and so runs in bind mode, is stopped for it; a plain login goes ahead
// without a unit, as other tests here show.
TEST_F(UserLoginScreenTest, EmptyFieldsAndAMissingUnitAreAlertedAndSendNothing) {
  const struct {
    const char* account;
    const char* password;
    bool bind;
    const char* alert;
  } cases[] = {{"  ", "pw", false, "请输入您的登录账号"},
               {"li@example.org", " ", false, "请输入您的验证码"},
               {"li", "pw", true, "请选择单位"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert);
    closePresented();
    AppState::shared().resetState();
    if (c.bind) signIn({});
    auto screen = open(0, 1);
    fill(*screen, c.account, c.password);
    screen->checkLogin();
    ASSERT_TRUE(awaitAlert());
    EXPECT_EQ(alertText(), c.alert);
    EXPECT_EQ(UIAlertView::visibleAlert()->title(), "");
    // Answering the alert takes it down, so the next row waits for its own alert and not this one.
    ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  }
  // The log is not cleared between the rows, so this one check covers all three.
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(UserLoginScreenTest, VerifyModeSendsTheAccountAsPhoneOrEmailThenLogsIn) {
  service.onText(kThird, R"({"result":1})");
  service.onText(kLogin, kWelcome);
  const struct {
    const char* account;
    const char* phone;
    const char* email;
  } cases[] = {{"13800000000", "13800000000", ""}, {"li@example.org", "", "li@example.org"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    closePresented();
    service.clearRequests();
    auto screen = open(1);
    fill(*screen, c.account, "code-1");
    screen->checkLogin();
    // Waiting for the second request means the first has already been sent and answered, so it can
    // be read from the log.
    ASSERT_TRUE(awaitRequests(kLogin));
    const auto verification = service.lastRequest(kThird);
    EXPECT_EQ(verification.queryValue("phone"), c.phone);
    EXPECT_EQ(verification.queryValue("email"), c.email);
    EXPECT_EQ(verification.queryValue("upwd"), "code-1");
    EXPECT_EQ(verification.queryValue("accounttypeid"), "1");
  }
  closePresented();
  auto screen = open(1);
  fill(*screen, "li", "code-1");
  // The loop's last requests are still in the log and would spoil the check that nothing is sent.
  service.clearRequests();
  screen->checkLogin();
  ASSERT_TRUE(awaitAlert());
  EXPECT_EQ(alertText(), "您输入的用户名不是邮箱账号或手机号！");
  EXPECT_TRUE(service.requests().empty());
}

// The first answer arrives three seconds after the time-out and would have been a success; the
// later ones are status 500. One test thus passes through the time-out alert, its retry and the
// error alert.
TEST_F(UserLoginScreenTest, ATimeOutAndAnErrorOfferARetryOfTheSameRequest) {
  int answered = 0;
  service.on(kLogin, [&answered](const FakeService::Request&) {
    FakeService::Answer answer;
    if (answered++ == 0) {
      answer.delaySeconds = UserAuthorityActions::kTimeoutSeconds + 3;
      answer.body = kWelcome;
    } else {
      answer.status = 500;
    }
    return answer;
  });
  auto screen = open();
  fill(*screen, "li@example.org", "pw");
  screen->checkLogin();
  // The limit of 25 has to exceed kTimeoutSeconds, since the alert only appears once that time has
  // run out.
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }, 25));
  ui->advance(0.5);
  EXPECT_EQ(alertText(), "登录超时，请重新登录");
  EXPECT_EQ(UIAlertView::visibleAlert()->tag(), UserLoginViewController::kTimeoutAlertTag);
  EXPECT_FALSE(screen->loginButton()->isHidden()) << "the waiting state ends before the alert";
  EXPECT_EQ(AppState::shared().userInfor()->loginStatus, 0);

  ASSERT_TRUE(UIPanelDriver::answerPanel(1));  // "重试"
  ASSERT_TRUE(awaitAlert());
  EXPECT_EQ(alertText(), "登录出错，请重新登录");
  EXPECT_EQ(service.requestCount(kLogin), 2u);
  EXPECT_EQ(service.requestsTo(kLogin)[1].queryValue("username"), "li@example.org");
  // Button 0 closes the alert without a retry, so the count stays at two after the pause.
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));  // "确认"
  ui->advance(0.5);
  EXPECT_EQ(service.requestCount(kLogin), 2u);

  // With the reach reported as 0 the request is still sent, the third one, and still answered with
  // 500. Only the way of telling the user changes: a message at the bottom in place of an alert
  // with a retry.
  AppState::shared().setInternetReach([] { return 0; });
  screen->checkLogin();
  ASSERT_TRUE(await([&] { return bottomText(*screen) == "登录出错，请检查网络连接后重新登录"; }));
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(service.requestCount(kLogin), 3u);
}

// The countdown starts when the service accepts the request, not when the button is pressed. While
// it runs the account field is locked and a further call only shows how long to wait; a refused
// request starts no countdown.
TEST_F(UserLoginScreenTest, ACodeMayBeAskedForAgainOnlyAfterSixtySeconds) {
  service.onJson(kCode, Json{{"result", 1}, {"msg", "验证码已发送"}});
  auto screen = open();
  fill(*screen, "13800000000", "");
  screen->sendPswdToMail();
  ASSERT_TRUE(await([&] { return screen->countdownRunning(); }));
  EXPECT_EQ(service.lastRequest(kCode).queryValue("uname"), "13800000000");
  EXPECT_EQ(service.lastRequest(kCode).queryValue("enc").size(), 32u);
  EXPECT_EQ(bottomText(*screen), "验证码已发送");
  EXPECT_EQ(screen->tipLabel()->text(), "验证码已经发送到您的手机");
  EXPECT_FALSE(screen->accountField()->isEnabled());
  EXPECT_TRUE(screen->codeButton()->isHidden());
  EXPECT_FALSE(screen->resendButton()->isHidden());

  ui->advance(20);
  screen->sendPswdToMail();
  ui->advance(0.5);
  EXPECT_EQ(service.requestCount(kCode), 1u) << "nothing is sent within the countdown";
  const std::string wait = bottomText(*screen);
  EXPECT_EQ(wait.rfind("亲，你获取验证码较频繁\n", 0), 0u) << wait;
  EXPECT_NE(wait.find("s后再试试吧"), std::string::npos) << wait;
  // The text contains the remaining seconds, so it is compared with timeMsg() at the same moment
  // rather than with a fixed number.
  EXPECT_EQ(wait, screen->timeMsg());

  // 20, 0.5 and 41 seconds add up to 61.5, just past the sixty.
  ui->advance(41);
  EXPECT_FALSE(screen->countdownRunning());
  EXPECT_TRUE(screen->accountField()->isEnabled());
  EXPECT_EQ(screen->codeButton()->currentTitle(), "获取验证码");
  screen->sendPswdToMail();
  ASSERT_TRUE(await([&] { return screen->countdownRunning(); }));
  EXPECT_EQ(service.requestCount(kCode), 2u);

  service.onJson(kCode, Json{{"result", 0}, {"errorMsg", "手机号未注册"}});
  // The second code's countdown must run out first, or the third request would be held back and
  // the refusal never seen.
  ui->advance(61);
  screen->sendPswdToMail();
  ASSERT_TRUE(await([&] { return bottomText(*screen) == "手机号未注册"; }));
  EXPECT_EQ(service.requestCount(kCode), 3u);
  EXPECT_FALSE(screen->countdownRunning());
}

// The typed phone number and password are trimmed, but the stored name comes from the reply's
// e-mail and not from the field. The unit passed in, "old", gives way to "1200" from the reply.
TEST_F(UserLoginScreenTest, ALoginStoresOneUserAndOneUnitAndPostsInOrder) {
  service.onText(kLogin, kWelcome);
  // A unit is stored beforehand, so a single row after the login shows that the new one took its
  // place and was not added to it.
  AccountStore::storeUnit(facility_Infor());
  auto unit = std::make_shared<facility_Infor>();
  unit->ppFidStr = "old";
  unit->facilityName = "旧单位";
  auto screen = open(0, 0, unit);
  EXPECT_EQ(screen->unitLabel()->text(), "旧单位");
  fill(*screen, " 13900000000 ", "pw ");
  screen->checkLogin();
  ASSERT_TRUE(await([&] { return posted.size() >= 2; }));
  // The whole list is compared, so the order counts: the dismissal is posted before the change of
  // user.
  EXPECT_EQ(posted, (std::vector<std::string>{"UserLoginDismissNotification=true", "UserDidChanged"}));
  const auto user = AppState::shared().userInfor();
  EXPECT_TRUE(user->bLogin);
  EXPECT_EQ(user->userTypeCode, 1);
  EXPECT_EQ(user->name, "li@example.org") << "an e-mail account signs in with its address";
  EXPECT_EQ(user->pswd, "pw");
  EXPECT_EQ(AppState::shared().facilityInfor()->ppFidStr, "1200");
  EXPECT_EQ(storedRows(marrowLitSqlite::kFacilityTable), 1);
  EXPECT_EQ(storedRows(marrowLitSqlite::kUserTable), 1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

// An ordinary refusal shows errorMsg, empties the password and stays on the screen. Error code -5
// with a url in msg pushes that page on the same stack instead. Neither posts a notification, so
// clients still see the login as open.
TEST_F(UserLoginScreenTest, ARefusalShowsTheServersTextOrOpensItsPage) {
  service.onJson(kLogin, Json{{"result", 0}, {"errorCode", 3}, {"errorMsg", "密码错误"}});
  auto screen = open();
  fill(*screen, "li@example.org", "pw");
  screen->checkLogin();
  ASSERT_TRUE(await([&] { return bottomText(*screen) == "密码错误"; }));
  EXPECT_EQ(screen->passwordField()->text(), "");
  EXPECT_EQ(stack->viewControllers().size(), 1u);

  service.onJson(kLogin, Json{{"result", 0}, {"errorCode", -5}, {"msg", {{"url", service.url("/page")}}}});
  service.onText("/page", "<html><title>请完善资料</title></html>");
  // The first refusal emptied the password, and an empty one would stop at an alert before any
  // request.
  fill(*screen, "li@example.org", "pw");
  screen->checkLogin();
  ASSERT_TRUE(await([&] { return stack->viewControllers().size() == 2; }));
  ui->advance(0.6);
  const auto& page = *stack->viewControllers().back();
  ASSERT_EQ(ScreenMakers::nameOf(page), WebAppPageRequest::kScreen);
  EXPECT_EQ(ScreenMakers::argumentsOf(page)["link"], service.url("/page"));
  EXPECT_EQ(ScreenMakers::argumentsOf(page)["toolbarType"], 2) << "no toolbarType gives 2";
  EXPECT_EQ(AppState::shared().userInfor()->errorCode, -5) << "the root reads the page configuration";
  EXPECT_TRUE(posted.empty());
}

// The answer takes one second and the button is tapped after 0.1, so at 0.7 only the two cancel
// notifications exist. Cancelling does not abort the request: when the answer comes, the user is
// stored and the success pair is posted after the cancel pair. Listeners must cope with a login
// that follows a cancel.
TEST_F(UserLoginScreenTest, TryFirstCancelsAndALoginThatEndsLaterStillTellsTheClient) {
  FakeService::Answer slow;
  slow.delaySeconds = 1;
  slow.body = kWelcome;
  service.on(kLogin, slow);
  auto screen = open();
  fill(*screen, "li@example.org", "pw");
  screen->checkLogin();
  ui->advance(0.1);
  screen->tryButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui->advance(0.6);
  EXPECT_EQ(posted, (std::vector<std::string>{"UserLoginDismissNotification=false", "UserLoginCancelNotification"}));
  ASSERT_TRUE(await([&] { return posted.size() >= 4; }));
  EXPECT_EQ(posted[2], "UserLoginDismissNotification=true");
  EXPECT_EQ(posted[3], "UserDidChanged");
  EXPECT_TRUE(AppState::shared().userInfor()->bLogin);
  EXPECT_EQ(storedRows(marrowLitSqlite::kUserTable), 1);
}

TEST_F(UserLoginScreenTest, ARefusedChatAccountIsRenewedOnceAndLoggedInAgain) {
  ChatServer server;
  if (!server.ok()) GTEST_SKIP() << "no chat server";
  // Only im-new exists on this server, so the first chat login, with im-old from the reply, is
  // refused.
  ASSERT_TRUE(server.registerAccount("im-new", "new-pw"));
  EaseMobOptions options;
  options.domain = server.domain();
  options.serverHost = ChatServer::host();
  options.serverPort = server.clientPort();
  options.trustAnchorFile = server.trustAnchorFile();
  options.homeFolder = home.path() + "/chat-kit";
  options.keychain =
      std::make_shared<KeychainStore>(home.path() + "/chat.keychain", std::make_shared<InMemoryKeychainKey>());
  // The options must be set before checkLogin(), because the chat login follows from the account
  // login and has to reach the local server.
  EaseMob::sharedInstance().setOptions(options);
  std::vector<std::string> renewals;
  // Stands in for the renewal request: it notes the uid it was asked for and returns the account
  // that the server knows.
  AccountHooks::setResetImAccount([&renewals](const std::string& uuid) {
    renewals.push_back(uuid);
    return Json{{"msg", {{"username", "im-new"}, {"password", "new-pw"}}}};
  });
  service.onText(kLogin, kWelcome);
  auto screen = open();
  fill(*screen, "li@example.org", "pw");
  screen->checkLogin();
  EMChatManager& chat = EaseMob::sharedInstance().chatManager();
  ASSERT_TRUE(await([&] { return !renewals.empty() && chat.isConnected() && chat.isAutoLoginEnabled(); }, 40)) << server.logTail();
  // Comparing the whole list shows that one refusal leads to exactly one renewal.
  EXPECT_EQ(renewals, std::vector<std::string>{"u-9"});
  EXPECT_EQ(chat.loginInfo().value("username", ""), "im-new");
  EXPECT_EQ(AppState::shared().userInfor()->im_username, "im-new");
  EXPECT_TRUE(chat.isAutoLoginEnabled());
  bool off = false;
  // The log-off is awaited because its callback writes to a local variable, and the server too
  // goes away when the test returns.
  chat.asyncLogoffWithUnbindDeviceToken(true, [&off](const Json&, const EMErrorPtr&) { off = true; });
  ASSERT_TRUE(await([&] { return off; }));
}

}  // namespace
