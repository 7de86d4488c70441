/*
 * Checks the readers behind subscriptions: resource categories, web sites and apps, newspapers and
 * their articles, and news items. Items become records in the reply's infoArray, with the page
 * count and, for newspaper articles, the publication date set on the reply itself. Some replies
 * have their lists at the top level and others inside a "result" and "msg" envelope, so both
 * layouts appear here. Similar readers are given the same item to show where they differ.
 */
#include <gtest/gtest.h>

#include "app/foundation/replies/SubscriptionReader.h"

namespace {

using SubscriptionR = SubscriptionReader;

TEST(SubscriptionReader, MarketCategoriesMapResourceType) {
  ParsedReply reply;
  SubscriptionR::parseResourceCatagory(Json::parse(R"({"msg":[
    {"cataid":100000008,"cataName":"网络阅读","sorder":"3","resourceType":"rss","cover":"c","intro":"i","childUrl":"u"},
    {"cataid":"9","resourceType":"app"},{"cataid":1,"resourceType":"video"}]})"),
                           reply);
  auto categories = recordsOf<rssCatagoryInfo>(reply.infoArray);
  ASSERT_EQ(categories.size(), 3u);
  EXPECT_EQ(categories[0]->cataID, "100000008");
  // The order stays text in a category; a site's order, in the next test, is turned into a number.
  EXPECT_EQ(categories[0]->cataOrder, "3");
  EXPECT_EQ(categories[0]->cataLogoUrl, "c");
  // "rss" maps to 0 and "app" to 4. "video" is not given a kind of its own by this reader and ends
  // up as 0 too.
  EXPECT_EQ(categories[0]->cateType, 0);
  EXPECT_EQ(categories[1]->cateType, 4);
  EXPECT_EQ(categories[2]->cateType, 0);
}

TEST(SubscriptionReader, SourceListReadsItemsAndPageCount) {
  ParsedReply reply;
  SubscriptionR::parseRSSSiteList(Json::parse(R"({"totalPage":"4","channelList":[
    {"cataid":7,"sorder":"12","channel":"C","cataName":"N","uuid":"u1","imgUrl":"i"}]})"),
                      reply);
  auto sites = recordsOf<rssSiteInfo>(reply.infoArray);
  ASSERT_EQ(sites.size(), 1u);
  EXPECT_EQ(sites[0]->cateIdStr, "7");
  EXPECT_EQ(sites[0]->siteOrder, 12);
  EXPECT_EQ(sites[0]->siteName, "C");
  EXPECT_EQ(sites[0]->siteUUID, "u1");
  EXPECT_EQ(sites[0]->siteType, rssSiteInfo::kWebReading);
  // The item's JSON is also kept whole as text, so keys without a field of their own can still be
  // read from the record later.
  EXPECT_EQ(Json::parse(sites[0]->jsonContent)["channel"], "C");
  EXPECT_EQ(reply.totalResultPages, 4);

  ParsedReply none;
  SubscriptionR::parseRSSSiteList(Json::parse(R"({"totalPage":4})"), none);
  // Without a "channelList" the page count of 4 is not taken over, so the caller sees no pages to
  // ask for.
  EXPECT_EQ(none.totalResultPages, 0);
}

TEST(SubscriptionReader, WebAppsWithoutIdsAreSkipped) {
  ParsedReply reply;
  // An app needs both "appid" and "aid". The second item has neither and the third has an empty
  // "aid", so both are skipped; a numeric "aid" such as 3 is accepted.
  SubscriptionR::parseWebAppList(Json::parse(R"({"totalPage":2,"channelList":[
    {"appid":"a","aid":"1","appname":"A"},{"appname":"no ids"},{"appid":"b","aid":""},{"appid":"c","aid":3}]})"),
                     reply);
  auto apps = recordsOf<RssAppInfo>(reply.infoArray);
  ASSERT_EQ(apps.size(), 2u);
  // The app id is "appid" behind a fixed prefix, while "aid" becomes the site's UUID.
  EXPECT_EQ(apps[0]->siteAppID, "vesk://webapp_a");
  EXPECT_EQ(apps[1]->siteUUID, "3");
  EXPECT_EQ(reply.totalResultPages, 2);
}

TEST(SubscriptionReader, NewspaperAreasAndLists) {
  ParsedReply areas;
  SubscriptionR::parseAllNPArea(
      Json::parse(
          R"({"result":1,"msg":{"list":[{"areaid":"11","areaname":"北京","paperSize":"8"}]}})"),
      areas);
  auto area = recordsOf<rssAreaInfo>(areas.infoArray);
  ASSERT_EQ(area.size(), 1u);
  EXPECT_EQ(area[0]->areaId, "11");
  // "paperSize" is the number of newspapers in the area, sent as text.
  EXPECT_EQ(area[0]->childCount, 8);

  // One item serves all three newspaper readers below, so any difference in the results comes from
  // the reader and not from the data.
  const Json item = Json::parse(R"({"npName":"Daily","rzid":"r","cover":"c","coverUrl":"cu"})");
  ParsedReply recommended;
  // In this brace form {item} is an array of one element, while {"list", ...} is a key with its
  // value.
  SubscriptionR::parseAllNPRecommendList(Json{{"result", 1}, {"msg", {{"list", {item}}}}}, recommended);
  auto recommendedSites = recordsOf<rssSiteInfo>(recommended.infoArray);
  ASSERT_EQ(recommendedSites.size(), 1u);
  // The recommended list reads "coverUrl" into this field; the ordinary list, given the same item,
  // leaves it empty.
  EXPECT_EQ(recommendedSites[0]->siteListLogoURL, "cu");
  // The item has no category name, so the reader supplies this fixed one.
  EXPECT_EQ(recommendedSites[0]->cateName, "报纸");
  EXPECT_EQ(recommendedSites[0]->siteType, rssSiteInfo::kNewspaper);

  ParsedReply page;
  SubscriptionR::parseAllNPList(
      Json{{"result", 1}, {"msg", {{"allCount", 5}, {"pageCount", 2}, {"list", {item}}}}}, page);
  auto pageSites = recordsOf<rssSiteInfo>(page.infoArray);
  ASSERT_EQ(pageSites.size(), 1u);
  EXPECT_EQ(pageSites[0]->siteListLogoURL, "");
  EXPECT_EQ(pageSites[0]->siteUUID, "r");
  EXPECT_EQ(page.totalResultPages, 2);

  ParsedReply empty;
  // An "allCount" of 0 wins over the rest: the item in the list and the page count of 2 are both
  // ignored.
  SubscriptionR::parseSearchNPList(
      Json{{"result", 1}, {"msg", {{"allCount", 0}, {"pageCount", 2}, {"list", {item}}}}}, empty);
  EXPECT_TRUE(empty.infoArray.empty());
  EXPECT_EQ(empty.totalResultPages, 0);
}

TEST(SubscriptionReader, NewsListAndDetail) {
  ParsedReply list;
  SubscriptionR::parseRssNewsList(Json::parse(R"({"result":1,"msg":{"pageCount":3,"list":[
    {"title":"T","description":"D","iphcover":"c","id":"123","infoUrl":"l","pubDate":"p","chnlUuid":"s","author":"a"}]}})"),
                      list);
  auto items = recordsOf<rssNewsInfo>(list.infoArray);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->newsID, "123");
  EXPECT_EQ(items[0]->newsLink, "l");
  EXPECT_EQ(items[0]->newsOwner, "a");
  // Tells a list entry (0) from a full article (1). The link's key differs as well: "infoUrl" in
  // the list, "link" in the detail.
  EXPECT_EQ(items[0]->interfaceFlag, 0);
  EXPECT_EQ(list.totalResultPages, 3);

  ParsedReply detail;
  SubscriptionR::parseRssNewsDetail(Json::parse(R"({"title":"T","id":5,"link":"L","article":"<p>x</p>"})"),
                        detail);
  auto full = recordsOf<rssNewsInfo>(detail.infoArray);
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0]->newsID, "5");
  EXPECT_EQ(full[0]->newsLink, "L");
  EXPECT_EQ(full[0]->newsFullText, "<p>x</p>");
  EXPECT_EQ(full[0]->interfaceFlag, 1);

  ParsedReply cover;
  SubscriptionR::parseRssLatestNewsThumbnailUrl(Json::parse(R"({"iphcover":"http://c/1.jpg"})"), cover);
  SubscriptionR::parseRssLatestNewsThumbnailUrl(Json::parse(R"({"other":1})"), cover);
  // The second reply has no "iphcover" and adds no empty value, so one address remains.
  ASSERT_EQ(valuesOf(cover.infoArray).size(), 1u);
  EXPECT_EQ(valuesOf(cover.infoArray)[0], "http://c/1.jpg");
}

TEST(SubscriptionReader, NewspaperArticlesStripTagsAndIndentAbstract) {
  ParsedReply reply;
  SubscriptionR::parseNPNewsList(
      Json::parse(R"({"result":1,"msg":{"pubDate":"2014-05-06","pageCount":"2","list":[
    {"title":"<p>Alpha</p><p>Beta</p>","description":" \n text \n","id":"a-1","newsid":"77","revision":"A3"}]}})"),
      reply);
  auto items = recordsOf<rssNewsInfo>(reply.infoArray);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->newsTitle, "AlphaBeta");
  // The line breaks and spaces around the text are trimmed first, then two full-width spaces are
  // put in front as a paragraph indent.
  EXPECT_EQ(items[0]->newsAbastract, "\u3000\u3000text");
  EXPECT_EQ(items[0]->newsID, "a-1");
  // "newsid" fills the site's id and "id" the article's own; the names suggest the opposite, so
  // take care not to swap them.
  EXPECT_EQ(items[0]->siteID, "77");
  EXPECT_EQ(items[0]->revision, "A3");
  EXPECT_EQ(items[0]->siteType, rssSiteInfo::kNewspaper);
  EXPECT_EQ(reply.pubDate, "2014-05-06");
  EXPECT_EQ(reply.totalResultPages, 2);

  ParsedReply refused;
  // Filled beforehand, so that a refused reply overwriting the date with its "x" would show.
  refused.pubDate = "before";
  SubscriptionR::parseNPNewsList(
      Json::parse(R"({"result":0,"msg":{"pubDate":"x","pageCount":9,"list":[{"title":"t"}]}})"),
      refused);
  EXPECT_TRUE(refused.infoArray.empty());
  EXPECT_EQ(refused.pubDate, "before");
  EXPECT_EQ(refused.totalResultPages, 0);
}

TEST(SubscriptionReader, RemovingHtmlTags) {
  // Tags are removed without leaving a space, so "Alpha" and "Beta" run together. A "<" that no
  // ">" follows is ordinary text and must stay, as in "a < b".
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<p>Alpha</p><p>Beta</p>", "AlphaBeta"}, {"", ""}, {"plain", "plain"}, {"a < b", "a < b"},
      {"<b>x</b> and <b>y</b>", "x and y"},
  };
  for (const auto& c : cases) EXPECT_EQ(SubscriptionR::stringByRemovingHTMLTags(c.in), c.out) << c.in;
}

}  // namespace
