/*
 * Drives the invite code screen against a faked service and checks what each reply does to the
 * navigation stack, the current user, the stored user row and the posted notifications. A test
 * registers a reply with answer(), pushes a fresh screen with open() and sends a code with
 * confirm(), which returns once the reply has taken effect. The reply has to be registered before
 * the confirm button is tapped. The recorded notifications are cleared after the screen opens, so
 * that only those caused by the confirmation are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/data/AccountStore.h"
#include "app/account/data/InviteCodeVerifier.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/account/screens/loginInputView.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/me/screens/ChangeInvitationCodeViewController.h"
#include "tests/app/account/screens/AccountScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace change_code_test {

// Signs in user 80001 with the code "C0" and writes that user to the database. The tests type
// other codes, so the user's inviteCode shows whether a reply made the app adopt the typed one.
class ChangeInvitationCodeViewControllerTest : public AccountScreenFixture {
 protected:
  void SetUp() override {
    AccountScreenFixture::SetUp();
    signIn([](User_Infor& user) {
      user.uuid = "80001";
      user.inviteCode = "C0";
    });
    marrowLitSqlite store;
    // The table has to exist before the row is saved. The row matters later: a check that the
    // stored user was rewritten or dropped proves nothing if there was no row to begin with.
    store.createTable_User();
    store.saveInforOfUser(*AppState::shared().userInfor());
  }
  void TearDown() override {
    // The controllers are released before the base fixture tears down, since the driver and
    // service they work with belong to it.
    screen.reset();
    stack.reset();
    AccountScreenFixture::TearDown();
  }
  // A base screen with the code screen pushed over it, as its openers do.
  void open() {
    screen = std::make_shared<ChangeInvitationCodeViewController>();
    // The plain controller underneath gives the code screen something to return to when a reply
    // closes it.
    stack = present(std::make_shared<UIViewController>());
    stack->pushViewController(screen, false);
    ui->advance(0.6);
  }
  // Types the code, confirms and waits until the reply has been carried out.
  void confirm(const std::string& code) {
    screen->codeField()->setText(code);
    ui->tap(*screen->confirmButton());
    // Two things end the wait: another screen on top, or a message other than the verifying text.
    // This relies on the tap itself putting up the verifying text, as otherwise the condition
    // would hold before the reply came. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    ASSERT_TRUE(await([&] {
      return stack->topViewController() != screen.get() ||
             screen->lastMessage() != ChangeInvitationCodeViewController::kVerifyingText;
    }));
    ui->advance(0.1);
  }
  // The status is separate from the body so that a failed request can carry a body that would
  // otherwise count as success, as the "no server" case does. The table test calls this for each
  // case and relies on the latest reply being served.
  void answer(const std::string& body, int status = 200) {
    FakeService::Answer reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = "application/json";
    service.on(InviteCodeVerifier::kPath, reply);
  }

  std::shared_ptr<ChangeInvitationCodeViewController> screen;
  std::shared_ptr<UINavigationController> stack;
};

TEST_F(ChangeInvitationCodeViewControllerTest, AnEmptyCodeIsRefusedAndACodeIsSentTrimmed) {
  open();
  ui->screenshot(screenshotPath("me-page-code.png"));
  EXPECT_EQ(screen->panelView()->frame().origin.y, 144);
  answer(R"({"result":7})");
  // Trimming leaves nothing of these blanks and the tab, so the code counts as empty.
  screen->codeField()->setText(" \t  ");
  ui->tap(*screen->confirmButton());
  // Gives a request sent by mistake time to reach the service before the count is compared with 0.
  ui->advance(0.3);
  EXPECT_EQ(alertText(), ChangeInvitationCodeViewController::kEmptyCodeText);
  EXPECT_EQ(service.requestCount(InviteCodeVerifier::kPath), 0u) << "nothing is sent";
  closeAlerts();

  confirm("  AB12 ");
  EXPECT_EQ(service.lastRequest(InviteCodeVerifier::kPath).queryValue("invitecode"), "AB12");
  EXPECT_FALSE(service.lastRequest(InviteCodeVerifier::kPath).queryValue("version").empty());
  EXPECT_EQ(stack->topViewController(), screen.get()) << "result 7 does nothing more";
  // The verifying text is taken down even though the reply leads to no action.
  EXPECT_EQ(screen->lastMessage(), "");
}

// One reply each; the code typed is "C9".
TEST_F(ChangeInvitationCodeViewControllerTest, EveryReplyIsCarriedOut) {
  struct Case {
    const char* name;
    std::string body;
    int status;
    std::string text;     // the toast or alert left
    bool alert;           // shown as an alert
    bool posted;          // "UserDidChanged"
    std::string pushed;   // the screen opened over it
    bool closes;
    std::string inviteCode;
    // A null value means that the code information is not compared. An empty object is compared,
    // so "code information missing" expects an empty object to be stored.
    Json codeInfo;
    // Left null, the default, the arguments of the pushed screen are not compared.
    Json pushedArguments = Json();
  };
  // Result 1 adopts the typed code, so the user ends with "C9". Result 2 stores the data as code
  // information and leaves "C0". Both close the screen and post the change. Results 4, 5 and 6
  // open a further screen on top and leave the user alone, and the remaining cases end with a
  // text, a verification screen or nothing.
  const std::vector<Case> cases{
      {"kept", R"({"result":1,"msg":"加入成功"})", 200, "", false, true, "", true, "C9", Json()},
      {"code information", R"({"result":2,"data":{"homeType":1}})", 200, "", false, true, "", true, "C0",
       Json{{"homeType", 1}}},
      {"code information missing", R"({"result":2})", 200, "", false, true, "", true, "C0", Json::object()},
      {"one more field", R"({"result":4,"data":{"des":"补充学号","field":"学号"}})", 200, "", false, false,
       "UserInfoInputViewController", false, "C0", Json(),
       Json{{"title", "补充学号"}, {"field", "学号"}, {"invitecode", "C9"}}},
      {"web page without toolbar type", R"({"result":5,"data":{"url":"http://apps.client.test/p"}})", 200, "", false,
       false, "WebAppViewController", false, "C0", Json()},
      {"web page toolbar 3", R"({"result":5,"data":{"url":"http://apps.client.test/p","toolbarType":3}})", 200, "",
       false, false, "WebAppViewController", false, "C0", Json()},
      {"web page toolbar 2", R"({"result":5,"data":{"url":"http://apps.client.test/p","toolbarType":2}})", 200, "",
       false, false, "WebAppViewController", false, "C0", Json()},
      {"own page", R"({"result":6,"data":{"bizType":1,"params":{"uid":"80001"}}})", 200, "", false, false,
       "UserInforViewController", false, "C0", Json()},
      {"other business", R"({"result":6,"data":{"bizType":2,"params":{"uid":"80001"}}})", 200, "", false, false, "",
       false, "C0", Json()},
      {"negative result", R"({"result":-1})", 200, "", false, false, "", false, "C0", Json()},
      {"no result", R"({"errorMsg":"邀请码已过期"})", 200, "邀请码已过期", false, false, "", false, "C0", Json()},
      {"refused", R"({"result":0,"errorCode":9})", 200, ChangeInvitationCodeViewController::kVerifyFailedText, false,
       false, "", false, "C0", Json()},
      {"account problem", R"({"result":0,"errorCode":-4})", 200, ChangeInvitationCodeViewController::kAccountInfoText,
       true, false, "", false, "C0", Json()},
      {"binding needed", R"({"result":0,"errorCode":-2,"msg":{"loginid":2}})", 200, "", false, false,
       "AccountVerificationViewController", false, "C0", Json()},
      {"no server", R"({"result":1})", 500, ChangeInvitationCodeViewController::kNoServerText, false, false, "", false,
       "C0", Json()},
      {"a list", "[]", 200, ChangeInvitationCodeViewController::kUnreadableText, false, false, "", false, "C0", Json()},
      {"empty object", "{}", 200, ChangeInvitationCodeViewController::kUnreadableText, false, false, "", false, "C0",
       Json()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Signing in again restores "C0", because an earlier case may have replaced the code or the
    // code information.
    signIn([](User_Infor& user) {
      user.uuid = "80001";
      user.inviteCode = "C0";
    });
    closeAlerts();
    closePresented();
    answer(c.body, c.status);
    open();
    posted.clear();
    confirm("C9");
    // The whole stack is searched, not only its top: a reply that opens another screen leaves this
    // one underneath, and that does not count as closing.
    const bool closed = std::find(stack->viewControllers().begin(), stack->viewControllers().end(), screen) ==
                        stack->viewControllers().end();
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(screen->lastMessage(), c.text);
    EXPECT_EQ(alertText(), c.alert ? c.text : "");
    EXPECT_EQ(posted, c.posted ? std::vector<std::string>{"UserDidChanged"} : std::vector<std::string>{});
    UIViewController* top = stack->topViewController();
    // Once the code screen has closed, the top is the base screen, which no reply opened, so the
    // name is compared as empty.
    EXPECT_EQ(top && top != screen.get() && !closed ? ScreenMakers::nameOf(*top) : std::string(), c.pushed);
    if (!c.pushedArguments.is_null() && top) {
      EXPECT_EQ(ScreenMakers::argumentsOf(*top), c.pushedArguments);
    }
    if (c.pushed == "WebAppViewController" && top) {
      // Only toolbar type 2 is passed on. Type 3 and an absent type both become 0. The fallback of
      // -1 makes the comparison fail if the argument is not handed over at all.
      const int64_t expected = c.body.find("\"toolbarType\":2") != std::string::npos ? 2 : 0;
      EXPECT_EQ(ScreenMakers::argumentsOf(*top).value("toolbarType", -1), expected);
    }
    if (c.pushed == "UserInforViewController" && top) {
      const Json arguments = ScreenMakers::argumentsOf(*top);
      // The uid in the reply equals the signed-in user's uuid, so the page opens as the user's
      // own.
      EXPECT_EQ(arguments.value("isSelfInfo", false), true);
      EXPECT_EQ(arguments.value("quiteBtnHidden", false), true);
    }
    EXPECT_EQ(AppState::shared().userInfor()->inviteCode, c.inviteCode);
    if (!c.codeInfo.is_null()) {
      EXPECT_EQ(AppState::shared().userInfor()->dictCodeInfo, c.codeInfo);
      marrowLitSqlite store;
      // Reading the user back from the database shows that the change went beyond memory. Exactly
      // one row means that the old one was replaced and no second one added.
      ASSERT_TRUE(store.EnumInforOfUser());
      const auto rows = store.arrayDataOf<User_Infor>();
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows.front()->dictCodeInfo, c.codeInfo) << "the stored user row is rewritten";
    }
  }
}

TEST_F(ChangeInvitationCodeViewControllerTest, AnAccountRefusedOrNotLoggedInAgainIsLoggedOutHere) {
  // -3: logged out on this device; the screen stays with the fallback text.
  answer(R"({"result":0,"errorCode":-3})");
  open();
  posted.clear();
  confirm("C9");
  EXPECT_EQ(stack->topViewController(), screen.get());
  EXPECT_EQ(screen->lastMessage(), ChangeInvitationCodeViewController::kAccountLoggedOutText);
  EXPECT_EQ(AppState::shared().userInfor()->name, User_Infor::kGuestName) << "the current user is emptied";
  EXPECT_EQ(storedRows("user_infor"), 0) << "the stored user is dropped";
  // This logout posts nothing, unlike the failed login at the end of this test.
  EXPECT_TRUE(posted.empty());

  // 3 for a guest or after a 601: nothing, no login request.
  for (const auto& change : std::vector<std::function<void(User_Infor&)>>{
           [](User_Infor& u) { u.name = User_Infor::kGuestName; }, [](User_Infor& u) { u.name = ""; },
           [](User_Infor& u) { u.errorCode = 601; }}) {
    signIn(change);
    closePresented();
    answer(R"({"result":3})");
    open();
    posted.clear();
    confirm("C9");
    EXPECT_EQ(stack->topViewController(), screen.get());
    EXPECT_TRUE(posted.empty());
    // The count covers the whole test so far, so it also shows that none of the earlier replies
    // started a login.
    EXPECT_EQ(service.requestCount(UserAuthorityActions::kUserLoginPath), 0u);
  }

  // 3 whose login fails: logged out, "登录失败！", told, closed.
  signIn({});
  closePresented();
  service.onText(UserAuthorityActions::kUserLoginPath, "", 500);
  answer(R"({"result":3})");
  open();
  posted.clear();
  screen->codeField()->setText("C9");
  ui->tap(*screen->confirmButton());
  // A second request, the login, comes between the reply and the outcome. confirm() would stop at
  // the first change of message or screen, so this case waits for the notification instead.
  ASSERT_TRUE(await([&] { return !posted.empty(); }));
  ui->advance(0.6);
  EXPECT_EQ(service.requestCount(UserAuthorityActions::kUserLoginPath), 1u);
  EXPECT_EQ(posted, std::vector<std::string>{"UserDidChanged"});
  EXPECT_EQ(screen->lastMessage(), ChangeInvitationCodeViewController::kLoginFailedText);
  EXPECT_EQ(AppState::shared().userInfor()->name, User_Infor::kGuestName);
  EXPECT_NE(stack->topViewController(), screen.get()) << "the screen closes";
}

}  // namespace change_code_test
