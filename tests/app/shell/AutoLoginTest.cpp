/*
 * Follows the stored account through a launch: restoring the user, logging in against the fake
 * service, and what waits for the outcome, such as push registration and the user data timer. A
 * stored user counts as logging in until the reply arrives, and then either takes over the reply's
 * record or stays signed out with the old one. The tests also cover the versioned score files and
 * the move of an older database account to the defaults and the keychain. Replies are set up
 * before the launch, because the login begins within it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/account/data/UserAuthorityActions.h"
#include "app/account/screens/UserLogout.h"
#include "app/foundation/state/OldOpacUserConfiginfo.h"
#include "app/resource/data/store/UserInfoMationTool.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/petal/data/NewPetalArchives.h"
#include "app/petal/data/records/NewPetalVersionModel.h"
#include "app/petal/data/PetalApi.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/shell/FlowerConfigRefresh.h"
#include "app/shell/StartupAccount.h"
#include "platform/core/NSTimer.h"
#include "platform/net/HttpCookieStorage.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/app/shell/LaunchFixture.h"

namespace {

constexpr const char* kLoginPath = UserAuthorityActions::kUserLoginPath;

class AutoLoginTest : public LaunchFixture {
 protected:
  std::shared_ptr<const User_Infor> user() const { return AppDelegate::sharedDelegate().userInfor(); }
  size_t requestsTo(const std::string& path) const { return service->requestCount(path); }
  // Waits until `count` requests reached the path (they run on global queues).
  bool awaitRequests(const std::string& path, size_t count) {
    // Holds as soon as the count is reached or passed, so a test that needs an exact number has to
    // compare it again afterwards.
    return RunLoop::main().runUntil([&] { return requestsTo(path) >= count; }, 20);
  }
};

TEST_F(AutoLoginTest, WithoutAStoredUserPushRegistrationStartsAtOnce) {
  launch();
  // With no login to wait for, registration is not put off; compare the failed login below, where
  // it follows the outcome.
  EXPECT_TRUE(XGPush::isStarted()) << "within the launch itself";
  EXPECT_FALSE(delegate->isAutoLoginRunning());
  // Gives a login that should not happen the time to show itself before its absence is checked.
  RunLoop::main().runFor(2);
  EXPECT_TRUE(loginOutcomes.empty()) << "no AutoLoginThreadOver";
  EXPECT_EQ(requestsTo(kLoginPath), 0u);
  EXPECT_EQ(user()->loginStatus, 0);
  EXPECT_EQ(user()->userTypeCode, 0);
}

TEST_F(AutoLoginTest, AFailedLoginKeepsTheRestoredUserSignedOut) {
  // The server error carries a body that would pass as a success, so it is the status of 500 that
  // has to reject it.
  const struct {
    const char* name;
    int status;
    const char* body;
  } replies[] = {{"empty", 200, ""},
                 {"server error", 500, "{\"result\":1,\"msg\":{\"uname\":\"x\"}}"},
                 {"refused", 200, "{\"result\":0,\"errorCode\":3,\"errorMsg\":\"no\"}"},
                 {"not JSON", 200, "<html>"}};
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply.name);
    // Each reply gets a fresh fixture. The framework has already called SetUp once, so the
    // teardown comes first, and the last SetUp of the loop is matched by the framework's own
    // TearDown.
    TearDown();
    SetUp();
    storeUser("li", "u1");
    service->onText(kLoginPath, reply.body, reply.status);
    // The cookie storage is shared by the process; it is emptied so that the stored session below
    // is the one the login sends.
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    HttpCookie cookie;
    cookie.name = "JSESSIONID";
    cookie.value = "stored";
    // Must match the host of the fake service, or the cookie would not go out with the login.
    cookie.domain = "127.0.0.1";
    HttpCookieStorage::sharedHTTPCookieStorage().setCookie(cookie);
    defaults().setString("1700000000", UserLogout::kGroupOpenTimeKey);

    launch();
    EXPECT_EQ(user()->name, "li") << "the stored user is restored";
    // The status is 1 only between the launch and the outcome; after the failure it is back to 0.
    EXPECT_EQ(user()->loginStatus, 1) << "while the login runs";
    EXPECT_EQ(user()->userTypeCode, 1);
    EXPECT_EQ(AppDelegate::sharedDelegate().facilityInfor()->ppFidStr, "");  // no stored unit
    EXPECT_EQ(defaults().stringForKey(AppDelegate::kWapDomainKey), "m.client.test");
    ASSERT_TRUE(waitForLogin());
    EXPECT_EQ(loginOutcomes, std::vector<bool>{false});
    EXPECT_FALSE(user()->bLogin);
    EXPECT_EQ(user()->loginStatus, 0);
    EXPECT_EQ(user()->uuid, "u1") << "a rejected reply changes nothing of the record";
    EXPECT_EQ(user()->name, "li");
    EXPECT_EQ(defaults().stringForKey(UserLogout::kGroupOpenTimeKey), "");
    EXPECT_TRUE(XGPush::isStarted()) << "push registration follows the login";
    EXPECT_EQ(delegate->timer(), nullptr);
    EXPECT_EQ(service->lastRequest(kLoginPath).cookie("JSESSIONID"), "stored");
    // The login is carried by the cookie checked above; nothing is passed in the query.
    EXPECT_EQ(service->lastRequest(kLoginPath).query.size(), 0u);
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
  }
}

TEST_F(AutoLoginTest, ASuccessfulLoginSignsTheUserInUnderThePhoneNumber) {
  storeUser("li", "u1");
  // The uid equals the stored user's, so the row is to be replaced. The reply holds two unit ids,
  // and the facility must take fid (9), not rzfid (7).
  service->onJson(kLoginPath, Json{{"result", 1},
                                   {"msg",
                                    {{"uid", "u1"}, {"uname", "li2"}, {"maintype", 2}, {"phone", "13800000000"},
                                     {"email", "li@mail.test"}, {"fid", "9"}, {"rzfid", "7"}, {"schoolname", "学校"},
                                     {"loginId", 1}}}});
  launch();
  ASSERT_TRUE(waitForLogin());
  EXPECT_EQ(loginOutcomes, std::vector<bool>{true});
  EXPECT_TRUE(user()->bLogin);
  EXPECT_EQ(user()->userTypeCode, 1);
  EXPECT_EQ(user()->loginStatus, 0);
  // Memory and database differ here: the published record is named after the phone, while the
  // stored row below keeps li2.
  EXPECT_EQ(user()->name, "13800000000") << "main account type 2 signs in with the phone";
  EXPECT_EQ(AppDelegate::sharedDelegate().facilityInfor()->ppFidStr, "9");

  marrowLitSqlite store;
  // Reads the rows into the store object; the array taken next is filled by this call.
  ASSERT_TRUE(store.EnumInforOfUser());
  const auto rows = store.arrayDataOf<User_Infor>();
  ASSERT_EQ(rows.size(), 1u) << "the stored user is replaced, not added to";
  EXPECT_EQ(rows.front()->name, "li2") << "the stored row keeps the reply's name";
  // The user data timer exists only after a successful login; the failed one above leaves it null.
  ASSERT_NE(delegate->timer(), nullptr);
  EXPECT_TRUE(delegate->timer()->isValid());

  // Looked for before a NoteSqlite is made here, so that this object cannot be what created the
  // file.
  EXPECT_TRUE(std::filesystem::exists(sqliteObject::storeFolder() + "/" + NoteSqlite::kFileName));
  NoteSqlite notes;
  for (const char* table : {NoteSqlite::kNoteTable, NoteSqlite::kNoteFileTable, NoteSqlite::kImageTable,
                            NoteSqlite::kReplyCacheTable}) {
    EXPECT_TRUE(notes.hasTable(table)) << table;
  }
}

TEST_F(AutoLoginTest, OneUserDataTimerRunsAfterTheLoginAndTheRootsStart) {
  storeUser("li", "u1");
  service->onJson(kLoginPath, Json{{"result", 1}, {"msg", {{"uid", "u1"}, {"uname", "li"}}}});
  // Another user's entry comes first, so taking the first one would give a visit count of 1
  // instead of 42.
  service->onJson(PetalApi::kUsersTongPath,
                  Json{{"result", true},
                       {"data", {{"list", Json::array({{{"uid", "other"}, {"count", {{"pv", 1}}}},
                                                       {{"uid", "u1"}, {"count", {{"pv", 42}}}}})}}}});
  launch();
  ASSERT_TRUE(waitForLogin());
  ASSERT_TRUE(awaitRequests(PetalApi::kUsersTongPath, 1)) << "the timer fires once at its start";
  // Starting again fires at once and has to replace the running timer, not add a second one.
  delegate->startTimerForUserData();  // the root's start at the user change
  ASSERT_TRUE(awaitRequests(PetalApi::kUsersTongPath, 2));
  // Two requests so far and one for each of the two intervals make 4. Had the first timer gone on
  // beside the second, there would be 6.
  RunLoop::main().runFor(AppDelegate::kUserDataInterval * 2);
  ASSERT_TRUE(awaitRequests(PetalApi::kUsersTongPath, 4));
  // Leaves time for a surplus request to arrive before the exact count is compared.
  RunLoop::main().runFor(1);
  EXPECT_EQ(requestsTo(PetalApi::kUsersTongPath), 4u) << "one timer: once per 120 seconds";
  EXPECT_EQ(service->lastRequest(PetalApi::kUsersTongPath).queryValue("uid"), "u1");

  ASSERT_TRUE(RunLoop::main().runUntil([] { return UserInfoMationTool::shareInfoMationTool().personMation() != nullptr; }));
  EXPECT_EQ(UserInfoMationTool::shareInfoMationTool().personMation()->visitCount, 42) << "the user's own entry";

  delegate->removetimerForuserData();
  // Two full intervals without a request show that the timer is really stopped.
  RunLoop::main().runFor(AppDelegate::kUserDataInterval * 2);
  EXPECT_EQ(requestsTo(PetalApi::kUsersTongPath), 4u);
}

TEST_F(AutoLoginTest, CourseScoreStageFilesFollowTheServersVersion) {
  std::filesystem::create_directories(sqliteObject::storeFolder());
  NewPetalVersionModel stored;
  stored.fversion = 5;
  ASSERT_TRUE(NewPetalArchives::saveVersion(stored));
  Json version = {{"result", 1}, {"flowerVersion", {{"fversion", 3}, {"createdate", "c"}}}};
  // The handler holds the version by reference, so changing it later in the test changes the next
  // answer. Type 1 asks for the version, any other type for the rules.
  service->on(FlowerConfigRefresh::kFlowerScoreStatusPath, [&](const FakeService::Request& request) {
    FakeService::Answer answer;
    answer.contentType = "application/json";
    answer.body = request.queryValue("type") == "1"
                      ? version.dump()
                      : Json{{"scoreStatus", Json::array({{{"petals", 1}, {"stage", 1}}, {{"petals", 5}},
                                                          {{"petals", 4}, {"stage", 2}}, {{"petals", 4}}})}}.dump();
    return answer;
  });
  const std::string path = FlowerConfigRefresh::kFlowerScoreStatusPath;

  // The update runs to its end within the call, so requests and files can be checked right after
  // it.
  FlowerConfigRefresh::updateNewPetalFiles();
  EXPECT_EQ(requestsTo(path), 1u) << "an older server version stops after the first request";
  EXPECT_EQ(NewPetalArchives::loadVersion()->fversion, 5);
  EXPECT_FALSE(NewPetalArchives::loadConfig());

  // 0 is lower than the stored 5 too, but unlike 3 it does not stop the update.
  version["flowerVersion"]["fversion"] = 0;
  FlowerConfigRefresh::updateNewPetalFiles();
  EXPECT_EQ(NewPetalArchives::loadVersion()->fversion, 0) << "a version of 0 always rewrites both files";
  const auto rules = NewPetalArchives::loadConfig();
  // One group for each petal count from 1 to 4, found at the count less one: the two rules for 4
  // petals land at index 3, with or without a stage. The rule for 5 has no group.
  ASSERT_EQ(rules->size(), 4u);
  EXPECT_EQ((*rules)[0].size(), 1u);
  EXPECT_EQ((*rules)[1].size(), 0u);
  EXPECT_EQ((*rules)[3].size(), 2u) << "petals 5 are dropped";
  EXPECT_EQ(service->lastRequest(path).queryValue("type"), "0");

  service->on(FlowerConfigRefresh::kFlowerScoreStatusPath, FakeService::Answer{500});
  // The file from the previous update is removed first; otherwise finding it would say nothing
  // about this run.
  std::filesystem::remove(NewPetalArchives::configPath());
  FlowerConfigRefresh::updateNewPetalFiles();
  EXPECT_FALSE(NewPetalArchives::loadConfig()) << "no answer, no files";
}

// Uses the launch fixture for its defaults and storage folder but calls the account step directly,
// without a launch.
class OlderAccountTest : public LaunchFixture {
 protected:
  // A user database of the older layout with one account.
  static void storeOlderAccount(const std::string& name, const std::string& password) {
    std::filesystem::create_directories(sqliteObject::storeFolder());
    marrowLitSqlite store;
    ASSERT_TRUE(store.createSqlite());
    // The table is written with raw SQL because its layout is the older one. Name and password are
    // stored encoded, as the reader decodes them; the facility is a number here and comes out as
    // the text 17.
    ASSERT_TRUE(StoreTestHome::execRaw(marrowLitSqlite::kFileName,
                                       "CREATE TABLE user_infor (name_ VARCHAR, pswd_ VARCHAR, facilityID INTEGER, "
                                       "userUID_ VARCHAR); INSERT INTO user_infor VALUES ('" +
                                           store.infoEncode(name) + "', '" + store.infoEncode(password) +
                                           "', 17, 'u9')"));
  }
};

TEST_F(OlderAccountTest, AGuestAccountIsCopiedNowhere) {
  storeOlderAccount("Guest", "pw");
  // A last version of 6.5 marks the start as an upgrade from the older layout.
  defaults().setString("6.5", AppDelegate::kLastVersionKey);
  StartupAccount::judgeNeedVerify();
  EXPECT_FALSE(OldOpacUserConfiginfo::getOldOpacUserInfoDic());
  EXPECT_FALSE(OldOpacUserConfiginfo::getOldOpacUserPswd());
  EXPECT_FALSE(defaults().boolForKey(AppDelegate::kNeedVerifyKey));
  EXPECT_FALSE(defaults().boolForKey(AppDelegate::kNeedPostUpdateUserKey));
  // The table is dropped only when an account has been moved, as in the next test.
  EXPECT_TRUE(marrowLitSqlite().hasTable(marrowLitSqlite::kUserTable)) << "its table stays";
}

TEST_F(OlderAccountTest, AnOlderAccountMovesToTheDefaultsAndTheKeychain) {
  storeOlderAccount("li", "pw");
  defaults().setString("6.5", AppDelegate::kLastVersionKey);
  StartupAccount::judgeNeedVerify();
  // The whole object is compared, so any extra key, such as a password, would fail as well.
  EXPECT_EQ(OldOpacUserConfiginfo::getOldOpacUserInfoDic(),
            (Json{{"opacUserName", "li"}, {"opacUserID", "u9"}, {"opacUserFacilityID", "17"}}));
  EXPECT_EQ(OldOpacUserConfiginfo::getOldOpacUserPswd(), "pw");
  EXPECT_FALSE(defaults().objectForKey(AppDelegate::kOpacUserInfoKey).contains("pswd"));
  // A value of pw would appear in the dump with its closing quote, whatever key it was stored
  // under.
  EXPECT_EQ(defaults().objectForKey(AppDelegate::kOpacUserInfoKey).dump().find("pw\""), std::string::npos)
      << "the password is not in the defaults";
  // Once the account is moved its source is gone, so a later start cannot move it a second time.
  EXPECT_FALSE(marrowLitSqlite().hasTable(marrowLitSqlite::kUserTable));
  EXPECT_TRUE(defaults().boolForKey(AppDelegate::kNeedVerifyKey));
  EXPECT_TRUE(defaults().boolForKey(AppDelegate::kNeedPostUpdateUserKey));

  // Later starts find the account in the defaults; a demand to verify stays.
  defaults().setString("8.0", AppDelegate::kLastVersionKey);
  StartupAccount::judgeNeedVerify();
  EXPECT_TRUE(defaults().boolForKey(AppDelegate::kNeedVerifyKey));
  // Clears the demand as a completed verification would; the next start must not raise it again
  // for an account that has already been moved.
  defaults().setBool(false, AppDelegate::kNeedVerifyKey);
  StartupAccount::judgeNeedVerify();
  EXPECT_FALSE(defaults().boolForKey(AppDelegate::kNeedVerifyKey));
  EXPECT_EQ(OldOpacUserConfiginfo::getOldOpacUserFacilityID(), "17");
}

TEST_F(AutoLoginTest, TheCourseCookieMarkIsResetAtEveryStart) {
  // Both the mark and its time are set as a previous run might leave them; the launch has to clear
  // the two together, even without a stored user.
  defaults().setBool(true, UserLogout::kHaveCourseCookieKey);
  defaults().setString("1700000000", UserLogout::kCourseCookieTimeKey);
  launch();
  EXPECT_FALSE(defaults().boolForKey(UserLogout::kHaveCourseCookieKey));
  EXPECT_EQ(defaults().stringForKey(UserLogout::kCourseCookieTimeKey), "");
}

}  // namespace
