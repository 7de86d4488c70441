#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/subscriptions/data/records/MySubscribeMarketRequest.h"
#include "app/subscriptions/screens/mine/MySubscribeMarket.h"
#include "app/subscriptions/screens/mine/SubscriptionScreens.h"
#include "app/webapp/screens/AppMarketCell.h"
#include "app/webapp/screens/AppMarketViewController.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "tests/app/subscriptions/screens/OtherSubsystemScreens.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

constexpr const char* kMarket = MySubscribeMarket::kPath;

Json folder(const std::string& id, const std::string& name, bool sub, int64_t tool = 0) {
  return Json{{"id", id},
              {"key", "k-" + id},
              {"cataid", QMResInfo::kCateMarketFolder},
              {"content",
               {{"id", id}, {"folderName", name}, {"hasSubItem", sub ? 1 : 0}, {"logopath", "http://127.0.0.1:1/l?w={WIDTH}"},
                {"resurl", "http://127.0.0.1:1/folder/" + id}, {"useClientTool", tool}}}};
}
Json app(const std::string& key, const std::string& appid, const std::string& name, const std::string& url = "") {
  return Json{{"id", key},
              {"key", key},
              {"cataid", QMResInfo::kCateSpecialTopic},
              {"content",
               {{"aid", "a-" + key}, {"appid", appid}, {"appname", name}, {"available", "1"}, {"appurl", url}}}};
}

class MySubscribeMarketTest : public ListScreenFixture {
 protected:
  OtherSubsystemScreens otherScreens;
  void SetUp() override {
    ListScreenFixture::SetUp();
    SubscriptionScreens::install();
    service.on(kMarket, [this](const FakeService::Request& request) {
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.body = request.queryValue("pid").empty() ? top.dump() : level.dump();
      return answer;
    });
  }
  void TearDown() override {
    market.reset();
    ListScreenFixture::TearDown();
  }
  void open(const MySubscribeMarketRequest& request = {}) {
    market = std::dynamic_pointer_cast<MySubscribeMarket>(ScreenMakers::make(request));
    ASSERT_NE(market, nullptr);
    push(market);
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !market->isLoading(); }, 10));
    settle();
  }
  UITableViewCell* cellAt(int64_t row) {
    return market->listTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
  }
  void choose(int64_t row) {
    market->didSelectRowAtIndexPath(*market->listTableView(), NSIndexPath::indexPathForRow(row, 0));
    settle(0.6);
  }

  Json top{{"result", 1},
           {"channelList",
            {folder("m-poetry", "诗词专题", true), app("m-apps", "yingyong", "应用"), folder("m-guide", "使用指南", false, 5),
             app("m-tang", "topic8841", "唐诗三百首", "http://127.0.0.1:1/tang"), app("m-empty", "rodaz", "书架"),
             {{"id", "odd"}, {"key", "odd"}, {"cataid", "100000004"}, {"content", {{"title", "一本书"}}}}}}};
  Json level{{"result", 1}, {"channelList", {app("m-yuan", "topic8842", "元曲小令", "http://127.0.0.1:1/yuan")}}};
  std::shared_ptr<MySubscribeMarket> market;
};

TEST_F(MySubscribeMarketTest, TheUsersRightsGoIntoTheQueryAndTheTopLevelSendsNoPid) {
  struct Case {
    int64_t userType;
    std::string pid;
    std::vector<std::string> sent, absent;
  };
  const Case cases[] = {
      {0, "", {"productId", "version", "clientType"}, {"pid", "unitId", "fid", "rights", "uid"}},
      {0, "m-poetry", {"productId", "version", "clientType", "pid"}, {"unitId", "uid"}},
      {1, "m-poetry", {"productId", "pid", "uid"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userType);
    logIn(c.userType);
    const Json query = MySubscribeMarket::marketParameters(c.pid);
    service.clearRequests();
    MySubscribeMarketRequest request;
    request.resTitle = "x";
    request.resPID = c.pid;
    open(request);
    const auto asked = service.lastRequest(kMarket);
    for (const auto& key : c.sent) EXPECT_FALSE(asked.queryValue(key).empty()) << key;
    for (const auto& key : c.absent) EXPECT_TRUE(asked.queryValue(key).empty()) << key;
    EXPECT_EQ(asked.queryValue("clientType"), "4");
    if (!c.pid.empty()) { EXPECT_EQ(asked.queryValue("pid"), c.pid); }
    if (c.userType == 1) { EXPECT_EQ(query.value("uid", ""), "u1"); }
    nav->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(MySubscribeMarketTest, RowsFollowTheirKindAndALevelOpensBelow) {
  open();
  EXPECT_EQ(market->titleBar()->title(), "资源市场");
  ASSERT_EQ(market->arrListdata().size(), 6u);
  std::vector<std::string> kinds;
  for (const auto& res : market->arrListdata()) kinds.push_back(MySubscribeMarket::kindOf(*res));
  EXPECT_EQ(kinds, (std::vector<std::string>{"0", "0", "0", "1", "1", "2"}));
  auto* poetry = dynamic_cast<SubscribeMarketCell*>(cellAt(0));
  ASSERT_NE(poetry, nullptr);
  EXPECT_EQ(poetry->titleLabel().text(), "诗词专题");
  EXPECT_EQ(poetry->accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
  EXPECT_NE(dynamic_cast<AppMarketCell*>(cellAt(3)), nullptr);
  ASSERT_NE(cellAt(5), nullptr);
  EXPECT_EQ(cellAt(5)->textLabel()->text(), "错误的数据格式");
  EXPECT_EQ(SubscribeMarketCell::sizedLogoURL("http://h/l?w={WIDTH}&h={HEIGHT}"),
            UIScreen::mainScreen().scale() == 2 ? "http://h/l?w=80.000000&h=80.000000" : "http://h/l?w=" +
                std::to_string(40 * UIScreen::mainScreen().scale()) + "&h=" + std::to_string(40 * UIScreen::mainScreen().scale()));
  ui->screenshot(screenshotPath("market-top.png"));

  // The same entry again changes nothing.
  poetry->titleLabel().setText("留着");
  poetry->setResInfo(market->arrListdata()[0]);
  EXPECT_EQ(poetry->titleLabel().text(), "留着");

  // A row of the wrong kind, an app without an address and no network open nothing.
  for (int64_t row : {5, 4}) {
    choose(row);
    EXPECT_EQ(nav->topViewController(), market.get()) << row;
  }
  setNetwork(0);
  choose(0);
  EXPECT_EQ(hintOf(market->messageView()), "亲，您的网络出错了哦");
  EXPECT_EQ(nav->topViewController(), market.get());
  setNetwork(1);

  // A folder with sub-items opens the next level with the entry's id.
  choose(0);
  auto* below = dynamic_cast<MySubscribeMarket*>(nav->topViewController());
  ASSERT_NE(below, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([below] { return !below->isLoading(); }, 10));
  EXPECT_EQ(below->resTitle(), "诗词专题");
  EXPECT_EQ(service.lastRequest(kMarket).queryValue("pid"), "m-poetry");
  EXPECT_EQ(below->arrListdata().size(), 1u);
  below->backButtonBepressed();
  settle(0.6);

  // A folder without them its page (toolbar 5 becomes 0); a built-in market its own screen.
  choose(2);
  auto* page = dynamic_cast<WebAppViewController*>(nav->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->options().appHomeLink(), "http://127.0.0.1:1/folder/m-guide");
  EXPECT_EQ(page->options().toolbarType(), 0);
  nav->popToViewController(market.get(), false);
  settle();
  choose(1);
  auto* apps = dynamic_cast<AppMarketViewController*>(nav->topViewController());
  ASSERT_NE(apps, nullptr);
  EXPECT_EQ(apps->toolbarTitle(), "应用市场");
  EXPECT_EQ(apps->webAppType(), 1);
}

TEST_F(MySubscribeMarketTest, AnAppIsSubscribedOnceIntoTheChosenFolder) {
  open();
  auto* row = dynamic_cast<AppMarketCell*>(cellAt(3));
  ASSERT_NE(row, nullptr);
  for (const char* expected : {"订阅成功", "订阅失败"}) {
    SCOPED_TRACE(expected);
    posted.clear();
    ui->tap(dynamic_cast<AppMarketCell*>(cellAt(3))->stateButton());
    settle(0.6);
    auto* picker = dynamic_cast<MoveToFolderViewController*>(nav->topViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->eventType(), 1);
    picker->moveDataToDestinationFid(-1);
    settle(0.6);
    EXPECT_EQ(hintOf(market->messageView()), expected);
    EXPECT_EQ(postedNames(), std::string(expected) == "订阅成功" ? std::vector<std::string>{"didAddRssSite"}
                                                                 : std::vector<std::string>{});
    nav->popToViewController(market.get(), false);
    settle(2.5);
  }
  EXPECT_TRUE(rssSqlite().rssExist("a-m-tang", rssSqlite::kBoundAppTable, "siteUUID"));

  // A guest is sent to the login; a user change after leaving opens nothing.
  logIn(0);
  posted.clear();
  market->collectionButtonPressedInRssSiteListCell(std::make_shared<RssAppInfo>());
  settle();
  EXPECT_EQ(postedNames(), std::vector<std::string>{"ToPresentUserLoginComponent"});
  market->backButtonBepressed();
  settle(0.6);
  EXPECT_TRUE(market->hasExitView());
}

}  // namespace
