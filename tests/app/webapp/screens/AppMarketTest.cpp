#include <gtest/gtest.h>

#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/screens/AppMarketViewController.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "platform/ui/UITableView.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

Json marketAppObject(const std::string& aid, const std::string& appId, const std::string& name,
                     const std::string& cataid = "100000009") {
  return {{"aid", aid},       {"appid", appId},    {"appname", name},
          {"cataid", cataid}, {"available", "1"}, {"needLogin", "0"},
          {"appurl", "http://127.0.0.1:1/app/" + appId}, {"description", name + "的简介"}};
}

class AppMarketTest : public ListScreenFixture {
 protected:
  void SetUp() override {
    ListScreenFixture::SetUp();
    ResourceScreens::install();
  }
  void TearDown() override {
    ScreenMakers::removeMaker("MediaShelfViewController");  // other tests see the shelf as a stub
    ListScreenFixture::TearDown();
  }
  std::shared_ptr<AppMarketViewController> openMarket(int64_t type, const Json& apps) {
    service.onJson("/apis/app/appInfos.jspx", {{"channelList", apps}, {"totalPage", 1}});
    market = std::make_shared<AppMarketViewController>();
    market->setToolbarTitle("应用市场");
    market->setWebAppType(type);
    push(market);
    return market;
  }
  std::vector<std::string> storedIds() const {
    std::vector<std::string> found;
    for (const auto& app : rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable))
      found.push_back(app->siteUUID);
    return found;
  }
  std::shared_ptr<AppMarketViewController> market;
};

TEST_F(AppMarketTest, EachKindAsksForItsCodeAndAShortListShowsTheNote) {
  for (const auto& [type, code] : std::vector<std::pair<int64_t, std::string>>{
           {0, "0"}, {1, "100000009"}, {2, "100000001"}, {3, "100000003"}, {4, "100000006"}, {9, "0"}}) {
    nav->popToRootViewControllerAnimated(false);
    openMarket(type, Json::array({marketAppObject("1", "a", "甲")}));
    const auto requests = service.requestsTo("/apis/app/appInfos.jspx");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().queryValue("cataid"), code) << type;
    EXPECT_EQ(requests.back().queryValue("page"), "1");
  }
  ASSERT_EQ(market->list().size(), 1u);
  EXPECT_FALSE(market->footerView()->isHidden());
  EXPECT_NE(ui->findView("更多应用正在制作中，敬请期待！"), nullptr);
}

TEST_F(AppMarketTest, ALongListShowsNoNote) {
  Json apps = Json::array();
  for (int i = 0; i < 12; ++i) apps.push_back(marketAppObject(std::to_string(i), "a" + std::to_string(i), "应用"));
  openMarket(1, apps);
  EXPECT_TRUE(market->footerView()->isHidden());
}

TEST_F(AppMarketTest, AListArrivingAfterTheUserLeftIsDropped) {
  service.onJson("/apis/app/appInfos.jspx", {{"channelList", Json::array({marketAppObject("1", "a", "甲")})}});
  market = std::make_shared<AppMarketViewController>();
  nav->pushViewController(market, false);
  market->goBack();
  settle();
  EXPECT_TRUE(market->hasExitView());
  EXPECT_TRUE(market->list().empty());
}

TEST_F(AppMarketTest, BindingGoesThroughTheFolderPickerAndAStoredAppIsNotStoredTwice) {
  openMarket(1, Json::array({marketAppObject("1", "a", "甲"), marketAppObject("2", "b", "乙")}));
  market->collectionButtonPressedInRssSiteListCell(market->list()[0]);
  settle();
  auto* picker = dynamic_cast<MoveToFolderViewController*>(nav->topViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->eventType(), 1);
  picker->moveDataToDestinationFid(57);
  settle(0.6);
  EXPECT_EQ(nav->topViewController(), market.get()) << "every picker level closes";
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"1"}));
  EXPECT_EQ(market->list()[0]->parentFid, 57);
  EXPECT_EQ(postedNames(), (std::vector<std::string>{"didAddRssSite"}));
  EXPECT_EQ(resModelAs<RssAppInfo>(posted[0].model), market->list()[0]) << "the app itself, as a model";
  EXPECT_EQ(hintOf(market->messageView()), "订阅成功");

  posted.clear();
  market->addToAppSubscription(market->list()[0]);
  EXPECT_EQ(hintOf(market->messageView()), "订阅失败");
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"1"}));

  // Kinds other than 0 go before the first stored app.
  market->addToAppSubscription(market->list()[1]);
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"2", "1"}));
  market->removeFromCollectionInRssSiteListCell(market->list()[1]);
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"1"}));
  EXPECT_EQ(postedNames().back(), "didRemoveRssSite");
}

TEST_F(AppMarketTest, TheAllAppsMarketStoresAfterTheLast) {
  openMarket(0, Json::array({marketAppObject("1", "a", "甲"), marketAppObject("2", "b", "乙")}));
  market->addToAppSubscription(market->list()[0]);
  market->addToAppSubscription(market->list()[1]);
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(AppMarketTest, AUserWithoutLoginGetsTheLoginScreen) {
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.bLogin = false;
    user.userTypeCode = 0;
    user.name = "Guest";
    user.uuid = "";
  });
  openMarket(1, Json::array({marketAppObject("1", "a", "甲")}));
  market->collectionButtonPressedInRssSiteListCell(market->list()[0]);
  settle();
  EXPECT_EQ(nav->topViewController(), market.get());
  ASSERT_EQ(postedNames(), (std::vector<std::string>{"ToPresentUserLoginComponent"}));
  EXPECT_EQ(posted[0].value, Json(0));
}

TEST_F(AppMarketTest, TheMarketsLinksDifferFromTheHosts) {
  openMarket(1, Json::array({marketAppObject("1", "kecheng", "课程"), marketAppObject("2", "rodaz", "书架")}));
  market->didSelectRowAtIndexPath(*market->listTableView(), NSIndexPath{0, 0});
  settle(0.6);
  ASSERT_NE(dynamic_cast<WebAppViewController*>(nav->topViewController()), nullptr)
      << "the course link opens its page";
  EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed());
  nav->popToViewController(market.get(), false);
  settle();
  market->didSelectRowAtIndexPath(*market->listTableView(), NSIndexPath{0, 1});
  settle(0.6);
  ASSERT_EQ(topStubName(), "fvShelf");
  EXPECT_FALSE(nav->topViewController()->hidesBottomBarWhenPushed()) << "the bookshelf keeps the bottom bar";

  setNetwork(0);
  nav->popToViewController(market.get(), false);
  settle();
  market->didSelectRowAtIndexPath(*market->listTableView(), NSIndexPath{0, 0});
  settle(0.6);
  EXPECT_EQ(nav->topViewController(), market.get());
  EXPECT_EQ(hintOf(market->messageView()), "亲，您的网络出错了哦");
}

TEST_F(AppMarketTest, Screenshot) {
  rssSqlite store;
  auto bound = WebappDictInfoParser::parserRssAppInfoInDictInfo(marketAppObject("9102", "kaoshi", "考试安排"));
  store.addToRssAppSubscription(*bound, rssSqlite::kBoundAppTable);
  openMarket(1, Json::array({marketAppObject("9101", "kebiao", "课表查询"), marketAppObject("9102", "kaoshi", "考试安排"),
                             marketAppObject("9103", "xiaoli", "校历")}));
  ui->advance(1.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("webapp-shelf-market.png")));
}

}  // namespace
