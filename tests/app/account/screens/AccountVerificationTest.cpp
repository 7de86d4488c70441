/*
 * Takes the screen that binds a library account through field checks, refusals, a time-out,
 * success and going back. push puts the screen on a presented stack, submit fills and sends the
 * form, and awaitIdle or await lets the reply arrive; the reply has to be scripted before it is
 * needed. The signed-in user starts without an invite code, so a completed bind shows in that
 * code, in the stored rows and in two broadcasts. Alerts and the bottom message are read as text
 * to tell the failures apart.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AccountVerificationViewController.h"
#include "app/foundation/LoginSecrets.h"
#include "app/account/screens/loginInputView.h"
#include "app/foundation/QMDESEncrypt.h"
#include "app/widgets/MessageCenterView.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "platform/ui/UILabel.h"
#include "tests/app/account/screens/AccountScreenFixture.h"

namespace {

constexpr const char* kBind = "/bind";

// The binding screen pushed onto a presented stack, as the invitation step does,
// for a signed-in user whose account dictionary holds the bind address.
class AccountVerificationTest : public AccountScreenFixture {
 protected:
  void SetUp() override {
    AccountScreenFixture::SetUp();
    // Comes after the base's SetUp, which resets AppState and would drop the user. The screen's
    // values replace the four placeholders, while loginid is already fixed in the address.
    signIn([this](User_Infor& user) {
      user.dictAccountInfo = Json{{"qm_opac", {{"boundUrl", service.url(kBind) + "?loginid=1&uname=${uname}&pwd=${pwd}"
                                                                                 "&rzfid=${rzfid}&ppfid=${ppfid}"}}}};
    });
  }

  // "below" counts the screens under the binding screen. present supplies the first and the loop
  // adds the rest, so push(false) makes a stack of two and push(true, 2) a stack of three.
  std::shared_ptr<AccountVerificationViewController> push(bool changedCode, size_t below = 1) {
    stack = present(std::make_shared<UIViewController>());
    for (size_t i = 1; i < below; ++i) stack->pushViewController(std::make_shared<UIViewController>(), false);
    // The cast is unchecked: it relies on the base having installed the account screens, so that
    // this request yields the binding screen. newrzfid and newfid are what the service later sees
    // as rzfid and ppfid.
    auto screen = std::static_pointer_cast<AccountVerificationViewController>(ScreenMakers::make(AccountVerificationRequest{
        Json{{"loginid", 1}, {"newrzfid", "30002"}, {"newfid", "20002"}, {"invitecode", "LIB7"},
             {"newfname", "青川市图书馆"}},
        changedCode}));
    stack->pushViewController(screen, false);
    ui->advance(0.5);
    return screen;
  }

  // Returns while the request is still running, so a caller that wants the outcome has to wait for
  // it.
  void submit(AccountVerificationViewController& screen, const std::string& account, const std::string& password) {
    screen.accountField()->setText(account);
    screen.passwordField()->setText(password);
    screen.triggerSubmitEvent();
  }
  bool awaitIdle(AccountVerificationViewController& screen) {
    const bool idle = await([&] { return !screen.isSubmitting(); });
    // isSubmitting can drop before the outcome is on screen; the extra 0.3 s gives the message or
    // alert time to appear.
    ui->advance(0.3);
    return idle;
  }
  // The message view is judged by its alpha, because the label may still hold the text of a
  // message that has faded.
  static std::string bottomText(AccountVerificationViewController& screen) {
    return screen.messageView()->alpha() > 0 ? screen.messageView()->m_messageCenterView()->textLabel().text() : "";
  }
  // The invite code is a parameter because it decides the outcome: with "LIB7" the account is
  // bound, while an empty code is treated as a failure even though result is 1.
  static Json boundReply(const std::string& inviteCode) {
    return Json{{"result", 1},
                {"msg", {{"uid", "u-1"}, {"uname", "li"}, {"schoolname", "青川市图书馆"}, {"fid", "20002"},
                         {"rzfid", "30002"}, {"invitecode", inviteCode}, {"boundaccount", 1}}}};
  }

  std::shared_ptr<UINavigationController> stack;
};

TEST_F(AccountVerificationTest, TheFormChecksItsFieldsAndSendsThemTrimmed) {
  auto screen = push(false);
  EXPECT_EQ(screen->tipLabel()->text(), "第三步，请输入学号/借阅证号/邮箱/手机号");
  EXPECT_EQ(screen->unitLabel()->text(), "青川市图书馆");
  EXPECT_EQ(screen->accountField()->placeholder(), "学号/借阅证号/邮箱/手机号");
  EXPECT_EQ(screen->passwordField()->placeholder(), "密码");
  EXPECT_TRUE(screen->passwordField()->isSecureTextEntry());

  // Blanks and tabs alone count as empty in both fields.
  const struct {
    const char* account;
    const char* password;
    const char* alert;
  } refusals[] = {{"", "pw", "请输入您的登录账号"}, {" \t ", "pw", "请输入您的登录账号"}, {"L1", "  ", "请输入您的验证码"}};
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.account);
    submit(*screen, c.account, c.password);
    ASSERT_TRUE(awaitAlert());
    EXPECT_EQ(alertText(), c.alert);
    EXPECT_FALSE(screen->isSubmitting());
    closeAlerts();
  }
  // Checked after all three refusals: none of them reached the service.
  EXPECT_TRUE(service.requests().empty());

  service.onJson(kBind, Json{{"result", 0}, {"errorMsg", "借阅证号或密码错误"}});
  // The outer blanks and tabs are cut but the one inside stays, so the password that gets
  // encrypted is "card 7".
  submit(*screen, " \tL2026001 ", " card 7\t");
  // Read before any waiting, while the request is still open: the form is locked as soon as it is
  // sent and opens again once the reply is in.
  EXPECT_TRUE(screen->isSubmitting());
  EXPECT_FALSE(screen->accountField()->isEnabled());
  ASSERT_TRUE(awaitIdle(*screen));
  const auto request = service.lastRequest(kBind);
  EXPECT_EQ(request.queryValue("uname"), "L2026001");
  EXPECT_EQ(request.queryValue("pwd"), QMDESEncrypt::encryptUseDesByHex("card 7", LoginSecrets::loginKey()));
  EXPECT_EQ(request.queryValue("rzfid"), "30002");
  EXPECT_EQ(request.queryValue("ppfid"), "20002");
  EXPECT_EQ(request.queryValue("invitecode"), "LIB7");
  EXPECT_EQ(bottomText(*screen), "借阅证号或密码错误");
  EXPECT_TRUE(screen->accountField()->isEnabled());
}

TEST_F(AccountVerificationTest, RepliesThatDoNotBindStoreNothing) {
  auto screen = push(false);
  // Failures are shown in two ways. A readable reply that does not bind and a missing network use
  // the bottom message, with a stock text where the reply gives none. An empty body or a 500
  // raises the alert that asks for a new login.
  const struct {
    int status;
    std::string body;
    bool reachable;
    const char* bottom;
    const char* alert;
  } cases[] = {
      {200, boundReply("").dump(), true, "操作失败", ""},
      {200, R"({"result":0})", true, "解析返回状态码失败!", ""},
      {200, "", true, "", "登录出错，请重新登录"},
      {500, "{}", true, "", "登录出错，请重新登录"},
      {200, "", false, "亲，无法连接服务器，请检查您的网络设置", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body + " " + std::to_string(c.status));
    // Copies the flag into the function, because AppState keeps the function beyond this round of
    // the loop.
    AppState::shared().setInternetReach([reachable = c.reachable] { return reachable ? 1 : 0; });
    service.onText(kBind, c.body, c.status);
    submit(*screen, "L1", "pw");
    ASSERT_TRUE(awaitIdle(*screen));
    EXPECT_EQ(bottomText(*screen), c.bottom);
    EXPECT_EQ(alertText(), c.alert);
    closeAlerts();
    // Waits until the bottom message has faded; otherwise the third row, which expects none, would
    // still read the text of the second.
    ui->advance(3.5);
  }
  // Five failed attempts later, user, tables, broadcasts and stack must be as they were before the
  // first.
  EXPECT_TRUE(AppState::shared().userInfor()->inviteCode.empty()) << "the current user stays as it was";
  EXPECT_EQ(AppState::shared().userInfor()->uuid, "u-1");
  EXPECT_EQ(storedRows("user_infor"), 0);
  EXPECT_EQ(storedRows("facility_infor"), 0);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(stack->viewControllers().size(), 2u);
}

TEST_F(AccountVerificationTest, RetryAfterAFailureValidatesTheFieldsAgain) {
  auto screen = push(false);
  service.onText(kBind, "", 502);
  submit(*screen, "L1", "pw");
  ASSERT_TRUE(awaitIdle(*screen));
  ASSERT_EQ(alertText(), "登录出错，请重新登录");
  EXPECT_EQ(UIAlertView::visibleAlert()->tag(), AccountVerificationViewController::kErrorAlertTag);
  // Emptied while the alert is up. Had the retry resent the earlier values, a second request would
  // go out; instead the form is read again and refuses the blank account.
  screen->accountField()->setText("  ");
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));  // "重试"
  ASSERT_TRUE(awaitAlert());
  EXPECT_EQ(alertText(), "请输入您的登录账号");
  // The one request is the first attempt that met the 502.
  EXPECT_EQ(service.requestCount(kBind), 1u);
}

TEST_F(AccountVerificationTest, ATimeOutOffersARetry) {
  FakeService::Answer stalled;
  // The service takes the request but does not answer, so the client's own time limit ends it. The
  // wait below is 30 s because the default of 15 might be too short for that.
  stalled.stall = true;
  service.on(kBind, stalled);
  auto screen = push(false);
  submit(*screen, "L1", "pw");
  ASSERT_TRUE(await([&] { return !screen->isSubmitting(); }, 30));
  ui->advance(0.3);
  EXPECT_EQ(alertText(), "登录超时，请重新登录");
  EXPECT_EQ(UIAlertView::visibleAlert()->tag(), AccountVerificationViewController::kTimeoutAlertTag);
  // Replaces the stalled answer before the retry is pressed, so the second request succeeds.
  service.onJson(kBind, boundReply("LIB7"));
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  // A bind that goes through posts two broadcasts, so the second marks its end. The count of two
  // below is the stalled request and its retry.
  ASSERT_TRUE(await([&] { return posted.size() >= 2; }));
  EXPECT_EQ(service.requestCount(kBind), 2u);
}

TEST_F(AccountVerificationTest, TheFirstLoginFlowIsDismissedBeforeTheUserChangeIsPosted) {
  auto screen = push(false);
  service.onJson(kBind, boundReply("LIB7"));
  submit(*screen, "L2026001", "card2026");
  // Stops shortly after the first broadcast, which lets the next checks look at the moment in
  // between: the dismissal is announced and under way, but the user change is not yet posted. A
  // longer wait here would miss it.
  ASSERT_TRUE(await([&] { return !posted.empty(); }));
  EXPECT_EQ(posted, std::vector<std::string>{"UserLoginDismissNotification=true"});
  EXPECT_NE(root->presentedViewController(), nullptr) << "still being dismissed";
  ASSERT_TRUE(await([&] { return posted.size() >= 2; }));
  EXPECT_EQ(posted, (std::vector<std::string>{"UserLoginDismissNotification=true", "UserDidChanged"}));
  EXPECT_EQ(root->presentedViewController(), nullptr);
  // By the second broadcast the new user and unit are in AppState and in the tables, so an
  // observer of UserDidChanged can read them.
  const auto user = AppState::shared().userInfor();
  EXPECT_EQ(user->inviteCode, "LIB7");
  EXPECT_EQ(user->boundId, 1);
  EXPECT_TRUE(user->bLogin);
  EXPECT_EQ(AppState::shared().facilityInfor()->facilityName, "青川市图书馆");
  EXPECT_EQ(storedRows("user_infor"), 1);
  EXPECT_EQ(storedRows("facility_infor"), 1);
}

TEST_F(AccountVerificationTest, AChangedCodePostsTheUserChangeBeforeGoingBackToTheRoot) {
  // Two screens lie below, so going back to the root differs from going back one step. The
  // changed-code form also shows the tip without its step number.
  auto screen = push(true, 2);
  EXPECT_EQ(screen->tipLabel()->text(), "请输入学号/借阅证号/邮箱/手机号");
  service.onJson(kBind, boundReply("LIB7"));
  submit(*screen, "L2026001", "card2026");
  ASSERT_TRUE(await([&] { return posted.size() >= 2; }));
  EXPECT_EQ(posted, (std::vector<std::string>{"UserLoginDismissNotification=true", "UserDidChanged"}));
  // Both broadcasts are out before the stack has finished going back, so the animation needs this
  // time before the screens are counted.
  ui->advance(0.6);
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_NE(root->presentedViewController(), nullptr) << "the stack stays presented";
}

TEST_F(AccountVerificationTest, AReplyAfterTheUserWentBackChangesNothing) {
  FakeService::Answer late;
  late.body = boundReply("LIB7").dump();
  // The delay leaves time to go back while the request is open. The local pointer keeps the screen
  // alive, so it can still be asked whether it is submitting.
  late.delaySeconds = 1;
  service.on(kBind, late);
  auto screen = push(false);
  submit(*screen, "L1", "pw");
  screen->backButtonBePressed();
  ASSERT_TRUE(awaitRequests(kBind));
  // Makes sure the late reply has been dealt with; otherwise the checks below would pass merely
  // because nothing had arrived yet.
  ASSERT_TRUE(await([&] { return !screen->isSubmitting(); }));
  ui->advance(1);
  EXPECT_TRUE(posted.empty());
  EXPECT_TRUE(AppState::shared().userInfor()->inviteCode.empty());
  EXPECT_EQ(storedRows("user_infor"), 0);
  EXPECT_EQ(alertText(), "");
  EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(AccountVerificationTest, TheKeyboardLiftsThePanelAndATapBesideTheFieldsHidesIt) {
  auto screen = push(false);
  // Taken before any tap, so it can serve as the resting place that the panel must return to
  // exactly at the end.
  const CGFloat home = screen->panelHomeTop();
  EXPECT_EQ(screen->panelView()->frame().origin.y, home);
  ui->tap(*screen->passwordField());
  ui->advance(0.6);
  ASSERT_TRUE(screen->passwordField()->isFirstResponder());
  const CGFloat lifted = screen->panelView()->frame().origin.y;
  EXPECT_LT(lifted, home);
  // The panel's bottom edge, its top plus its height, may reach no lower than the top of the
  // keyboard; the half point allows for rounding.
  EXPECT_LE(lifted + AccountVerificationViewController::kPanelHeight,
            screen->view()->bounds().size.height - UIKeyboard::kHeight + 0.5)
      << "the panel's bottom meets the keyboard";
  // Aims at the middle of the unit label, which is neither of the two fields, so the tap ends the
  // editing instead of moving it to the other field.
  ui->tap(UIDriver::screenCenterOf(*screen->unitLabel()));
  ui->advance(0.6);
  EXPECT_FALSE(screen->passwordField()->isFirstResponder());
  EXPECT_EQ(screen->panelView()->frame().origin.y, home);
}

}  // namespace
