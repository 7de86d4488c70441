/*
 * Checks the petal and subscription calls against a fake service from both sides: a canned reply
 * is set for a path, the call is made, then the recorded request and the parsed answer are
 * compared. The calls return their answer directly, so no run loop is needed. A later reply set
 * for the same path takes the place of the earlier one, which lets one test go through success,
 * refusal and failure in turn. The last test parses topic records without a service.
 */
#include "app/petal/data/PetalApi.h"
#include "app/subscriptions/data/SubscribeApi.h"

#include <gtest/gtest.h>

#include "app/resource/data/records/PetalInfo.h"
#include "app/subscriptions/data/records/SpecialTopicInfo.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"

namespace subscribe_api_test {

// Tells a parameter that is absent from one sent with an empty value, which comparing its value
// with an empty text might not.
bool hasQueryKey(const FakeService::Request& request, const std::string& key) {
  for (const auto& [name, value] : request.query) {
    if (name == key) return true;
  }
  return false;
}

class SubscribeApiTest : public ::testing::Test {
 protected:
  ScratchAppHome home;
  // Has to stand before `settings`, whose initializer asks it for its base URL.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

TEST_F(SubscribeApiTest, PetalCountsByResource) {
  // The counts are keyed by resource id, and a count may come as a number or as text: "2" is read
  // as 2.
  service.onJson(PetalApi::kRecDatasCntsPath,
                 {{"result", 1}, {"data", {{"r1", {{"praiseCount", 3}, {"subCount", "2"}}}, {"r2", "junk"}}}});
  auto answer = PetalApi::getPetalInfoWithResUids("", "100000001");
  ASSERT_TRUE(answer);
  const auto request = service.lastRequest(PetalApi::kRecDatasCntsPath);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.formValue("ids"), "") << "empty uids still go out";
  EXPECT_EQ(request.formValue("cataid"), "100000001");
  EXPECT_EQ(request.queryValue("cataid"), "100000001");
  // The ids travel in the form body alone, while `cataid` goes out in both the body and the query.
  EXPECT_FALSE(hasQueryKey(request, "ids"));
  EXPECT_TRUE(answer->result);
  ASSERT_EQ(answer->petalInfoList.size(), 2u);
  EXPECT_EQ(answer->petalInfoList[0]->resUID, "r1");
  EXPECT_EQ(answer->petalInfoList[0]->praiseCount, 3);
  EXPECT_EQ(answer->petalInfoList[0]->subCount, 2);
  EXPECT_EQ(answer->petalInfoList[1]->resUID, "r2");
  EXPECT_TRUE(answer->petalInfoList[1]->hasPetalZero()) << "a value that is no object: all zero";

  // A boolean `true` passes as success just like 1, and a reply without `data` gives an empty
  // list, not a missing answer.
  service.onJson(PetalApi::kRecDatasCntsPath, {{"result", true}});
  answer = PetalApi::getPetalInfoWithResUids("r1,", "0");
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->result);
  EXPECT_TRUE(answer->petalInfoList.empty());

  service.onJson(PetalApi::kRecDatasCntsPath, {{"result", 0}, {"errorMsg", "无权限"}});
  // A refusal still yields an answer, with `result` false. Callers therefore have two things to
  // check: that there is an answer, and what its `result` says.
  answer = PetalApi::getPetalInfoWithResUids("r1,", "0");
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->result);
  EXPECT_EQ(answer->refusal["errorMsg"], "无权限") << "the refusal comes back as it came";

  // Status 500 with a body that is not JSON gives no answer at all, unlike the refusal above.
  service.onText(PetalApi::kRecDatasCntsPath, "oops", 500);
  EXPECT_FALSE(PetalApi::getPetalInfoWithResUids("r1,", "0"));
}

TEST_F(SubscribeApiTest, SpecialTopicsPageByPage) {
  // Numbers and texts are mixed on purpose: "2" must be read as the page count 2, and the id 5
  // must become the text "5". The second topic has nothing but an id, to show what the absent
  // fields turn into.
  service.onJson(SubscribeApi::kHisSpecialListPath,
                 {{"result", "1"},
                  {"data",
                   {{"allCount", 31},
                    {"pageCount", "2"},
                    {"pageSize", 30},
                    {"page", 1},
                    {"list", {{{"id", 5}, {"name", "Topic"}, {"useClientTool", 1}}, {{"id", "6"}}}}}}});
  auto answer = SubscribeApi::searchUserCreatedZhuanTiListWithPUId("p9", "his", "me", std::string(), 1);
  ASSERT_TRUE(answer);
  auto request = service.lastRequest(SubscribeApi::kHisSpecialListPath);
  EXPECT_FALSE(hasQueryKey(request, "kw")) << "no keyword for an empty one";
  EXPECT_EQ(request.queryValue("puid"), "me");
  EXPECT_EQ(request.queryValue("hisUid"), "his");
  EXPECT_EQ(request.queryValue("pageNo"), "1");
  EXPECT_EQ(request.queryValue("pageSize"), "30");
  // Looks at the values, so the uid would be caught under whatever name it was sent.
  for (const auto& [key, value] : request.query) EXPECT_NE(value, "p9") << "the passport uid is not sent";
  EXPECT_EQ(answer->allCount, 31);
  EXPECT_EQ(answer->pageCount, 2);
  ASSERT_EQ(answer->infoArray.size(), 2u);
  EXPECT_EQ(answer->infoArray[0]->Id, "5");
  EXPECT_EQ(answer->infoArray[0]->toolbarType, 1);
  EXPECT_EQ(answer->infoArray[1]->toolbarType, 0);

  // The keyword holds characters with a meaning in a query: a bare `&` would end the value and a
  // bare `+` would be read as a space, so it comes back whole only if it was escaped.
  SubscribeApi::searchUserCreatedZhuanTiListWithPUId("", "his", "me", std::string("C++ & co"), 2);
  request = service.lastRequest(SubscribeApi::kHisSpecialListPath);
  EXPECT_EQ(request.queryValue("kw"), "C++ & co");
  EXPECT_EQ(request.queryValue("pageNo"), "2");
  ASSERT_TRUE(SubscribeApi::getUserCreatedZhuanTiListWithPUId("", "his", "me", 3));
  EXPECT_FALSE(hasQueryKey(service.lastRequest(SubscribeApi::kHisSpecialListPath), "kw"));
}

TEST_F(SubscribeApiTest, CancellingAnswersTheResultAsAFlag) {
  // 1 counts as success both as a number and as text; 0 and a reply with no `result` both count as
  // failure.
  const std::pair<Json, bool> cases[] = {
      {Json{{"result", 1}}, true},  {Json{{"result", "1"}}, true}, {Json{{"result", 0}}, false},
      {Json{{"msg", "x"}}, false},
  };
  for (const auto& [reply, expected] : cases) {
    service.onJson(SubscribeApi::kCancelSubscribePath, reply);
    EXPECT_EQ(SubscribeApi::deleteSubscribeFromCloudWithUId("u1", "k", "0"), expected) << reply.dump();
  }
  const auto request = service.lastRequest(SubscribeApi::kCancelSubscribePath);
  EXPECT_EQ(request.queryValue("uid"), "u1");
  EXPECT_EQ(request.queryValue("key"), "k");
  EXPECT_EQ(request.queryValue("cataid"), "0");
  // Only its presence is checked, not its value.
  EXPECT_FALSE(request.queryValue("inf_enc").empty());

  std::string deadHost;
  {
    FakeService gone;
    deadHost = gone.baseUrl();
  }
  SettingsOverride unreachable(SettingsOverride::serviceHostsAt(deadHost));
  // The caller gets the same `false` as for a refusal and cannot tell the two apart.
  EXPECT_FALSE(SubscribeApi::deleteSubscribeFromCloudWithUId("u1", "k", "0")) << "a failed transfer";
}

TEST(SpecialTopicInfoTest, CreatedAndParsedValues) {
  SpecialTopicInfo fresh;
  EXPECT_EQ(fresh.orderStatus, -1);
  EXPECT_EQ(fresh.toolbarType, 2);
  EXPECT_EQ(fresh.createTime + fresh.chapterCount + fresh.readCount, 0);
  EXPECT_FALSE(fresh.isDeleted || fresh.isShowUserInfo);

  // The creation time comes as text and is too large for 32 bits, so it needs a 64-bit field to
  // survive.
  auto parsed = SpecialTopicInfo::parserSpecialTopicInfo(
      Json{{"id", 12}, {"createtime", "1700000000000"}, {"praiseCount", 4}, {"deleted", 1}, {"author", "A"},
           {"mooc_courseId", "m"}, {"kw_name", "k"}});
  EXPECT_EQ(parsed->Id, "12");
  EXPECT_EQ(parsed->toolbarType, 0) << "parsed without useClientTool: 0, not the created 2";
  EXPECT_EQ(parsed->orderStatus, -1);
  EXPECT_EQ(parsed->createTime, 1700000000000);
  EXPECT_EQ(parsed->praiseCount, 4);
  EXPECT_TRUE(parsed->isDeleted);
  EXPECT_EQ(parsed->signatureName, "A");
  EXPECT_EQ(parsed->moocCourseId, "m");
  EXPECT_EQ(SpecialTopicInfo::parserSpecialTopicInfo(Json{{"praiseCount", "4"}})->praiseCount, 4);

  // A value that is not an object still gives a record, never null here, and it keeps the created
  // defaults: `toolbarType` stays 2, where an object without that field gives 0.
  for (const Json& notATopic : {Json::array({1}), Json("x"), Json()}) {
    EXPECT_EQ(SpecialTopicInfo::parserSpecialTopicInfo(notATopic)->toolbarType, 2);
  }
  // Empty text ends the same way as a value that is not an object.
  EXPECT_EQ(SpecialTopicInfo::parserSpecialTopicInfoWithStr("")->toolbarType, 2);
  EXPECT_EQ(SpecialTopicInfo::parserSpecialTopicInfoWithStr(R"({"name":"N"})")->name, "N");
}

}  // namespace subscribe_api_test
