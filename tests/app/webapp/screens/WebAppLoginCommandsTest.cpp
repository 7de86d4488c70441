/*
 * Checks the commands by which a page asks about the login, requests one, reads account data or
 * logs the user in itself. Every test pushes a host, puts AppState into some login state, sends
 * commands from the page and compares the events the page got with the account notifications that
 * were posted. A login that cannot finish at once is stored in the host and answered after the
 * user change notice. The user, the command handlers and the notification center are shared by the
 * process, so SetUp resets the user and reinstalls the handlers, and TearDown removes the
 * observers and resets the user again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/account/data/AccountNotifications.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/foundation/sqliteObject.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/WebPageTrust.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppLoginCommands.h"
#include "tests/app/webapp/screens/WebAppHostFixture.h"

namespace {

using T = WebAppCommandTable;
constexpr const char* kLoginPath = UserAuthorityActions::kUserLoginPath;

// Adds to the host fixture a log of the account notifications, in the order they were posted, and
// helpers to sign a user in and to read the page's events.
class WebAppLoginCommandsTest : public WebAppHostFixture {
 protected:
  void SetUp() override {
    WebAppHostFixture::SetUp();
    // The user and facility tables live in this folder, which a fresh scratch home may not have
    // yet.
    std::filesystem::create_directories(sqliteObject::storeFolder());
    AppState::shared().resetState();
    // Puts the login handlers back, since a test that cleared one with setHandler leaves the
    // shared table without it.
    WebAppLoginCommands::reinstall();
    for (const char* name : {AccountNotifications::kToPresentUserLoginComponent, AccountNotifications::kUserInviteCode,
                             AccountNotifications::kAutoLoginThreadOver, AccountNotifications::kUserLoginDismiss,
                             AccountNotifications::kUserDidChanged}) {
      tokens.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
          name, nullptr, [this, name](const NSNotification& note) {
            // An entry is the name, followed by "=" and the value as JSON if there is one:
            // "AutoLoginThreadOver=true" with a value, plain "UserDidChanged" without.
            std::string entry = name;
            if (note.userInfo.is_object() && note.userInfo.contains(AccountNotifications::kValueKey))
              entry += "=" + note.userInfo[AccountNotifications::kValueKey].dump();
            posted.push_back(entry);
          }));
    }
  }
  void TearDown() override {
    // The observers hold `this`, so they must be gone before the fixture is destroyed.
    for (auto token : tokens) NSNotificationCenter::defaultCenter().removeObserver(token);
    AppState::shared().resetState();
    WebAppHostFixture::TearDown();
  }
  // Replaces the whole user. bLogin is true for any ids, so signIn(0, ...) gives a user who is
  // logged in but has no loginId yet. The qm_opac entry has loginId 1 of its own, whatever is
  // passed here.
  static void signIn(int64_t loginId, int64_t boundId, const std::string& inviteCode) {
    auto user = std::make_shared<User_Infor>();
    user->bLogin = true;
    user->userTypeCode = 1;
    user->name = "li";
    user->loginId = loginId;
    user->boundId = boundId;
    user->inviteCode = inviteCode;
    user->dictAccountInfo = Json{{"main_account", {{"loginId", loginId}, {"uid", "u-1"}}},
                                 {"qm_opac", {{"loginId", 1}, {"uname", "card-1"}, {"pwd", "x"}}}};
    AppState::shared().setUserInfor(std::move(user));
  }
  // The events of `name` the page got so far.
  std::vector<Json> answers(WebAppViewController& host, const std::string& name) {
    std::vector<Json> found;
    for (const auto& trigger : pageOf(host)->script().triggers)
      if (trigger.name == name) found.push_back(trigger.userInfo);
    return found;
  }

  std::vector<std::string> posted;
  std::vector<NSNotificationCenter::ObserverToken> tokens;
};

TEST_F(WebAppLoginCommandsTest, LoginStatusTestsTheAccountOrThePayloadsLoginId) {
  auto host = push();
  command(*host, T::kLoginStatus, Json::object());
  signIn(2, 0, "");
  // The user now has loginId 2 and boundId 0. An empty payload asks about the login itself and
  // gets "1".
  command(*host, T::kLoginStatus, Json::object());
  // The account "none" does not exist, but the payload's loginId, sent as text, equals the user's
  // 2, so the status is "1".
  command(*host, T::kLoginStatus, Json{{"accountKey", "none"}, {"loginId", "2"}});
  // The user has a qm_opac entry, yet the status is "0": having an entry is not enough in this
  // state.
  command(*host, T::kLoginStatus, Json{{"accountKey", "qm_opac"}});
  EXPECT_EQ(answers(*host, T::kLoginStatus),
            (std::vector<Json>{Json{{"status", "0"}, {"accountKey", ""}}, Json{{"status", "1"}, {"accountKey", ""}},
                               Json{{"status", "1"}, {"accountKey", "none"}},
                               Json{{"status", "0"}, {"accountKey", "qm_opac"}}}));
}

TEST_F(WebAppLoginCommandsTest, LoginAsksForTheCodeOrTheLoginScreenAsTheUserStands) {
  auto host = push();
  // There is no invite code, and this is asked for before anything else. The command is stored
  // with loginId 1 to wait for the login.
  signIn(0, 1, "");
  command(*host, T::kLogin, Json{{"accountKey", "qm_opac"}});
  EXPECT_EQ(posted, std::vector<std::string>{"UserInviteCodeNotification=1"}) << "even though the account is bound";
  EXPECT_EQ(host->nextCommand().entry()["loginId"], 1);

  posted.clear();
  // With an invite code but no loginId the login screen is asked for. Both commands ask, and only
  // the second, with n 2, stays stored.
  signIn(0, 0, "IC");
  command(*host, T::kLogin, Json{{"accountKey", "qm_opac"}, {"n", 1}});
  command(*host, T::kLogin, Json{{"accountKey", "qm_opac"}, {"n", 2}});
  EXPECT_EQ(posted, (std::vector<std::string>{"ToPresentUserLoginComponent=1", "ToPresentUserLoginComponent=1"}));
  EXPECT_EQ(host->nextCommand().entry()["userInfo"]["n"], 2) << "the later command replaces the stored one";
  EXPECT_TRUE(answers(*host, T::kLogin).empty());

  signIn(1, 1, "IC");
  // The host replays its stored command on this notice. The user must be set first, because the
  // replay tests the new login state.
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  ui->advance(0.1);
  EXPECT_EQ(answers(*host, T::kLogin), (std::vector<Json>{Json{{"status", "1"}, {"accountKey", "qm_opac"}}}))
      << "the stored command is answered once the login is done";
}

TEST_F(WebAppLoginCommandsTest, AGuestGoesToTheLoginScreenAndAStoredNameLogsInSilently) {
  // The reply has loginId 0, and the login still counts as done for a command that names no
  // account.
  service.onText(kLoginPath, R"({"result":1,"msg":{"uid":"u-5","uname":"wang","loginId":0}})");
  auto host = push();
  // After the reset there is no user name, so there is nothing to log in with silently.
  command(*host, T::kLogin, Json::object());
  EXPECT_EQ(posted, std::vector<std::string>{"ToPresentUserLoginComponent=0"});
  EXPECT_EQ(service.requestCount(kLoginPath), 0u) << "no request for a guest";

  posted.clear();
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.name = "wang";
    user.errorCode = 601;
  });
  command(*host, T::kLogin, Json::object());
  EXPECT_EQ(posted, std::vector<std::string>{"ToPresentUserLoginComponent=0"}) << "601 is not retried";

  posted.clear();
  // With the error code cleared and the name still stored, the same command logs in through the
  // service without showing a screen.
  AppState::shared().updateUserInfor([](User_Infor& user) { user.errorCode = 0; });
  command(*host, T::kLogin, Json{{"accountKey", ""}});
  // The request finishes later on the main loop, and the notification is the sign that the login
  // is over.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !posted.empty(); }, 15));
  ui->advance(0.1);
  EXPECT_EQ(posted, std::vector<std::string>{"AutoLoginThreadOver=true"});
  EXPECT_EQ(answers(*host, T::kLogin), (std::vector<Json>{Json{{"status", "1"}, {"accountKey", ""}}}));
  EXPECT_TRUE(AppState::shared().userInfor()->bLogin);
  EXPECT_EQ(AppState::shared().userInfor()->uuid, "u-5");
}

TEST_F(WebAppLoginCommandsTest, AccountDataAndPageLoginsOnlyForServiceHosts) {
  {
    // The inner block limits the changed settings to these three checks; the fixture's own service
    // hosts apply again after it.
    SettingsOverride hosts(Json{{"serviceHosts", {{"appsHost", "http://host.test"}}}});
    // A host matches only as a whole or behind a dot. Here the known name is followed by more
    // labels, and in the next line it is merely the end of a longer word; m.host.test is a real
    // subdomain.
    EXPECT_FALSE(WebPageTrust::isServiceHost("http://host.test.evil.test/x"));
    EXPECT_FALSE(WebPageTrust::isServiceHost("http://evilhost.test/x"));
    EXPECT_TRUE(WebPageTrust::isServiceHost("http://m.host.test/x"));
  }
  signIn(1, 1, "IC");
  auto host = push();
  command(*host, T::kGetUserinfo, Json{{"accountKey", "qm_opac"}});
  command(*host, T::kGetUserinfo, Json{{"accountKey", "none"}});
  const auto data = answers(*host, T::kGetUserinfo);
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0]["uname"], "card-1") << "the entry as the login reply gave it";
  // A missing account still gets an event, with no data, so the page is not left waiting.
  EXPECT_TRUE(data[1].is_null()) << "no entry: the bare event";

  FakeService market;
  market.onText("/app", "<html><title>app</title></html>");
  auto app = std::make_shared<RssAppInfo>();
  app->siteAppUrl = market.url("/app");
  auto foreign = push([&](WebAppViewController& h) {
    h.options().setWebAppHomeLink(market.url("/app"));
    // The binding lets this page's commands through in general, so what is refused below is
    // refused for account data and logins alone.
    h.options().setWebAppInfo(app);
  });
  command(*foreign, T::kGetUserinfo, Json{{"accountKey", "qm_opac"}});
  // The login address is on a service host, so it is the host of the asking page that stops the
  // request.
  command(*foreign, T::kThirdLogin, Json{{"loginUrl", service.url(kLoginPath)}});
  command(*foreign, T::kLoginStatus, Json::object());
  EXPECT_TRUE(answers(*foreign, T::kGetUserinfo).empty()) << "a page of another host gets no account data";
  EXPECT_EQ(answers(*foreign, T::kLoginStatus).size(), 1u) << "its other commands work";
  // Gives a request time to arrive before the count of zero is taken.
  ui->advance(0.5);
  EXPECT_EQ(service.requestCount(kLoginPath), 0u);
}

TEST_F(WebAppLoginCommandsTest, APageLoginStoresTheUserAndTellsTheClient) {
  service.onText("/third", R"({"result":1,"msg":{"uid":"u-7","uname":"zhao","fid":"F7"}})");
  auto host = push();
  // Neither address may start a login: the first has no host, and the second is not on a service
  // host.
  command(*host, T::kThirdLogin, Json{{"loginUrl", "http:"}});
  command(*host, T::kThirdLogin, Json{{"loginUrl", "http://elsewhere.test/login"}});
  ui->advance(0.3);
  EXPECT_EQ(service.requestCount("/third"), 0u);

  command(*host, T::kThirdLogin, Json{{"loginUrl", service.url("/third")}});
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !posted.empty(); }, 15));
  // The screens are popped after the login, and this gives the stack time to reach its root.
  ui->advance(0.6);
  // The login screen is told to close before the user change is announced.
  EXPECT_EQ(posted, (std::vector<std::string>{"UserLoginDismissNotification=true", "UserDidChanged"}));
  EXPECT_EQ(stackNames(), std::vector<std::string>{"list"}) << "back to the root of the stack";
  EXPECT_EQ(AppState::shared().userInfor()->name, "zhao");
  // One login leaves one row in each of the two tables.
  EXPECT_EQ(marrowLitSqlite().countInTable(marrowLitSqlite::kUserTable), 1);
  EXPECT_EQ(marrowLitSqlite().countInTable(marrowLitSqlite::kFacilityTable), 1);
}

}  // namespace
