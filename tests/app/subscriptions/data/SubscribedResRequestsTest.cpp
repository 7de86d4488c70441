/*
 * Sends the subscription requests to a fake HTTP service and compares the returned values with the
 * reply that was served. The fixture points the app's service hosts at that service, so the static
 * request methods land there and their query can be read back with lastRequest. The rights check
 * runs both as a direct call and through its callback; the folder list goes through success,
 * refusal and a failed status in turn. The market reader takes a status and a body directly, so
 * its cases need no fixture.
 */
#include "app/subscriptions/data/SubscribedResRequests.h"

#include <gtest/gtest.h>

#include "app/resource/data/records/QMResInfo.h"
#include "platform/core/RunLoop.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"

namespace subscribed_res_requests_test {

class SubscribedResRequestsTest : public ::testing::Test {
 protected:
  ScratchAppHome home;
  FakeService service;
  // Has to stay below service: members are initialised in declaration order, and baseUrl() needs a
  // constructed service. Destruction runs backwards, so the override ends before the service does.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

TEST_F(SubscribedResRequestsTest, TheRightsCheckReadsTheAnswer) {
  struct Case {
    const char* body;
    int status;
    bool allowed;
    const char* errorMsg;
  };
  // The result may be the number 1 or the string "1". A 500 denies even when its body says 1, and
  // an unreadable or empty body denies with no message.
  const Case cases[] = {
      {R"({"result":1})", 200, true, ""},
      {R"({"result":"1"})", 200, true, ""},
      {R"({"result":0,"errorMsg":"无权限"})", 200, false, "无权限"},
      {R"({"result":0})", 200, false, ""},
      {R"({"result":1})", 500, false, ""},
      {"not json", 200, false, ""},
      {"", 200, false, ""},
  };
  for (const Case& c : cases) {
    service.onText(SubscribedResRequests::kRightsPath, c.body, c.status);
    const auto rights = SubscribedResRequests::checkRights("100000001", "r1");
    EXPECT_EQ(rights.allowed, c.allowed) << c.body << " " << c.status;
    EXPECT_EQ(rights.errorMsg, c.errorMsg) << c.body << " " << c.status;
  }
  // Holds the request of the final case; the arguments are the same for each case, so one look
  // covers them.
  const auto request = service.lastRequest(SubscribedResRequests::kRightsPath);
  EXPECT_EQ(request.queryValue("cataid"), "100000001");
  EXPECT_EQ(request.queryValue("key"), "r1");
  EXPECT_FALSE(request.queryValue("inf_enc").empty()) << "a signed query";
}

TEST_F(SubscribedResRequestsTest, TheRightsAnswerComesOnTheMainQueue) {
  service.onJson(SubscribedResRequests::kRightsPath, Json{{"result", 0}, {"errorMsg", "不可用"}});
  std::optional<SubscribedResRequests::Rights> answer;
  SubscribedResRequests::askRights("100000001", "r2", [&](SubscribedResRequests::Rights rights) { answer = rights; });
  // The callback writes to a local by reference, so the loop must run here while that local
  // exists. The assertion also keeps an empty optional from being dereferenced below.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return answer.has_value(); }, 10));
  EXPECT_FALSE(answer->allowed);
  EXPECT_EQ(answer->errorMsg, "不可用");
}

TEST_F(SubscribedResRequestsTest, AFolderListCountsOnlyWithResultOne) {
  const char* path = "/apis/folder/test.jspx";
  const Json entry{{"id", "7"}, {"key", "r7"}, {"cataid", "100000001"}, {"content", Json::object()}};
  service.onJson(path, Json{{"result", 1}, {"channelList", Json::array({entry})}, {"lastRequestTime", "99"}});
  auto answer = SubscribedResRequests::getResList(path, Json{{"cfid", 3}});
  EXPECT_TRUE(answer.ok);
  ASSERT_EQ(answer.items.size(), 1u);
  EXPECT_EQ(answer.items[0]->resUID, "r7");
  EXPECT_EQ(answer.stamp, "99");
  EXPECT_EQ(service.lastRequest(path).queryValue("cfid"), "3");

  service.onJson(path, Json{{"result", 0}, {"errorMsg", "文件夹不存在"}});
  answer = SubscribedResRequests::getResList(path, Json::object());
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.errorMsg, "文件夹不存在");
  EXPECT_TRUE(answer.items.empty());

  // The body carries no errorMsg, so the failure is reported by ok alone.
  service.onText(path, "{}", 404);
  answer = SubscribedResRequests::getResList(path, Json::object());
  EXPECT_FALSE(answer.ok);
  EXPECT_TRUE(answer.errorMsg.empty());
}

// A market folder entry of the market list.
Json marketFolder(const std::string& id, const std::string& name) {
  return Json{{"id", id}, {"key", "k-" + id}, {"cataid", QMResInfo::kCateMarketFolder}, {"content", {{"folderName", name}}}};
}

// Only a 200 reply with a "channelList" list gives rows; anything else gives none, so
// the screen keeps what it shows.
TEST(MySubscribeMarketAnswerTest, OnlyAListUnderChannelListGivesRows) {
  const std::string good = Json{{"result", 1}, {"channelList", {marketFolder("m1", "诗词")}}}.dump();
  // In the last case 5 and "x" are skipped while the folder after them still counts, hence one row
  // rather than none.
  const struct {
    const char* what;
    int64_t status;
    std::string body;
    size_t rows;
  } cases[] = {
      {"a list", 200, good, 1},
      {"another status", 500, good, 0},
      {"an empty body", 200, "", 0},
      {"no JSON", 200, "<html>", 0},
      {"no channelList", 200, R"({"result":1})", 0},
      {"a channelList that is no list", 200, R"({"result":1,"channelList":{"id":"m1"}})", 0},
      {"elements that are no objects", 200,
       Json{{"result", 1}, {"channelList", {5, "x", marketFolder("m2", "应用")}}}.dump(), 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SubscribedResRequests::readMarket(c.status, c.body).size(), c.rows) << c.what;
  }
}

}  // namespace subscribed_res_requests_test
