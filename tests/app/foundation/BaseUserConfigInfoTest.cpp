/*
 * Checks what the user-information classes answer from the user and unit records held in AppState,
 * and how a repeated login replaces those records. Each test installs a fresh user record and then
 * calls the static getters, which read whatever record is current. BaseUserConfigInfo gives the
 * general answers, while VeldoUserConfigInfo and OpacUserConfigInfo give those of the two services
 * with their own accounts. The later tests run a login against a fake HTTP service, where success
 * swaps in new records and a failure must leave the old ones alone.
 */
#include "app/foundation/state/BaseUserConfigInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/foundation/SignedInAccount.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "tests/support/FakeService.h"

namespace {

class BaseUserConfigInfoTest : public ::testing::Test {
 protected:
  // The records live in a shared object that outlasts the test, so a user left behind would show
  // up in the next one.
  void TearDown() override { AppState::shared().resetState(); }

  // Starts from a default record each time, so a second call in one test drops the members set by
  // the first. The filling is finished before the record is published to AppState.
  void setUser(const std::function<void(User_Infor&)>& fill) {
    auto user = std::make_shared<User_Infor>();
    fill(*user);
    AppState::shared().setUserInfor(user);
  }
};

}  // namespace

// The ids are bit sets, and every required bit must be present: 3 holds 1 and 2, but 1 does not
// satisfy 2 or 3. Zero asks for no bit and so needs just the login; without a login even zero is
// refused.
TEST_F(BaseUserConfigInfoTest, LoginIdTestNeedsTheLoginAndEveryBit) {
  struct Case {
    bool loggedIn;
    int64_t loginId;
    int64_t required;
    bool allowed;
  };
  for (const Case& c : {Case{true, 3, 0, true}, Case{true, 3, 1, true}, Case{true, 3, 2, true},
                        Case{true, 3, 3, true}, Case{true, 1, 1, true}, Case{true, 1, 2, false},
                        Case{true, 1, 3, false}, Case{false, 3, 0, false}, Case{false, 3, 1, false},
                        Case{false, 3, 3, false}}) {
    // Both ids get the same value, so one expected column serves the authorised and the bound
    // check.
    setUser([&](User_Infor& user) {
      user.bLogin = c.loggedIn;
      user.loginId = c.loginId;
      user.boundId = c.loginId;
    });
    EXPECT_EQ(BaseUserConfigInfo::isAuthorizedWithRequireLoignID(c.required), c.allowed)
        << c.loggedIn << " " << c.loginId << " " << c.required;
    EXPECT_EQ(BaseUserConfigInfo::isBoundedWithRequireAppLoignID(c.required), c.allowed);
  }
}

TEST_F(BaseUserConfigInfoTest, UidFallsBackToTheUserName) {
  setUser([](User_Infor& user) { user.name = "wang"; });
  EXPECT_EQ(BaseUserConfigInfo::getUserUID(), "wang");
  setUser([](User_Infor& user) {
    user.name = "wang";
    user.uuid = "u-1";
  });
  EXPECT_EQ(BaseUserConfigInfo::getUserUID(), "u-1");
  // No area was set on this user, so this is the default.
  EXPECT_EQ(BaseUserConfigInfo::getAreaIDString(), "274");
}

// Both an empty id and the text "0" count as no unit.
TEST_F(BaseUserConfigInfoTest, UnitIsKnownOnlyForARealPlatformId) {
  for (const auto& [fid, known] : {std::pair{"", false}, std::pair{"0", false}, std::pair{"12", true}}) {
    setUser([&](User_Infor& user) { user.ppFidStr = fid; });
    EXPECT_EQ(BaseUserConfigInfo::isUserAlreadyHadFacilityInfor(), known) << fid;
  }
}

// Numbers may arrive as text: "2" is read as 2. When homeConfig exists its members win, so dwtype
// is 1 and not 9, and hometype is 3 and not the unit's 4.
TEST_F(BaseUserConfigInfoTest, HomeConfigurationAndItsFallbacks) {
  setUser([](User_Infor& user) {
    user.dictCodeInfo = {{"dwtype", "2"}};
    user.dictUnitConfig = {{"hometype", 4}, {"weburl", "http://unit"}};
  });
  EXPECT_EQ(BaseUserConfigInfo::getShowDwtype(), 2) << "without homeConfig: the code information itself";
  EXPECT_EQ(BaseUserConfigInfo::getHomepagetype(), 4) << "without homeConfig: the unit configuration";
  EXPECT_EQ(BaseUserConfigInfo::getHomepageWebLink(), "http://unit");
  // The display name has no fallback outside homeConfig.
  EXPECT_FALSE(BaseUserConfigInfo::getHomepageDisplayname());

  setUser([](User_Infor& user) {
    user.dictCodeInfo = {{"dwtype", 9},
                         {"homeConfig", {{"dwtype", 1}, {"hometype", "3"}, {"weburl", "http://home"},
                                         {"displayname", "首页"}}}};
    user.dictUnitConfig = {{"hometype", 4}};
  });
  EXPECT_EQ(BaseUserConfigInfo::getShowDwtype(), 1);
  EXPECT_EQ(BaseUserConfigInfo::getHomepagetype(), 3);
  EXPECT_EQ(BaseUserConfigInfo::getHomepageWebLink(), "http://home");
  EXPECT_EQ(BaseUserConfigInfo::getHomepageDisplayname(), "首页");
}

// Login id 1 selects qm_opac and 2 selects qm_veldo. Although 3 is a valid combination of bits in
// the permission check, it names no single account, so the lookups give nothing.
TEST_F(BaseUserConfigInfoTest, AccountDictionariesByLoginId) {
  setUser([](User_Infor& user) {
    user.dictAccountInfo = {{"qm_opac", {{"uname", "reader"}, {"pwd", ""}, {"tiptitle", "绑定图书馆"}}},
                            {"qm_veldo", {{"uname", "student"}, {"loginUrl", "http://v/login"}}},
                            {"main_account", {{"uid", "u-1"}}}};
  });
  EXPECT_EQ(BaseUserConfigInfo::getAppKeyInAccountDictInfoWithAppLoginid(1), "qm_opac");
  EXPECT_EQ(BaseUserConfigInfo::getAppKeyInAccountDictInfoWithAppLoginid(2), "qm_veldo");
  EXPECT_FALSE(BaseUserConfigInfo::getAppKeyInAccountDictInfoWithAppLoginid(3));
  EXPECT_EQ(BaseUserConfigInfo::getUserAccountNameWithAppLoignID(1), "reader");
  EXPECT_FALSE(BaseUserConfigInfo::getUserAccountPswdWithAppLoignID(1)) << "an empty member is nothing";
  EXPECT_EQ(BaseUserConfigInfo::getAuthorizeURLStringWithAppLoignID(2), "http://v/login");
  EXPECT_FALSE(BaseUserConfigInfo::getUserBoundURLStringWithAppLoignID(2));
  EXPECT_FALSE(BaseUserConfigInfo::getUserAccountNameWithAppLoignID(3));
  // An empty key means the main account; an unknown key gives JSON null, not an empty object.
  EXPECT_EQ(BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey("")["uid"], "u-1");
  EXPECT_EQ(BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey("qm_veldo")["uname"], "student");
  EXPECT_TRUE(BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey("other").is_null());

  // Tips are filled member by member: the account's own title is kept, and the two texts it lacks
  // come from the defaults. Without an account all three are defaults.
  Json tips = BaseUserConfigInfo::getLoginTipDictFromAccountInfoWithAppLoginid(1);
  EXPECT_EQ(tips, (Json{{"tiptitle", "绑定图书馆"}, {"tipuname", "学号/借阅证号/邮箱/手机号"}, {"tippwd", "密码"}}));
  tips = BaseUserConfigInfo::getLoginTipDictFromAccountInfoWithAppLoginid(3);
  EXPECT_EQ(tips, (Json{{"tiptitle", "提示：绑定账户后您才能使用此功能"},
                        {"tipuname", "学号/借阅证号/邮箱/手机号"},
                        {"tippwd", "密码"}}));
}

TEST_F(BaseUserConfigInfoTest, CoursePlatformAccount) {
  setUser([](User_Infor& user) { user.dictAccountInfo = {{"qm_veldo", Json::object()}}; });
  EXPECT_FALSE(VeldoUserConfigInfo::getUserRoleID()) << "an account without members gives nothing";
  setUser([](User_Infor& user) {
    user.uuid = "base";
    user.ppFidStr = "88";
    user.dictAccountInfo = {{"qm_veldo", {{"uid", 4711}}}};
    user.dictUnitConfig = {{"mirror", {{"host", "m"}}}};
  });
  // Once the account has some member, a missing role comes back as this text and no longer as an
  // empty value.
  EXPECT_EQ(VeldoUserConfigInfo::getUserRoleID(), "(null)");
  // The account's numeric uid is turned into text and is separate from the user's own uuid, which
  // the base class returns below.
  EXPECT_EQ(VeldoUserConfigInfo::getUserUID(), "4711");
  EXPECT_EQ(BaseUserConfigInfo::getUserUID(), "base");
  EXPECT_EQ(VeldoUserConfigInfo::getFacilityIDString(), "88");
  EXPECT_TRUE(VeldoUserConfigInfo::isMirrorConfig());
  EXPECT_EQ(VeldoUserConfigInfo::getMirrorConfigDict(), (Json{{"host", "m"}}));

  // An empty mirror object counts as no mirror, and the getter then gives null instead of the
  // empty object.
  setUser([](User_Infor& user) { user.dictUnitConfig = {{"mirror", Json::object()}}; });
  EXPECT_FALSE(VeldoUserConfigInfo::isMirrorConfig());
  EXPECT_TRUE(VeldoUserConfigInfo::getMirrorConfigDict().is_null());

  VeldoUserConfigInfo::setFacilitySystemType(2);
  EXPECT_EQ(VeldoUserConfigInfo::getFacilitySystemType(), 2);
}

// The library service takes its unit id from rzFidStr, whereas the course platform above uses
// ppFidStr.
TEST_F(BaseUserConfigInfoTest, LibraryServiceAnswers) {
  setUser([](User_Infor& user) {
    user.rzFidStr = "R5";
    user.mailAddress = "a@example.org";
  });
  EXPECT_EQ(OpacUserConfigInfo::getFacilityIDString(), "R5");
  OpacUserConfigInfo::setRzMailAddress("other@example.org");
  // The answer comes from the user record, also after a different value went through the setter.
  EXPECT_EQ(OpacUserConfigInfo::getRzMailAddress(), "a@example.org");
  for (const std::string& host :
       {OpacUserConfigInfo::getBookDomain(), OpacUserConfigInfo::getEngDomain(), OpacUserConfigInfo::getJourDomain(),
        OpacUserConfigInfo::getNpDomain(), OpacUserConfigInfo::getQwDomain(), OpacUserConfigInfo::getWebDomain(),
        OpacUserConfigInfo::getSorbuDomain(), OpacUserConfigInfo::getFeedbackDomain()}) {
    EXPECT_FALSE(host.empty()) << "every host is a setting";
  }
}

namespace {

// The values differ from the records in SetUp, so a test can tell a replaced record from a kept
// one. The uid occurs twice, u-9 for the user and v9 for the course account, to tell the two
// lookups apart.
const char* kLoginReply = R"({"result":1,"msg":{"schoolname":"师范大学","fid":"300","rzfid":"R300",
  "uid":"u-9","uname":"chen","loginId":3,"accountInfo":{"qm_veldo":{"uid":"v9"}}}})";

// Starts with a logged-in user whose qm_opac account alone has a login address. Login id 1 can
// therefore be repeated against the fake service, while id 2 has nowhere to go.
class ReauthorisationTest : public BaseUserConfigInfoTest {
 protected:
  void SetUp() override {
    setUser([this](User_Infor& user) {
      user.bLogin = true;
      user.name = "chen";
      user.uuid = "u-old";
      user.loginId = 1;
      user.dictAccountInfo = {{"qm_opac", {{"loginUrl", service.url("/login")}}}};
    });
    auto unit = std::make_shared<facility_Infor>();
    unit->facilityName = "旧单位";
    AppState::shared().setFacilityInfor(unit);
  }

  // As a member it is constructed before SetUp asks it for the address, and each test gets its
  // own, so request counts start at zero.
  FakeService service;
};

}  // namespace

TEST_F(ReauthorisationTest, CannedLoginReplyBecomesTheCurrentRecords) {
  service.onText("/login", kLoginReply);
  EXPECT_TRUE(BaseUserConfigInfo::authorizeUserWithRequireLoignID(1));
  // No token, time or signature is added to the stored address.
  EXPECT_EQ(service.lastRequest("/login").query.size(), 0u) << "the login address goes as it is";
  auto user = AppState::shared().userInfor();
  auto unit = AppState::shared().facilityInfor();
  EXPECT_EQ(user->uuid, "u-9");
  EXPECT_EQ(user->loginId, 3);
  EXPECT_TRUE(user->bLogin);
  EXPECT_EQ(unit->facilityName, "师范大学");
  EXPECT_EQ(unit->ppFidStr, "300");
  // The account dictionary must be taken over as well, since the course uid is read from there.
  EXPECT_EQ(VeldoUserConfigInfo::getUserUID(), "v9");
}

// The first case sends a valid login body with status 500, so the status alone must be enough to
// refuse it.
TEST_F(ReauthorisationTest, FailuresKeepTheCurrentRecords) {
  struct Case {
    const char* name;
    int status;
    const char* body;
  };
  for (const Case& c : {Case{"server error", 500, kLoginReply}, Case{"empty body", 200, ""},
                        Case{"refused", 200, R"({"result":0,"errorCode":601,"errorMsg":"密码错误"})"},
                        Case{"no json", 200, "<html>"}}) {
    service.onText("/login", c.body, c.status);
    auto before = AppState::shared().userInfor();
    EXPECT_FALSE(BaseUserConfigInfo::authorizeUserWithRequireLoignID(1)) << c.name;
    // Compares pointers: the record itself must stay in place, and an equal copy would not do.
    EXPECT_EQ(AppState::shared().userInfor(), before) << c.name;
    EXPECT_EQ(AppState::shared().facilityInfor()->facilityName, "旧单位") << c.name;
  }
  EXPECT_FALSE(BaseUserConfigInfo::authorizeUserWithRequireLoignID(2)) << "no account, no login address";
  // The four cases made one request each; the call with id 2 ended before sending anything.
  EXPECT_EQ(service.requestCount("/login"), 4u);
}

// The libraries below the state (the group store, the shelf's download queue) ask
// through SignedInAccount; the state's answers must be in place in a program that links it.
TEST_F(ReauthorisationTest, TheLibrariesBelowTheStateReachTheSameAccount) {
  // Read before the login, so that the change to u-9 below is seen to come through the same path.
  EXPECT_EQ(SignedInAccount::uid(), "u-old");
  service.onText("/login", kLoginReply);
  EXPECT_TRUE(SignedInAccount::authorize(1));
  EXPECT_EQ(SignedInAccount::uid(), "u-9");
  EXPECT_EQ(SignedInAccount::uid(), BaseUserConfigInfo::getUserUID());
  EXPECT_FALSE(SignedInAccount::authorize(2)) << "no account, no login address";
}

// A reader on another thread must get a complete uid at any moment of the swap. An empty or
// half-written text would be counted in odd.
TEST_F(ReauthorisationTest, ReadersDuringARelogInSeeOldOrNewUser) {
  service.onText("/login", kLoginReply);
  std::atomic<bool> done{false};
  std::atomic<int> odd{0};
  std::thread reader([&] {
    while (!done) {
      const std::string uid = BaseUserConfigInfo::getUserUID();
      if (uid != "u-old" && uid != "u-9") ++odd;
    }
  });
  // An expectation that continues after a failure matters here: leaving the test early would
  // destroy a thread not yet joined, which ends the program.
  EXPECT_TRUE(BaseUserConfigInfo::authorizeUserWithRequireLoignID(1));
  done = true;
  // After the join no reader is running, so the count read next is final.
  reader.join();
  EXPECT_EQ(odd, 0);
}
