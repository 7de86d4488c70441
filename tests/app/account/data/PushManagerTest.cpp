/*
 * Checks the device registration and logoff requests of PushManager and its handling of odd or
 * failed replies. The record passed in supplies the token and the unit, while the uid comes from
 * the current user in AppState, so SetUp fills that user first. Both paths answer with success
 * until a test scripts something else.
 */
#include "app/account/data/PushManager.h"

#include <gtest/gtest.h>

#include "app/foundation/state/AppState.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/TemporaryAppHome.h"

namespace {

class PushManagerTest : public TemporaryAppHome {
 protected:
  void SetUp() override {
    TemporaryAppHome::SetUp();
    AppState::shared().updateUserInfor([](User_Infor& user) {
      user.uuid = "u-42";
      user.name = "li";
    });
    service.onJson(PushManager::kRegisterPath, Json{{"result", 1}});
    service.onJson(PushManager::kLogoffPath, Json{{"result", 1}});
  }
  // Mirrors SetUp: the base is set up first and torn down last, so the shared state is changed and
  // reset while the app home stands.
  void TearDown() override {
    AppState::shared().resetState();
    TemporaryAppHome::TearDown();
  }
  // Returned by value because bind changes the record it is given: the "Guest" set here is empty
  // afterwards.
  QMUser record() {
    QMUser user;
    user.token = "device-token-1";
    user.facility = "1001";
    user.area = "11";
    user.user = "Guest";
    return user;
  }

  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

TEST_F(PushManagerTest, BindRegistersTheDeviceWithItsUserAndUnit) {
  QMUser user = record();
  PushManager::sharedPushManager().bind(user);
  EXPECT_EQ(user.user, "") << "a guest's name becomes empty; it is not sent";
  auto sent = service.lastRequest(PushManager::kRegisterPath);
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.queryValue("uid"), "u-42");
  EXPECT_EQ(sent.queryValue("schoolId"), "1001");
  EXPECT_EQ(sent.queryValue("productId"), "3");
  EXPECT_EQ(sent.queryValue("m_token"), "device-token-1");
  EXPECT_EQ(sent.queryValue("clientType"), "5");
  EXPECT_FALSE(sent.queryValue("inf_enc").empty()) << "signed";
  EXPECT_FALSE(sent.queryValue("_time").empty());
  // The record does hold an area, "11", so this shows that bind leaves it out and not that there
  // was nothing to send.
  for (const auto& [key, value] : sent.query) {
    (void)value;
    EXPECT_NE(key, "area");
    EXPECT_NE(key, "user");
  }
}

TEST_F(PushManagerTest, UnbindSendsNoClientType) {
  QMUser user = record();
  PushManager::sharedPushManager().unbind(user);
  auto sent = service.lastRequest(PushManager::kLogoffPath);
  EXPECT_EQ(sent.queryValue("m_token"), "device-token-1");
  EXPECT_EQ(sent.queryValue("productId"), "3");
  for (const auto& [key, value] : sent.query) {
    (void)value;
    EXPECT_NE(key, "clientType");
  }
}

TEST_F(PushManagerTest, RepliesWithRawLineFeedsInsideStringsParseAndFailuresLeaveNothing) {
  // JSON allows line feeds between members but not raw ones inside a string. This reply has both
  // kinds, and the one inside msg must survive as a line feed in the parsed text.
  service.onText(PushManager::kRegisterPath, "{\n  \"result\": 1,\n  \"msg\": \"line one\nline two\"\n}");
  auto reply = PushManager::request(PushManager::kRegisterPath, PushManager::bindParameters(record(), true));
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["msg"], "line one\nline two");
  EXPECT_EQ((*reply)["result"], 1);

  service.onText(PushManager::kRegisterPath, "not json");
  EXPECT_FALSE(PushManager::request(PushManager::kRegisterPath, Json::object()));
  service.onText(PushManager::kRegisterPath, "{}", 500);
  QMUser user = record();
  PushManager::sharedPushManager().bind(user);  // nothing to report, nothing retried
  // Three requests: the parsed reply, the unreadable one and the single attempt of bind that met
  // status 500.
  EXPECT_EQ(service.requestCount(PushManager::kRegisterPath), 3u);
}

}  // namespace
