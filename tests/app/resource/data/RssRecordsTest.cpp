#include <gtest/gtest.h>

#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/RssSiteDictInfoParser.h"
#include "app/resource/data/records/rssNewsInfo.h"

namespace {

using P = RssSiteDictInfoParser;

TEST(RssSiteDictInfoParser, WebReadingSource) {
  auto site = P::parserRssSiteInfoInDictInfo(
      Json::parse(R"({"cataid":7,"sorder":"12","channel":"C","uuid":"u"})"));
  EXPECT_EQ(site->cateIdStr, "7");
  EXPECT_EQ(site->siteOrder, 12);
  EXPECT_EQ(site->siteName, "C");
  EXPECT_EQ(site->siteUUID, "u");
  EXPECT_EQ(site->parentFid, -1);
  EXPECT_EQ(Json::parse(site->jsonContent)["uuid"], "u");
}

TEST(RssSiteDictInfoParser, KindsOfSources) {
  auto paper = P::parserRssNpInfoInDictInfo(
      Json::parse(R"({"npName":"N","rzid":"r","cover":"c","coverUrl":"l"})"));
  EXPECT_EQ(paper->siteType, rssSiteInfo::kNewspaper);
  EXPECT_EQ(paper->cateName, "报纸");
  EXPECT_EQ(paper->siteListLogoURL, "l");
  EXPECT_EQ(paper->cateIdStr, "");
  auto audio = P::parserRssAudioInfoInDictInfo(
      Json::parse(R"({"audioName":"A","cataid":12,"itemCount":"30","author":"W"})"));
  EXPECT_EQ(audio->siteType, rssSiteInfo::kAudioBook);
  EXPECT_EQ(audio->cateIdStr, "12");
  EXPECT_EQ(audio->siteChildCount, 30);
  EXPECT_EQ(audio->siteAbstract, "W");
  auto video =
      P::parserRssVideoInfoInDictInfo(Json::parse(R"({"videoName":"V","rzid":"r","cover":"c"})"));
  EXPECT_EQ(video->siteType, rssSiteInfo::kVideo);
  EXPECT_EQ(video->siteLogoURL, "c");

  auto none = P::parserRssSiteInfoInDictInfo(Json::array({1, 2}));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->parentFid, -1);
  EXPECT_EQ(none->siteType, 0);
  EXPECT_EQ(none->jsonContent, "");
}

TEST(RssSiteDictInfoParser, CategoryBySiteType) {
  rssSiteInfo site;
  const struct {
    int64_t type;
    const char* code;
    const char* name;
  } cases[] = {{0, "100000008", "网络阅读"},
               {1, "100000005", "报纸"},
               {2, "100000011", "视频"},
               {3, "100000012", "有声读物"},
               {5, "", ""}};
  for (const auto& c : cases) {
    site.siteType = c.type;
    EXPECT_EQ(P::cataIDStringOfRssSite(&site), c.code);
    EXPECT_EQ(P::cataNameOfRssSite(&site), c.name);
  }
  EXPECT_EQ(P::cataIDStringOfRssSite(nullptr), std::nullopt);
  EXPECT_EQ(P::cataNameOfRssSite(nullptr), std::nullopt);
}

TEST(RssRecords, NewsItemsAreEqualByID) {
  rssNewsInfo a, b;
  a.newsID = b.newsID = "9";
  a.newsTitle = "x";
  b.newsTitle = "y";
  EXPECT_TRUE(a.isEqual(b));
  b.newsID = "10";
  EXPECT_FALSE(a.isEqual(b));
}

TEST(RssRecords, AppEqualityComparesWhatTheServerDescribes) {
  RssAppInfo a;
  a.siteUUID = "1";
  a.siteName = "App";
  a.otherConfig = Json::parse(R"({"appmsg":"m"})");
  RssAppInfo b = a;
  b.siteOrder = 5;
  b.parentFid = 3;
  b.siteOwner = "other";
  EXPECT_TRUE(a.isEqualToOther(&b));
  EXPECT_TRUE(a.isEqualToOther(&a));
  EXPECT_FALSE(a.isEqualToOther(nullptr));

  RssAppInfo toolbar = a;
  toolbar.toolbarType = 2;
  EXPECT_FALSE(a.isEqualToOther(&toolbar));
  RssAppInfo unnamed = a;
  unnamed.siteName.clear();
  EXPECT_FALSE(a.isEqualToOther(&unnamed));
  RssAppInfo config = a;
  config.otherConfig = Json();
  EXPECT_FALSE(a.isEqualToOther(&config));
}

}  // namespace
