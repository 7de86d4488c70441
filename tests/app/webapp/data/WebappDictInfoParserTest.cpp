#include <gtest/gtest.h>

#include "app/webapp/data/records/WebappDictInfoParser.h"

namespace {

using P = WebappDictInfoParser;

TEST(WebappDictInfoParser, ReadsAnAppObject) {
  const Json item =
      Json::parse(R"({"appid":12,"aid":345,"appname":"Lib","cataid":100000009,"appurl":"http://a",
    "logopath":"l{WIDTH}","description":"d","available":"1","useClientTool":2,"focus":1,"loginId":"3","needLogin":1,
    "accountKey":"k","loginUrl":"lu","usable":"u","otherConfig":{"appmsg":"hi"},"transferLink":"tl",
    "transferContent":"tc","transferDescription":"td","extra":true})");
  auto app = P::parserRssAppInfoInDictInfo(item);
  ASSERT_TRUE(app);
  EXPECT_EQ(app->siteAppID, "vesk://webapp_12");
  EXPECT_EQ(app->siteUUID, "345");
  EXPECT_EQ(app->siteName, "Lib");
  EXPECT_EQ(app->cateIdStr, "100000009");
  EXPECT_EQ(app->siteType, 4);
  EXPECT_EQ(app->availableType, 1);
  EXPECT_EQ(app->toolbarType, 2);
  EXPECT_EQ(app->focusState, 1);
  EXPECT_EQ(app->loginId, 3);
  EXPECT_EQ(app->loginFlag, 1);
  EXPECT_EQ(app->otherConfig["appmsg"], "hi");
  EXPECT_EQ(app->transferDescription, "td");
  EXPECT_EQ(app->parentFid, -1);
  EXPECT_EQ(P::cataNameOfRssAppInfo(*app), "应用");

  auto again = P::parserRssAppInfoInDictInfo(Json::parse(app->jsonContent));
  ASSERT_TRUE(again);
  EXPECT_TRUE(app->isEqualToOther(again.get()));
  EXPECT_EQ(again->jsonContent, app->jsonContent);
}

TEST(WebappDictInfoParser, RefusedAndTolerantValues) {
  EXPECT_EQ(P::parserRssAppInfoInDictInfo(Json::parse(R"({"appid":"","aid":"1"})")), nullptr);
  EXPECT_EQ(P::parserRssAppInfoInDictInfo(Json::parse(R"({"appid":"a"})")), nullptr);
  EXPECT_EQ(P::parserRssAppInfoInDictInfo(Json::array({1})), nullptr);
  EXPECT_EQ(P::parserRssAppInfoInDictInfo(Json("text")), nullptr);

  auto noAvailable =
      P::parserRssAppInfoInDictInfo(Json::parse(R"({"appid":"a","aid":"1","otherConfig":"abc"})"));
  ASSERT_TRUE(noAvailable);
  EXPECT_EQ(noAvailable->availableType, 0);
  EXPECT_TRUE(noAvailable->otherConfig.is_null());
  EXPECT_EQ(Json::parse(noAvailable->jsonContent)["otherConfig"], "abc");
  auto yes =
      P::parserRssAppInfoInDictInfo(Json::parse(R"({"appid":"a","aid":"1","available":"yes"})"));
  EXPECT_EQ(yes->availableType, 0);
}

TEST(WebappDictInfoParser, CategoryNames) {
  const struct {
    const char* code;
    std::optional<std::string> name;
  } cases[] = {{"0", "应用"},         {"100000001", "专题"},       {"100000003", "图书馆"},
               {"100000015", "网页"}, {"100000004", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(P::cataNameOfRssAppInfo(std::string(c.code)), c.name) << c.code;
}

}  // namespace
