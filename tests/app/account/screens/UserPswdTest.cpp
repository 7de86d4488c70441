/*
 * Checks the password form in its two modes, setting a first password and changing an existing
 * one. push() signs in, opens the form in the given mode, and type() fills it; the tests then look
 * at the validation text, the enciphered request and what each reply does to the screen.
 * Validation comes before sending, so a form with a mistake ends in an alert and no request.
 */
#include <gtest/gtest.h>

#include "app/foundation/LoginSecrets.h"
#include "app/account/screens/UserPswdViewController.h"
#include "app/account/screens/loginInputView.h"
#include "app/foundation/QMDESEncrypt.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "platform/ui/UILabel.h"
#include "tests/app/account/screens/AccountScreenFixture.h"

namespace {

constexpr const char* kRenew = UserPswdViewController::kRenewPath;

class UserPswdTest : public AccountScreenFixture {
 protected:
  std::shared_ptr<UserPswdViewController> push(int64_t eventType) {
    // The name is set here because the request sends the signed-in user's name, not anything typed
    // in the form.
    signIn([](User_Infor& user) { user.name = "li@uni.test"; });
    stack = present(std::make_shared<UIViewController>());
    auto screen = std::static_pointer_cast<UserPswdViewController>(
        ScreenMakers::make(UserPswdRequest{static_cast<int32_t>(eventType)}));
    stack->pushViewController(screen, false);
    ui->advance(0.5);
    return screen;
  }
  static void type(UserPswdViewController& screen, const char* old, const char* fresh, const char* confirmation) {
    // The old password field does not exist when a password is set for the first time, so the
    // value is dropped in that mode.
    if (screen.oldPasswordField()) screen.oldPasswordField()->setText(old);
    screen.newPasswordField()->setText(fresh);
    screen.confirmField()->setText(confirmation);
  }
  // Enciphers with the key the test expects the screen to use. If that fails the result is "?",
  // which cannot equal a hex string from the request.
  static std::string cipher(const std::string& text) {
    return QMDESEncrypt::encryptUseDesByHex(text, LoginSecrets::renewPasswordKey()).value_or("?");
  }
  // Looks only at the direct subviews and returns an empty text if there is no toolbar.
  static std::string title(UserPswdViewController& screen) {
    for (const auto& view : screen.view()->subviews()) {
      if (auto* bar = dynamic_cast<ToolbarWithTitle*>(view.get())) return bar->title();
    }
    return "";
  }
  static std::string bottomText(UserPswdViewController& screen) {
    return screen.messageView()->alpha() > 0 ? screen.messageView()->m_messageCenterView()->textLabel().text() : "";
  }

  std::shared_ptr<UINavigationController> stack;
};

TEST_F(UserPswdTest, TheFormShowsTheRowsOfItsModeAndChecksThemInOrder) {
  auto set = push(UserPswdViewController::kSetPassword);
  EXPECT_EQ(set->oldPasswordField(), nullptr);
  EXPECT_TRUE(set->newPasswordField()->isFirstResponder());
  EXPECT_EQ(set->confirmField()->placeholderLable().text(), "确认新密码：");
  EXPECT_EQ(title(*set), "设置密码");
  closePresented();
  auto change = push(UserPswdViewController::kChangePassword);
  ASSERT_NE(change->oldPasswordField(), nullptr);
  EXPECT_TRUE(change->oldPasswordField()->isFirstResponder());
  EXPECT_EQ(title(*change), "修改密码");

  // Rows marked 300 use the change form, which checks the old password, then the new one, then the
  // match. The set form has no message for an empty new password: it reports the missing
  // confirmation, even if both are empty. Texts are trimmed before comparing, so " a\t" matches "a
  // ", while spaces alone count as empty. An empty message means the form may be sent.
  const struct {
    int64_t mode;
    const char* old;
    const char* fresh;
    const char* confirmation;
    const char* message;
  } cases[] = {
      {300, " ", "", "", "请输入原密码"},
      {300, "", "a", "b", "请输入原密码"},
      {300, "old", "", "x", "请输入新密码"},
      {300, "old", "a", "b", "新密码两次输入不一致，请重新输入"},
      {300, "old", " a\t", "a ", ""},
      {200, "", "", "", "请确认新密码"},
      {200, "", "abc", "", "请确认新密码"},
      {200, "", "abc", "abd", "新密码两次输入不一致，请重新输入"},
      {200, "", "abc", "\tabc", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fresh) + "/" + c.confirmation);
    // Both forms are kept by their pointers, so validation can still be asked of the set form
    // after it was closed.
    auto& screen = c.mode == 300 ? *change : *set;
    type(screen, c.old, c.fresh, c.confirmation);
    EXPECT_EQ(screen.validationMessage(), c.message);
  }
  type(*change, "old", "a", "b");
  change->triggerSubmitEvent();
  ASSERT_TRUE(awaitAlert());
  EXPECT_EQ(alertText(), "新密码两次输入不一致，请重新输入");
  EXPECT_TRUE(service.requests().empty());
}

// Outer spaces are removed before enciphering and the inner one stays, so " old pw\t" is sent as
// the cipher of "old pw".
TEST_F(UserPswdTest, TheRequestCarriesTheTrimmedPasswordsEnciphered) {
  auto screen = push(UserPswdViewController::kChangePassword);
  // The answer waits a second, so that the hint is still up when it is read.
  FakeService::Answer answer;
  answer.body = Json{{"result", 1}}.dump();
  answer.contentType = "application/json";
  answer.delaySeconds = 1.0;
  service.on(kRenew, answer);
  type(*screen, " old pw\t", " new pw ", "new pw");
  screen->triggerSubmitEvent();
  ui->advance(0.1);
  EXPECT_EQ(bottomText(*screen), "提交中，请稍候...");
  ASSERT_TRUE(awaitRequests(kRenew));
  const auto request = service.lastRequest(kRenew);
  EXPECT_EQ(request.queryValue("name"), "li@uni.test");
  EXPECT_EQ(request.queryValue("newPwd"), cipher("new pw"));
  EXPECT_EQ(request.queryValue("pwd"), cipher("old pw"));
  EXPECT_EQ(cipher("new pw").find_first_not_of("0123456789abcdef"), std::string::npos) << "lower-case hex";
  // The name is percent-encoded, turning @ into %40. An empty old password leaves the pwd
  // parameter out altogether instead of sending it empty.
  EXPECT_NE(UserPswdViewController::renewPasswordUrl("li@uni.test", "x", "").find("name=li%40uni.test&newPwd="),
            std::string::npos);
  EXPECT_EQ(UserPswdViewController::renewPasswordUrl("li", "x", "").find("&pwd="), std::string::npos);
}

// Success needs an object whose result is 1, as number or string, and a good status; its mes
// replaces the default text at the bottom. Everything else raises an alert with mes, or with the
// connection message if there is none. An array around a valid object is a failure too.
TEST_F(UserPswdTest, TheRepliesOutcomes) {
  const struct {
    int status;
    std::string body;
    const char* bottom;
    const char* alert;
  } cases[] = {
      {200, R"({"result":1})", "密码修改成功！", ""},
      {200, R"({"result":"1","mes":"密码已更新"})", "密码已更新", ""},
      {200, R"({"result":0,"mes":"原密码错误"})", "", "原密码错误"},
      {200, R"({"result":0})", "", "连接服务器失败，请检查网络连接!"},
      {200, R"([{"result":1}])", "", "连接服务器失败，请检查网络连接!"},
      {200, "", "", "连接服务器失败，请检查网络连接!"},
      {500, R"({"result":1})", "", "连接服务器失败，请检查网络连接!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    service.clearRequests();
    service.onText(kRenew, c.body, c.status);
    auto screen = push(UserPswdViewController::kSetPassword);
    type(*screen, "", "abc", "abc");
    screen->triggerSubmitEvent();
    ASSERT_TRUE(awaitRequests(kRenew));
    // Long enough for the reply to be handled, but well short of the two seconds after which a
    // success closes the form.
    ui->advance(0.3);
    EXPECT_EQ(alertText(), c.alert);
    EXPECT_EQ(bottomText(*screen), c.bottom);
    closeAlerts();
    ui->advance(2.5);
    // A success leaves the screen two seconds later; a failure keeps the typed passwords.
    EXPECT_EQ(stack->viewControllers().size(), *c.bottom ? 1u : 2u);
    // A row with no bottom text is a failure, so the form must still be there with its input.
    if (!*c.bottom) {
      EXPECT_EQ(screen->newPasswordField()->text(), "abc");
    }
    closePresented();
  }
}

}  // namespace
