/*
 * Checks how UserApi turns replies of the user service into profiles, rights and results of hiding
 * notes. A test scripts a reply, calls the static method through offMain and compares both the
 * result and the recorded query. Scripting a path again replaces its reply, so one test can walk
 * through success, refusal and failure. The outcomes differ by call: a profile request that fails
 * still returns an object with its status, a failed rights request returns no list, and the calls
 * for a single right fall back to 0.
 */
#include <gtest/gtest.h>

#include <future>

#include "app/account/data/service/UserApi.h"
#include "app/foundation/BaseApi.h"
#include "tests/support/FakeService.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"

namespace {

// The user centre's requests against a loopback service; each runs off the main
// thread as its callers run it.
class UserApiTest : public ::testing::Test {
 protected:
  // std::launch::async forces a new thread; the default policy may run the work inside get() on
  // the calling thread. get() blocks and passes on an exception of the work, so the work must not
  // itself wait for the calling thread.
  template <class Work>
  static auto offMain(Work work) {
    return std::async(std::launch::async, work).get();
  }

  ScratchAppHome home;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

TEST_F(UserApiTest, TheProfileReplyHoldsThePersonOnlyForADictionary) {
  service.onJson(UserApi::kGetUserPath, Json{{"result", true}, {"msg", {{"uid", "p-1"}, {"nick", "晓读"}, {"fid", "20001"},
                                                                         {"schoolname", "青川大学"}}}});
  auto profile = offMain([] { return UserApi::getUserInfoWithUId("p-1", "", "me-1"); });
  ASSERT_TRUE(profile);
  // The person moves out of the reply into info, and the HTTP status joins what is left: {result,
  // msg} becomes {result, status}.
  EXPECT_EQ(profile->fields, (Json{{"result", true}, {BaseApi::kStatusCodeKey, 200}}));
  ASSERT_TRUE(profile->info);
  EXPECT_EQ(profile->info->nickName, "晓读");
  EXPECT_EQ(profile->info->facilityName, "青川大学");
  auto request = service.lastRequest(UserApi::kGetUserPath);
  EXPECT_EQ(request.queryValue("uid"), "p-1");
  EXPECT_EQ(request.queryValue("myUid"), "me-1");
  EXPECT_FALSE(request.queryValue("inf_enc").empty());

  // Here msg is a text, so there is no person to read. The text is dropped from fields all the
  // same, and the numeric result 1 comes out as true.
  service.onJson(UserApi::kGetUserPath, Json{{"result", 1}, {"msg", "文字"}});
  profile = offMain([] { return UserApi::getUserInfoWithUId("", "pp-2", ""); });
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->fields, (Json{{"result", true}, {BaseApi::kStatusCodeKey, 200}}));
  EXPECT_FALSE(profile->info);
  request = service.lastRequest(UserApi::kGetUserPath);
  EXPECT_EQ(request.queryValue("puid"), "pp-2");
  for (const auto& [key, value] : request.query) EXPECT_NE(key, "myUid") << "an empty current uid is left out";

  service.onJson(UserApi::kGetUserPath, Json{{"result", false}, {"errorMsg", "没有这个用户"}});
  profile = offMain([] { return UserApi::getUserInfoWithUId("x", "", ""); });
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->fields["errorMsg"], "没有这个用户");
  EXPECT_EQ(profile->fields[BaseApi::kStatusCodeKey], 200);

  // The body "oops" cannot be read, so fields holds the status and nothing else, not even a
  // result.
  service.onText(UserApi::kGetUserPath, "oops", 500);
  profile = offMain([] { return UserApi::getUserInfoWithUId("x", "", ""); });
  ASSERT_TRUE(profile) << "a failed request still answers with its status";
  EXPECT_EQ(profile->fields, (Json{{BaseApi::kStatusCodeKey, 500}}));
}

TEST_F(UserApiTest, AProfileRequestWithoutTransportGivesOnlyItsStatus) {
  // Lies over the fixture's settings until the end of this test and points groupHost at a port
  // from freePort, where no service of this test listens. The request fails before any HTTP status
  // exists.
  SettingsOverride closed{
      Json{{"serviceHosts", {{"groupHost", "http://127.0.0.1:" + std::to_string(loopback_port::freePort())}}}}};
  const auto profile = offMain([] { return UserApi::getUserInfoWithUId("x", "", ""); });
  ASSERT_TRUE(profile);
  ASSERT_EQ(profile->fields.size(), 1u);
  // The exact code is left open; callers can rely on it differing from 200.
  EXPECT_NE(profile->fields[BaseApi::kStatusCodeKey], 200);
  EXPECT_FALSE(profile->info);
}

TEST_F(UserApiTest, RightsAreTheFirstItemOfTheirCode) {
  // Four entries give three rights, because the text "x" is skipped. Code 16 comes once as text
  // and once as a number, and both are read as 16.
  service.onJson(UserApi::kGetUserRightsPath,
                 Json{{"result", 1},
                      {"msg", Json::array({{{"type", 1}, {"code", "16"}, {"status", 2}, {"typeName", "动态"}},
                                           "x",
                                           {{"type", 2}, {"code", 16}, {"status", 0}},
                                           {{"type", 1}, {"code", 4}, {"status", 1}}})}});
  const auto list = offMain([] { return UserApi::getPrivacyListInfoWithUId("u-9"); });
  ASSERT_TRUE(list);
  ASSERT_EQ(list->infoArray.size(), 3u);
  EXPECT_EQ(list->infoArray[0].typeName, "动态");
  EXPECT_EQ(list->infoArray[0].code, 16);
  EXPECT_EQ(service.lastRequest(UserApi::kGetUserRightsPath).queryValue("uid"), "u-9");
  // An absent right and one with status 0 look the same to the caller, as both give 0. For code 16
  // the statuses are 2 and then 0, so a result of 2 proves that the first item wins.
  EXPECT_EQ(offMain([] { return UserApi::getSubscribeRightWithUId("u-9"); }), 0) << "no item of code 8";
  EXPECT_EQ(offMain([] { return UserApi::getActivityRightWithUId("u-9"); }), 2) << "the first of code 16";

  // A refusal still yields a list object, whose fields carry the service's message, while the
  // single right falls back to 0.
  service.onJson(UserApi::kGetUserRightsPath, Json{{"result", 0}, {"errorMsg", "请先登录"}});
  EXPECT_EQ(offMain([] { return UserApi::getActivityRightWithUId("u-9"); }), 0);
  EXPECT_EQ(offMain([] { return UserApi::getPrivacyListInfoWithUId("u-9"); })->fields["errorMsg"], "请先登录");
  // A lone right in place of an array is not taken as a list of one: the result is an empty list.
  service.onJson(UserApi::kGetUserRightsPath, Json{{"result", 1}, {"msg", {{"code", 8}}}});
  EXPECT_TRUE(offMain([] { return UserApi::getPrivacyListInfoWithUId("u-9"); })->infoArray.empty());
  // A failed request gives no list at all, which sets it apart from the refusal above.
  service.onText(UserApi::kGetUserRightsPath, "", 502);
  EXPECT_FALSE(offMain([] { return UserApi::getPrivacyListInfoWithUId("u-9"); }));
}

TEST_F(UserApiTest, NoteHidingNamesThePersonsAndTheCurrentUser) {
  service.onJson(UserApi::kShieldingPath, Json{{"result", 1}, {"msg", "操作成功"}});
  // The arguments name the persons first and the current user third, while the query calls the
  // current user uid and the persons suids and psuids. Swapping them would hide the wrong person's
  // notes.
  EXPECT_TRUE(offMain([] { return UserApi::submitHiddenUserNoteStatusWithUId("p-1", "pp-1", "me-1", 1); }));
  const auto request = service.lastRequest(UserApi::kShieldingPath);
  EXPECT_EQ(request.queryValue("uid"), "me-1");
  EXPECT_EQ(request.queryValue("suids"), "p-1");
  EXPECT_EQ(request.queryValue("psuids"), "pp-1");
  EXPECT_EQ(request.queryValue("status"), "1");
  service.onJson(UserApi::kShieldingPath, Json{{"result", 0}, {"errorMsg", "不行"}});
  EXPECT_FALSE(offMain([] { return UserApi::submitHiddenUserNoteStatusWithUId("p-1", "", "me-1", 0); }));
  // The form for several persons returns the reply, so its errorMsg can be read. The form for one
  // person reduces the same refusal to false, and a failed request as well.
  EXPECT_EQ(offMain([] { return UserApi::submitHiddenUserNoteStatusWithUIds("p-1,p-2", "", "me-1", 0); })->value(
                "errorMsg", ""),
            "不行");
  service.onText(UserApi::kShieldingPath, "", 500);
  EXPECT_FALSE(offMain([] { return UserApi::submitHiddenUserNoteStatusWithUId("p-1", "", "me-1", 0); }));
}

}  // namespace
