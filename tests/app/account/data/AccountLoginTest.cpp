/*
 * Runs the login flow from request to stored user and checks what it leaves behind.
 * AccountLogin::send makes the requests and gives a reply, and finish turns that reply into an
 * outcome, publishing the user and unit in AppState and storing them when the login is accepted.
 * Most tests call the two in turn on their own thread, and one goes through start, which answers
 * by callback. The fixture also collects the migration notifications, so a test can tell whether
 * an older account was carried over. Reading the verification-code reply is a separate function
 * and is tested without a service.
 */
#include "app/account/data/AccountLogin.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/account/data/AccountNotifications.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/OldOpacUserConfiginfo.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "tests/app/account/data/AccountServiceFixture.h"

// The login flow with no window and no UI driver: the requests against a loopback
// service, then the reading of the reply on the test's (main) thread.
namespace {

// Taken from the code that makes the requests, so the answers set up here follow if a path
// changes.
constexpr const char* kLoginPath = UserAuthorityActions::kUserLoginPath;
constexpr const char* kTieBackPath = UserAuthorityActions::kThirdLoginPath;

// The tests trace these values: uid comes back as the new id of a migration, fid as the unit's
// ppFidStr, and email as the user's name.
const char* kAcceptedLogin = R"({"result":1,"msg":{"uid":"u-9","uname":"li9","schoolname":"第一中学","fid":"1200",
  "rzfid":"R9","maintype":1,"email":"li@example.org","loginId":1}})";

using LoginResult = AccountLogin::Result;

// Adds a migration observer to the account service fixture, along with short ways to build and run
// an attempt.
class AccountLoginTest : public AccountServiceFixture {
 protected:
  void SetUp() override {
    AccountServiceFixture::SetUp();
    migration = NSNotificationCenter::defaultCenter().addObserverForName(
        AccountNotifications::kUpdateUserDataForVersion7, nullptr,
        [this](const NSNotification& note) { migrations.push_back(note.userInfo); });
  }
  void TearDown() override {
    // The observer's block holds this, and the default centre outlives the fixture. It must be
    // removed before the fixture goes, or a later login would write into a destroyed list.
    NSNotificationCenter::defaultCenter().removeObserver(migration);
    AccountServiceFixture::TearDown();
  }

  static AccountLogin::Attempt attempt(int64_t type, const std::string& account, const std::string& password) {
    AccountLogin::Attempt made;
    made.loginType = type;
    made.account = account;
    made.password = password;
    return made;
  }
  // Does both halves on the calling thread, so when it returns the outcome, the published state
  // and the stored rows can be checked without waiting.
  static AccountLogin::Outcome run(const AccountLogin::Attempt& made) {
    return AccountLogin::finish(made, AccountLogin::send(made));
  }
  NSNotificationCenter::ObserverToken migration{};
  std::vector<Json> migrations;
};

TEST_F(AccountLoginTest, AnAcceptedLoginIsPublishedNamedAndStoredOnce) {
  service.onText(kLoginPath, kAcceptedLogin);
  const AccountLogin::Outcome outcome = run(attempt(500, "13900000000", "pw"));
  ASSERT_EQ(outcome.result, LoginResult::LoggedIn);
  const auto user = AppState::shared().userInfor();
  // The published user is the very object in the outcome, so a caller may use either.
  EXPECT_EQ(user, outcome.user);
  EXPECT_TRUE(user->bLogin);
  // The attempt used a phone number, yet the name is the address from the reply: what was typed
  // does not decide the name.
  EXPECT_EQ(user->name, "li@example.org") << "an e-mail account is known by its address";
  EXPECT_EQ(user->pswd, "pw");
  EXPECT_EQ(user->loginStatus, 0);
  EXPECT_EQ(AppState::shared().facilityInfor()->ppFidStr, "1200");
  EXPECT_EQ(storedRows(marrowLitSqlite::kUserTable), 1);
  EXPECT_EQ(storedRows(marrowLitSqlite::kFacilityTable), 1);
  EXPECT_TRUE(migrations.empty()) << "no migration is due";
}

TEST_F(AccountLoginTest, ARefusalOrABadReplyPublishesNothing) {
  service.onJson(kLoginPath, Json{{"result", 0}, {"errorCode", 3}, {"errorMsg", "密码错误"}});
  const AccountLogin::Outcome refused = run(attempt(500, "li@example.org", "pw"));
  EXPECT_EQ(refused.result, LoginResult::Refused);
  EXPECT_EQ(refused.message, "密码错误");
  EXPECT_FALSE(AppState::shared().userInfor()->bLogin);
  EXPECT_EQ(storedRows(marrowLitSqlite::kUserTable), 0);

  // The answers the requests give, read without any request.
  loginResult timedOut;
  // The code Foundation gives a request that timed out. It alone sets this case apart from a plain
  // failure, since there is no reply body in either.
  timedOut.statusCode = -1001;
  loginResult empty;
  // A request that succeeded but brought no body still counts as failed; status alone is not
  // enough to log in.
  empty.status = true;
  loginResult noReply;
  const struct {
    AccountLogin::Reply reply;
    LoginResult result;
  } cases[] = {{{std::nullopt, timedOut}, LoginResult::TimedOut},
               {{std::nullopt, empty}, LoginResult::Failed},
               {{std::nullopt, noReply}, LoginResult::Failed},
               {{LoginResult::TieBackFailed, noReply}, LoginResult::TieBackFailed}};
  for (const auto& c : cases) {
    const AccountLogin::Outcome outcome = AccountLogin::finish(attempt(500, "li@example.org", "pw"), c.reply);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_FALSE(outcome.user);
  }
  EXPECT_FALSE(AppState::shared().userInfor()->bLogin);
}

TEST_F(AccountLoginTest, VerifyModeChecksTheAccountThenTiesTheOlderAccountBack) {
  service.onText(kTieBackPath, R"({"result":1})");
  service.onText(kLoginPath, kAcceptedLogin);
  // Refused before any request, although the service would have accepted it.
  EXPECT_EQ(run(attempt(AccountLogin::kVerifyMode, "li", "code")).result, LoginResult::NotAnAccount);
  EXPECT_TRUE(service.requests().empty()) << "a name that is no address or number sends nothing";

  EXPECT_EQ(run(attempt(AccountLogin::kVerifyMode, "13800000000", "code-1")).result, LoginResult::LoggedIn);
  EXPECT_EQ(service.lastRequest(kTieBackPath).queryValue("phone"), "13800000000");
  EXPECT_EQ(service.lastRequest(kTieBackPath).queryValue("upwd"), "code-1");

  // Clears the successful run's requests; otherwise its login would be counted in the check that
  // none follows the failed tie-back.
  service.clearRequests();
  service.onText(kTieBackPath, "", 500);
  EXPECT_EQ(run(attempt(AccountLogin::kVerifyMode, "li@example.org", "code-1")).result, LoginResult::TieBackFailed);
  EXPECT_EQ(service.requestCount(kLoginPath), 0u) << "no login after a failed tie-back";
}

TEST_F(AccountLoginTest, ADueMigrationCarriesTheOlderAccountOverOnce) {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  // A migration needs both the older account's details and the flag set below. Its old id is the
  // facility id and the name joined by an underscore: F1 and old give F1_old.
  defaults.setObject(Json{{OldOpacUserConfiginfo::kNameKey, "old"}, {OldOpacUserConfiginfo::kFacilityIdKey, "F1"}},
                     OldOpacUserConfiginfo::kUserInfoKey);
  defaults.setBool(true, AccountLogin::kNeedPostUpdateUserKey);
  service.onText(kLoginPath, kAcceptedLogin);
  const AccountLogin::Outcome outcome = run(attempt(500, "li@example.org", "pw"));
  ASSERT_EQ(outcome.result, LoginResult::LoggedIn);
  ASSERT_EQ(migrations.size(), 1u);
  EXPECT_EQ(migrations[0]["oldUID"], "F1_old");
  EXPECT_EQ(migrations[0]["newUID"], "u-9");
  // The older facility id wins over the reply's rzfid, R9, and the older account's name is kept in
  // the new user's account details.
  EXPECT_EQ(outcome.unit->rzFidStr, "F1");
  EXPECT_EQ(outcome.user->dictAccountInfo[BaseUserConfigInfo::kOpacAccountKey]["uname"], "old");
  // Both the flag and the older details are cleared, which is what keeps the second login below
  // from posting the migration again.
  EXPECT_FALSE(defaults.boolForKey(AccountLogin::kNeedPostUpdateUserKey));
  EXPECT_FALSE(OldOpacUserConfiginfo::getOldOpacUserInfoDic());

  run(attempt(500, "li@example.org", "pw"));
  EXPECT_EQ(migrations.size(), 1u) << "a second login migrates nothing";
}

TEST_F(AccountLoginTest, StartAnswersOnTheMainThreadAfterPublishing) {
  service.onText(kLoginPath, kAcceptedLogin);
  std::optional<AccountLogin::Outcome> answered;
  bool publishedFirst = false;
  AccountLogin::start(attempt(500, "li@example.org", "pw"), [&](const AccountLogin::Outcome& outcome) {
    // Read inside the callback, because checking after the wait could not show whether the user
    // was published before or after the answer.
    publishedFirst = AppState::shared().userInfor()->bLogin;
    answered = outcome;
  });
  // The answer is delivered through the main run loop, so the test has to keep it turning; simply
  // blocking this thread would hold the answer back until the 15 seconds ran out.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return answered.has_value(); }, 15));
  EXPECT_EQ(answered->result, LoginResult::LoggedIn);
  EXPECT_TRUE(publishedFirst);
}

// A code counts as sent only when result is 1, and then msg is shown. Otherwise a non-empty
// errorMsg is shown, and failing that the general line. With no reply at all, reachability picks
// between that line and the one about the network.
TEST(AccountLoginCodeTest, TheCodeReplyReadsAsTheLineTheScreenShows) {
  const std::string busy = "获取验证码出错，请稍后再试!";
  const struct {
    std::optional<Json> reply;
    bool reachable;
    bool sent;
    std::string text;
  } cases[] = {
      {Json{{"result", 1}, {"msg", "验证码已发送"}}, true, true, "验证码已发送"},
      {Json{{"result", 0}, {"errorMsg", "手机号未注册"}}, true, false, "手机号未注册"},
      {Json{{"result", 0}}, true, false, busy},
      {Json{{"errorMsg", ""}}, true, false, busy},
      {Json{{"msg", "验证码已发送"}}, true, false, busy},  // no result: not sent
      {std::nullopt, true, false, busy},
      {std::nullopt, false, false, "获取验证码出错，请检查网络连接后重试!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply ? c.reply->dump() : "no reply");
    const auto code = AccountLogin::codeReplyOf(c.reply, c.reachable);
    EXPECT_EQ(code.sent, c.sent);
    EXPECT_EQ(code.text, c.text);
  }
}

}  // namespace
