#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/core/Json.h"
#include "service/LocalService.h"

namespace {

namespace news_routes_fs = std::filesystem;

// The news service's routes on a fresh copy of the shipped fixtures.
class NewsRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("QM_SOURCE_DIR");
    root_ = news_routes_fs::temp_directory_path() / ("news-routes-" + std::to_string(::getpid()));
    news_routes_fs::remove_all(root_);
    news_routes_fs::create_directories(root_ / "books");
    news_routes_fs::copy(std::string(source ? source : ".") + "/service/data", root_ / "data",
                         news_routes_fs::copy_options::recursive);
    LocalService::Options options;
    options.dataFolder = (root_ / "data").string();
    options.stateFolder = (root_ / "state").string();
    options.booksFolder = (root_ / "books").string();
    std::string error;
    service_ = LocalService::start(options, error);
    ASSERT_TRUE(service_) << error;
  }
  void TearDown() override {
    service_.reset();
    news_routes_fs::remove_all(root_);
  }
  httplib::Result get(const std::string& target, const std::string& host = "news.client.test") {
    httplib::Client client("127.0.0.1", service_->port());
    return client.Get(target, {{"Host", host}});
  }
  Json json(const std::string& target) { return Json::parse(get(target)->body, nullptr, false); }

  news_routes_fs::path root_;
  std::unique_ptr<LocalService> service_;
};

TEST_F(NewsRoutesTest, ListsComeInPagesOfTwentyWithTheirSections) {
  struct NewsPageCase {
    const char* target;
    size_t items;
    int pages;
  };
  for (const auto& c : {NewsPageCase{"/apis/rss/rssChannelItemList.jspx?uuid=rss-5101&page=1&pageSize=20", 20, 2},
                        NewsPageCase{"/apis/rss/rssChannelItemList.jspx?uuid=rss-5101&page=2&pageSize=20", 5, 2},
                        NewsPageCase{"/apis/newspaper/getNpDetailList.jspx?rzid=7101&page=2&pageSize=20&revision=%E7%AC%AC&trimon=n", 6, 2}}) {
    const Json reply = json(c.target);
    EXPECT_EQ(reply["result"], 1) << c.target;
    EXPECT_EQ(reply["msg"]["list"].size(), c.items) << c.target;
    EXPECT_EQ(reply["msg"]["pageCount"], c.pages) << c.target;
  }
  const Json paper = json("/apis/newspaper/getNpDetailList.jspx?rzid=7101&page=1&pageSize=20&revision=&trimon=n");
  EXPECT_EQ(paper["msg"]["list"][0]["revision"], "第01版：要闻");
  EXPECT_EQ(paper["msg"]["list"][0]["newsid"], 7101);
  EXPECT_EQ(json("/apis/rss/rssChannelItemList.jspx?uuid=nothing&page=1")["result"], 0);
  EXPECT_EQ(get("/apis/rss/rssChannelItemList.jspx?uuid=rss-5101&page=x")->status, 400);
}

TEST_F(NewsRoutesTest, TheNewspaperTextChecksItsDigestAndOneDetailIsCutOff) {
  const std::string good = "/views/specific/mobilejson/searchlastnpdetail.jsp?newid=7101&id=71010003&data=x&unitid=8001"
                           "&enc=5e1c0a7d93b24f68a1d0c3e9b7f2a641&json=mjson";
  EXPECT_EQ(json(good)["id"], "71010003");
  EXPECT_NE(json(good)["article"].get<std::string>().find("<img src=\""), std::string::npos);
  EXPECT_EQ(get("/views/specific/mobilejson/searchlastnpdetail.jsp?newid=7101&id=71010003&unitid=8001&enc=" +
                std::string(32, '0') + "&json=mjson")
                ->status,
            403);
  EXPECT_EQ(json("/rss/item.jspx?id=51010004")["id"], 51010004);
  EXPECT_TRUE(json("/rss/item.jspx?id=51020008").is_discarded()) << "the cut reply";
}

TEST_F(NewsRoutesTest, AnItemsPageNamesTheBridgeScriptOnTheNewsHostAndCarriesItsSubscription) {
  auto page = get("/pages/51010002.html");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("<script src=\"http://news.client.test/QMJSBridge.js\">"), std::string::npos);
  EXPECT_NE(page->body.find("<script src=\"/js/jquery/jquery.js\">"), std::string::npos);
  EXPECT_NE(page->body.find("data-bridge-name=\"CLIENT_ADD_SUBSCRIPTION\""), std::string::npos);
  EXPECT_NE(page->body.find("rss-5103"), std::string::npos) << "the library's news offer the reading weekly";
  EXPECT_NE(get("/QMJSBridge.js")->body.find("window.jsBridge"), std::string::npos);
  EXPECT_EQ(get("/pages/99.html")->status, 404);
  // For the offline download: error pages with bodies and a failing list.
  EXPECT_EQ(get("/pages/51020002.html")->status, 404);
  EXPECT_EQ(get("/pages/51020003.html")->status, 403);
  EXPECT_FALSE(get("/pages/51020003.html")->body.empty());
  EXPECT_EQ(get("/apis/rss/rssChannelItemList.jspx?uuid=rss-5103&page=1&pageSize=20")->status, 500);
}

// Every newspaper and web reading source a sample account subscribes has its list,
// and the page its subscription opens in the client's web screen (on the user host).
TEST_F(NewsRoutesTest, EverySubscribedSourceHasItsListAndItsPageOnTheUserHost) {
  struct SourceCase {
    const char* id;
    const char* kind;
    const char* name;
    const char* list;
  };
  for (const auto& c : {SourceCase{"7101", "np", "青川日报", "/apis/newspaper/getNpDetailList.jspx?rzid=7101&page=1"},
                        SourceCase{"7103", "np", "江南商报", "/apis/newspaper/getNpDetailList.jspx?rzid=7103&page=1"},
                        SourceCase{"7105", "np", "江南晨报", "/apis/newspaper/getNpDetailList.jspx?rzid=7105&page=1"},
                        SourceCase{"rss-5101", "rss", "图书馆新闻", "/apis/rss/rssChannelItemList.jspx?uuid=rss-5101&page=1"}}) {
    const Json list = json(c.list);
    EXPECT_EQ(list["result"], 1) << c.id;
    ASSERT_FALSE(list["msg"]["list"].empty()) << c.id;
    const std::string first = list["msg"]["list"][0]["title"];
    auto page = get(std::string("/webapp/scribe/index?skey=") + c.id + "&stype=" + c.kind, "user.client.test");
    ASSERT_TRUE(page) << c.id;
    EXPECT_EQ(page->status, 200) << c.id << ": " << page->body;
    EXPECT_NE(page->body.find(std::string("<title>") + c.name + "</title>"), std::string::npos) << c.id;
    EXPECT_NE(page->body.find(first), std::string::npos) << c.id << ": the page lists the source's items";
    EXPECT_NE(page->body.find("http://news.client.test/pages/"), std::string::npos) << c.id;
  }
  EXPECT_EQ(get("/webapp/scribe/index?skey=7101&stype=rss", "user.client.test")->status, 404) << "the wrong kind";
  EXPECT_EQ(get("/webapp/scribe/index?skey=9999&stype=np", "user.client.test")->status, 404);
}

// The addresses the client's settings and the update check name on the download host
// (the group details' QR link among them) are pages of the service.
TEST_F(NewsRoutesTest, TheDownloadAddressesOfTheClientsSettingsArePages) {
  const char* source = std::getenv("QM_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/resources/CustomizedConfig.plist");
  std::stringstream text;
  text << in.rdbuf();
  const std::string settings = text.str();
  const std::regex address(R"(http://downloads\.client\.test(/[^<"\s]*))");
  std::set<std::string> paths{"/app/store"};
  for (std::sregex_iterator it(settings.begin(), settings.end(), address), end; it != end; ++it) paths.insert((*it)[1]);
  ASSERT_GE(paths.size(), 3u) << "the distribution, development and rating addresses";
  for (const std::string& path : paths) {
    auto page = get(path, "downloads.client.test");
    ASSERT_TRUE(page) << path;
    EXPECT_EQ(page->status, 200) << path << ": " << page->body;
    EXPECT_NE(page->body.find("岚岫客户端"), std::string::npos) << path;
  }
}

}  // namespace
