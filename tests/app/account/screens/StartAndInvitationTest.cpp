/*
 * Covers the start view, the invitation code screen and the one-field edit, which verify a user
 * and then log in, move on or log out. Replies from the fake service pick the outcome, and the
 * tests read it from delegate calls, stored defaults, posted notifications, alerts and the depth
 * of the navigation stack. Many steps reuse the view and the field text of the step before, so
 * their order matters. Defaults, recorded calls and requests are reset where an earlier value
 * could pass for a new one.
 */
#include <gtest/gtest.h>

#include "app/account/data/UserAuthorityActions.h"
#include "app/account/screens/AccountVerificationViewController.h"
#include "app/account/screens/InvitationCodeViewController.h"
#include "app/account/screens/UserInfoInputViewController.h"
#include "app/account/screens/UserStartView.h"
#include "app/account/screens/loginInputView.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/OldOpacUserConfiginfo.h"
#include "app/account/data/PushManager.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "tests/app/account/screens/AccountScreenFixture.h"
#include "tests/support/UIPanelDriver.h"

namespace {

constexpr const char* kVerify = "/apis/right/verifyIncode.jspx";

// Records the two ways out of the start view as words, so that their order and number can be
// compared.
class StartDelegate : public UserStartViewDelegate {
 public:
  void triggerLoginEventInStartView(UserStartView&) override { calls.push_back("login"); }
  void triggerTryEventInStartView(UserStartView&) override { calls.push_back("try"); }
  std::vector<std::string> calls;
};

class StartAndInvitationTest : public AccountScreenFixture {
 protected:
  // The pause after adding the view lets its button panel rise, which the tests on the panel rely
  // on.
  std::shared_ptr<UserStartView> showStart(int32_t kind) {
    auto view = UserStartView::create(ui->window().bounds(), kind);
    view->setDelegate(startDelegate);
    ui->window().addSubview(view);
    ui->advance(0.5);
    return view;
  }
  static NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }
  std::string bottomText(MessageView& view) const { return view.m_messageCenterView()->textLabel().text(); }

  std::shared_ptr<StartDelegate> startDelegate = std::make_shared<StartDelegate>();
};

TEST_F(StartAndInvitationTest, TheStartViewTakesTwoKindsAndGoesByItselfForARegisteredUser) {
  // An unknown kind such as 5 falls back to the login kind.
  EXPECT_EQ(UserStartView::create(CGRectMake(0, 0, 320, 568), 5)->user_start_view_type(), UserStartView::kLoginKind);
  EXPECT_EQ(UserStartView::create(CGRectMake(0, 0, 320, 568), 1)->user_start_view_type(), UserStartView::kVerifyKind);

  auto guest = showStart(0);
  EXPECT_TRUE(guest->panelShown());
  EXPECT_EQ(guest->mainButton()->currentTitle(), "立即登录");
  // With the first key on, the try button is expected to turn the second one on. The second is set
  // to false beforehand, so a value left over from elsewhere cannot satisfy the check.
  defaults().setBool(true, UserStartView::kNeedTiedBackKey);
  defaults().setBool(false, UserStartView::kNeedPostUpdateUserKey);
  guest->tryButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(defaults().boolForKey(UserStartView::kNeedPostUpdateUserKey));
  EXPECT_EQ(startDelegate->calls, std::vector<std::string>{"try"});
  guest->removeFromSuperview();

  startDelegate->calls.clear();
  // An empty function leaves the fixture's signed-in user unchanged. For such a user the panel
  // stays down and the view ends by itself.
  signIn({});
  auto registered = showStart(0);
  EXPECT_FALSE(registered->panelShown());
  AccountNotifications::post(AccountNotifications::kAutoLoginThreadOver, true);
  ui->advance(0.2);
  EXPECT_FALSE(registered->panelShown()) << "a successful automatic login changes nothing";
  // Nobody presses anything here: after this time the view must have reported "try" on its own.
  ui->advance(3);
  EXPECT_EQ(startDelegate->calls, std::vector<std::string>{"try"});
  registered->removeFromSuperview();
}

// Once risen, the panel ends at the screen's bottom edge: the buttons, the grey box
// below the main button and the try button inside the screen, in the panel's places.
TEST_F(StartAndInvitationTest, TheRisenPanelStandsInsideTheScreen) {
  for (const int32_t kind : {UserStartView::kLoginKind, UserStartView::kVerifyKind}) {
    SCOPED_TRACE(kind);
    auto start = showStart(kind);
    // The verify kind is 24 higher and moves both buttons down by the same 24, so they keep their
    // distance from the lower edge: the try button ends at 63 + 25 = 88 of 110, or at 112 of 134.
    const CGFloat height = kind == UserStartView::kVerifyKind ? 134 : 110, shift = kind == UserStartView::kVerifyKind ? 24 : 0;
    const CGRect screen = ui->window().bounds();
    // A null view means window coordinates, so the panel can be compared with the screen whatever
    // its parents are.
    const CGRect panel = start->buttonPanel()->convertRectToView(start->buttonPanel()->bounds(), nullptr);
    EXPECT_EQ(panel, CGRectMake(0, screen.size.height - height, screen.size.width, height));
    // Both buttons are centred by their widths. On a screen 320 wide the main one starts at (320 -
    // 180) / 2 = 70 and the try button at 100.
    EXPECT_EQ(start->mainButton()->frame(), CGRectMake((screen.size.width - 180) / 2, shift, 180, 45));
    EXPECT_EQ(start->tryButton()->frame(), CGRectMake((screen.size.width - 120) / 2, 63 + shift, 120, 25));
    // Goes through all parts of the panel, so a view added later is held to the same limits.
    for (const auto& part : start->buttonPanel()->subviews()) {
      const CGRect frame = part->convertRectToView(part->bounds(), nullptr);
      EXPECT_LE(CGRectGetMaxY(frame), screen.size.height) << part->className();
      EXPECT_TRUE(CGRectContainsRect(screen, frame)) << part->className();
    }
    start->removeFromSuperview();
  }
}

TEST_F(StartAndInvitationTest, VerificationOutcomesLeaveAUsableView) {
  // A stored account from before; its facility id F1 must be sent as schoolid when the account is
  // verified.
  defaults().setObject(Json{{OldOpacUserConfiginfo::kNameKey, "old"}, {OldOpacUserConfiginfo::kFacilityIdKey, "F1"}},
                       OldOpacUserConfiginfo::kUserInfoKey);
  // Result -1 calls for a login and leaves both buttons up. Results 0 and 7 end alike, with the
  // main button for another try and no try button. The tied-back key is set in all three.
  const struct {
    const char* reply;
    bool loginCalled;
    bool mainShown;
    bool tryShown;
    const char* prompt;
    bool tiedBack;
  } cases[] = {
      {R"({"result":-1})", true, true, true, "", true},
      {R"({"result":0})", false, true, false, "验证失败，请重新验证", true},
      {R"({"result":7})", false, true, false, "验证失败，请重新验证", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    service.onText(UserAuthorityActions::kThirdLoginPath, c.reply);
    // Requests, calls and the key are cleared in each round; otherwise the checks could be met by
    // the round before.
    service.clearRequests();
    startDelegate->calls.clear();
    defaults().setBool(false, UserStartView::kNeedTiedBackKey);
    auto view = showStart(1);
    view->toVerifyThirdAccount();
    // Read right after the call, while the reply is still outstanding: the progress view must be
    // up at once. Its hiding is then the sign that the reply has been handled.
    EXPECT_FALSE(view->verifyingView()->isHidden());
    ASSERT_TRUE(await([&] { return view->verifyingView()->isHidden(); }));
    EXPECT_EQ(service.lastRequest(UserAuthorityActions::kThirdLoginPath).queryValue("schoolid"), "F1");
    EXPECT_EQ(startDelegate->calls.size(), c.loginCalled ? 1u : 0u);
    EXPECT_EQ(!view->mainButton()->isHidden(), c.mainShown);
    EXPECT_EQ(!view->tryButton()->isHidden(), c.tryShown);
    EXPECT_TRUE(view->verifyingView()->isHidden());
    if (!view->promptLabel()->isHidden()) { EXPECT_EQ(view->promptLabel()->text(), c.prompt); }
    EXPECT_EQ(defaults().boolForKey(UserStartView::kNeedTiedBackKey), c.tiedBack);
    // None of these outcomes may start a login request by itself.
    EXPECT_EQ(service.requestCount(UserAuthorityActions::kUserLoginPath), 0u);
    view->removeFromSuperview();
  }
}

TEST_F(StartAndInvitationTest, TheInvitationCodeIsSentTrimmedAndItsOutcomesShow) {
  // With an empty errorMsg the screen has to fall back on its own text, "验证失败！".
  service.onJson(kVerify, Json{{"result", 0}, {"errorMsg", ""}});
  auto screen = std::make_shared<InvitationCodeViewController>();
  present(screen);
  screen->codeField()->setText("   ");
  screen->triggerVerifyCodeEvent();
  ASSERT_TRUE(awaitAlert());
  auto request = service.lastRequest(kVerify);
  EXPECT_EQ(request.queryValue("invitecode"), "") << "a blank code goes as empty text";
  for (const auto& [key, value] : request.query) EXPECT_NE(key, "loginId") << "no login id for 0";
  EXPECT_EQ(request.queryValue("version"), "8.0");
  EXPECT_EQ(alertText(), "验证失败！");
  // The alert is answered before the next step, so that the next wait cannot end on this old one.
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));

  // A server error, even with a readable body, counts as a failed connection and gets the network
  // text.
  service.onText(kVerify, "{}", 500);
  screen->setRequestLoginID(2);
  // This text stays in the field for the remaining steps, which is why the last one ends with the
  // invite code AB12.
  screen->codeField()->setText(" AB12 ");
  screen->triggerVerifyCodeEvent();
  ASSERT_TRUE(awaitAlert());
  EXPECT_EQ(service.lastRequest(kVerify).queryValue("loginId"), "2");
  EXPECT_EQ(alertText(), "亲，无法连接服务器，请检查您的网络设置");
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));

  // Error code -2 with a msg opens a further screen instead of an alert, and msg is handed to it
  // as codeInfoDict.
  service.onJson(kVerify, Json{{"result", 0}, {"errorCode", -2}, {"msg", {{"qm_opac", {{"uname", "x"}}}}}});
  screen->triggerVerifyCodeEvent();
  ASSERT_TRUE(await([&] { return screen->navigationController()->viewControllers().size() == 2; }));
  ui->advance(0.5);
  auto verification = std::dynamic_pointer_cast<AccountVerificationViewController>(
      screen->navigationController()->viewControllers().back());
  ASSERT_TRUE(verification);
  EXPECT_EQ(verification->codeInfoDict()["qm_opac"]["uname"], "x");
  EXPECT_FALSE(verification->isChangedCode());
  EXPECT_EQ(screen->navigationController()->viewControllers().size(), 2u);
  // Neither the two failures nor the further screen may announce a login.
  EXPECT_TRUE(posted.empty());

  // Popped without animation, so the code screen is on top again when the next call is made.
  screen->navigationController()->popViewControllerAnimated(false);
  service.onJson(kVerify, Json{{"result", 1}});
  screen->triggerVerifyCodeEvent();
  ASSERT_TRUE(await([&] { return posted.size() >= 2; })) << service.requestCount(kVerify) << " " << posted.size()
                                                          << " " << alertText();
  // Both notifications have to come once and in this order: the login is dismissed first, then the
  // user change is announced.
  EXPECT_EQ(posted, (std::vector<std::string>{"UserLoginDismissNotification=true", "UserDidChanged"}));
  EXPECT_EQ(AppState::shared().userInfor()->inviteCode, "AB12");
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "no alert for a reply without msg";
}

TEST_F(StartAndInvitationTest, LeavingTheCodeScreenCancelsUnlessTheUserHasACode) {
  auto screen = std::make_shared<InvitationCodeViewController>();
  present(screen);
  // The user has no invite code here, so leaving counts as giving up the login.
  screen->triggerNoCodeEvent();
  ui->advance(0.8);
  EXPECT_EQ(posted, std::vector<std::string>{"UserLoginCancelNotification"});

  posted.clear();
  // With a code already held, leaving by the back button is treated like a finished login. The
  // code has to be set before the new screen is used.
  signIn([](User_Infor& user) { user.inviteCode = "IC"; });
  screen = std::make_shared<InvitationCodeViewController>();
  present(screen);
  screen->backButtonBePressed();
  ui->advance(0.8);
  EXPECT_EQ(posted, (std::vector<std::string>{"UserLoginDismissNotification=true", "UserDidChanged"}));
}

TEST_F(StartAndInvitationTest, TheOneFieldEditChecksItsValueAndFollowsTheAnswer) {
  // An empty screen serves as the root, so a return to it can be seen from the stack going from
  // two to one.
  auto list = std::make_shared<UIViewController>();
  auto stack = present(list);
  auto edit = UserInfoInputViewController::initWithParamInfo(
      Json{{"title", "补充学号"}, {"field", "学号"}, {"invitecode", "IC9"}});
  stack->pushViewController(edit, false);
  ui->advance(0.3);
  EXPECT_EQ(edit->inputField()->placeholder(), "请输入学号");
  edit->inputField()->setText("   ");
  edit->submitInfor();
  ui->advance(0.3);
  EXPECT_EQ(bottomText(*edit->messageView()), "学号不能为空");
  // A blank value is stopped on the screen; nothing may go out to the service.
  EXPECT_TRUE(service.requests().empty());

  service.onJson(kVerify, Json{{"result", 3}});
  // The value is trimmed and sent as completeValue, along with the invite code that was passed in
  // when the screen was made.
  edit->inputField()->setText(" 2024001 ");
  edit->submitInfor();
  ASSERT_TRUE(awaitRequests(kVerify));
  EXPECT_EQ(service.lastRequest(kVerify).queryValue("completeValue"), "2024001");
  EXPECT_EQ(service.lastRequest(kVerify).queryValue("invitecode"), "IC9");
  // Gives an unwanted login or pop time to happen before its absence is checked.
  ui->advance(0.5);
  EXPECT_EQ(stack->viewControllers().size(), 2u) << "a guest is not logged in again";
  EXPECT_EQ(service.requestCount(UserAuthorityActions::kUserLoginPath), 0u);

  service.onJson(kVerify, Json{{"result", 1}});
  // Sends the text still in the field once more; just the reply differs. Result 1 closes the
  // screen and stores the invite code, where 3 left a guest where he was.
  edit->submitInfor();
  ASSERT_TRUE(await([&] { return !posted.empty(); }));
  ui->advance(0.6);
  EXPECT_EQ(stack->viewControllers().size(), 1u) << "back at the root";
  EXPECT_EQ(posted, std::vector<std::string>{"UserDidChanged"});
  EXPECT_EQ(AppState::shared().userInfor()->inviteCode, "IC9");
}

TEST_F(StartAndInvitationTest, AnAccountProblemLogsOutWithTheBindingTakenFirst) {
  // The unit P77 has to appear in the log-off request although the user is a guest by the end, so
  // it must be read before the user is replaced.
  signIn([](User_Infor& user) {
    user.ppFidStr = "P77";
    user.name = "li";
  });
  // The value comes first and the key second. The entry is removed at the end so that it does not
  // stay behind for other tests.
  defaults().setString("dev-token", "deviceToken");
  bool cleared = false;
  // The hook merely notes that it ran, which shows that the log-out also clears the contacts.
  AccountHooks::setClearContactsCache([&cleared] { cleared = true; });
  // Error code -3 is the account problem. Its errorMsg is empty, so the text shown must be the
  // screen's own.
  service.onJson(kVerify, Json{{"result", 0}, {"errorCode", -3}, {"errorMsg", ""}});
  service.onJson(PushManager::kLogoffPath, Json{{"result", 1}});
  auto edit = UserInfoInputViewController::initWithParamInfo(Json{{"title", "t"}, {"field", "f"}, {"invitecode", "c"}});
  present(edit);
  edit->inputField()->setText("v");
  edit->submitInfor();
  ASSERT_TRUE(await([&] { return bottomText(*edit->messageView()) == "账号异常,请重新登录！"; }));
  ASSERT_TRUE(awaitRequests(PushManager::kLogoffPath));
  EXPECT_EQ(service.lastRequest(PushManager::kLogoffPath).queryValue("schoolId"), "P77");
  EXPECT_EQ(AppState::shared().userInfor()->name, User_Infor::kGuestName);
  EXPECT_FALSE(AppState::shared().userInfor()->bLogin);
  EXPECT_TRUE(cleared);
  // Checked again after the log-off request, since the message must outlast the log-out for the
  // user to read it.
  EXPECT_EQ(bottomText(*edit->messageView()), "账号异常,请重新登录！");
  defaults().removeObjectForKey("deviceToken");
}

}  // namespace
