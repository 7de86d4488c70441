/*
 * Runs the shelf of bound web apps against a fake apps service and the local subscription table.
 * Tests store rows, open a shelf of one type with a prepared reply, and then compare the shelf's
 * own list with the stored rows. Merging, reordering and deleting are checked in this way, while
 * taps are judged by what lands on the navigation stack. A null reply changes no stored row, so
 * tests that need fixed rows store them first and open the shelf with one.
 */
#include <gtest/gtest.h>

#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/WebAppShelfViewController.h"
#include "app/webapp/screens/WebAppTableViewCell.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// An app object of the apps server.
Json shelfAppObject(const std::string& aid, const std::string& appId, const std::string& name,
                    const std::string& cataid, const Json& extra = Json::object()) {
  Json app{{"aid", aid},       {"appid", appId},    {"appname", name},
           {"cataid", cataid}, {"available", "1"}, {"needLogin", "0"},
           {"appurl", "http://127.0.0.1:1/app/" + appId}, {"logopath", ""}};
  // Extra keys replace the defaults whole, without a deep merge: {"available": "0"} overrides the
  // "1" above, and a nested object such as otherConfig goes in as given.
  for (const auto& [key, value] : extra.items()) app[key] = value;
  return app;
}

class WebAppShelfTest : public ListScreenFixture {
 protected:
  // Stores an app of the server object's description.
  void store(const Json& object, int64_t order) {
    // Stored rows pass through the parser for server objects, so a row stored from an object can
    // be compared with a reply holding that same object. The order is no part of the object and is
    // set afterwards.
    auto app = WebappDictInfoParser::parserRssAppInfoInDictInfo(object);
    app->siteOrder = order;
    rssSqlite().addToRssAppSubscription(*app, rssSqlite::kBoundAppTable);
  }
  std::shared_ptr<WebAppShelfViewController> openShelf(int64_t type, const Json& reply,
                                                       const std::string& title = "应用") {
    // The reply is registered and the type set before the push, because showing the shelf is what
    // sends the request.
    service.onJson("/apis/app/boundApps.jspx", reply);
    shelf = std::make_shared<WebAppShelfViewController>();
    shelf->setToolbarTitle(title);
    shelf->setAppType(type);
    push(shelf);
    return shelf;
  }
  // Reads the shelf's list in memory, while storedNames() reads the table. A journal shelf shows
  // its kind only, so the two can rightly differ.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& app : shelf->list()) found.push_back(app->siteName);
    return found;
  }
  std::vector<std::string> storedNames() const {
    std::vector<std::string> found;
    for (const auto& app : rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable))
      found.push_back(app->siteName);
    return found;
  }
  // Calls the cell's tap handler directly, without touch positions; at() throws if the shelf has
  // no such row.
  void tapRow(size_t row) { shelf->didTriggerSingleTapEventInCellWithInfo(shelf->list().at(row)); settle(); }

  std::shared_ptr<WebAppShelfViewController> shelf;
};

TEST_F(WebAppShelfTest, NewAppsOfTheReplyShowNewestFirstAndTheRequestNamesTheKind) {
  openShelf(1, {{"result", 1},
                {"msg", Json::array({shelfAppObject("1", "a", "A", "100000009"), shelfAppObject("2", "b", "B", "100000009"),
                                     shelfAppObject("3", "c", "C", "100000009")})}});
  // The reply lists A, B, C and none is stored yet, so the last one named ends up on top.
  EXPECT_EQ(names(), (std::vector<std::string>{"C", "B", "A"}));
  const auto requests = service.requestsTo("/apis/app/boundApps.jspx");
  // Asserted, not just expected, because the checks below index the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].queryValue("cataid"), "100000009");
  EXPECT_EQ(requests[0].queryValue("pageSize"), "32767");
  EXPECT_EQ(requests[0].queryValue("clientType"), "4");
  EXPECT_EQ(requests[0].queryValue("uid"), "u1");
  EXPECT_TRUE(shelf->tipView()->isHidden());
}

TEST_F(WebAppShelfTest, AnUnchangedAppIsNotRewrittenAndANewNameIs) {
  const Json a = shelfAppObject("1", "a", "A", "100000009");
  store(a, 0);
  // Plants a marker that a rewrite of the row would replace, so finding "before" afterwards proves
  // that the merge left the row alone.
  rssSqlite().rssExecSql("UPDATE binded_app_new SET updateTime = 'before'");
  openShelf(1, {{"result", 1}, {"msg", Json::array({a})}});
  EXPECT_EQ(rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable).at(0)->updateTime, "before");
  Json renamed = a;
  renamed["appname"] = "A2";
  // Feeds the merge directly, with no second request. The ids are unchanged, so the new name
  // updates the row in place and the shelf still holds one app.
  shelf->mergeServerReply({{"result", 1}, {"msg", Json::array({renamed})}});
  EXPECT_EQ(names(), (std::vector<std::string>{"A2"}));
  EXPECT_NE(rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable).at(0)->updateTime, "before");
}

TEST_F(WebAppShelfTest, AMergeTouchesOnlyItsKindAndAReplyWithoutAListChangesNothing) {
  store(shelfAppObject("1", "a", "应用甲", "100000009"), 0);
  store(shelfAppObject("2", "j", "期刊乙", "100000006"), 1);
  store(shelfAppObject("3", "k", "期刊丙", "100000006"), 2);
  // The journal shelf shows its kind only; its reply drops one journal and keeps the app.
  openShelf(4, {{"result", 1}, {"msg", Json::array({shelfAppObject("2", "j", "期刊乙", "100000006")})}});
  EXPECT_EQ(names(), (std::vector<std::string>{"期刊乙"}));
  // The second journal is missing from the reply and is deleted; the app is missing too but has
  // another cataid, so it stays.
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"应用甲", "期刊乙"}));
  // Three replies without a list: no msg at all, a msg that is a string, and a null value. None
  // may be taken for an empty list, which would delete the journal.
  for (const Json& reply : {Json{{"result", 1}}, Json{{"result", 1}, {"msg", "none"}}, Json()}) {
    shelf->mergeServerReply(reply);
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"应用甲", "期刊乙"})) << reply.dump();
  }
}

TEST_F(WebAppShelfTest, AGuestIsNotFetchedForAndAnEmptyShelfShowsItsTip) {
  // The login changes before the shelf opens, since opening is what would fetch. The reply is
  // still registered, so an empty request record means that nothing was asked for.
  logIn(0);
  openShelf(2, {{"result", 1}, {"msg", Json::array()}});
  EXPECT_TRUE(service.requestsTo("/apis/app/boundApps.jspx").empty());
  EXPECT_FALSE(shelf->tipView()->isHidden());
  EXPECT_EQ(shelf->tipLabel()->text(), "海量的专题正等着您呢，快去添加吧！");
}

TEST_F(WebAppShelfTest, EditingKeepsFixedAppsAndAMoveStoresTheNewOrder) {
  store(shelfAppObject("1", "a", "A", "100000009", {{"focus", "1"}}), 0);
  store(shelfAppObject("2", "b", "B", "100000009"), 1);
  store(shelfAppObject("3", "c", "C", "100000009"), 2);
  openShelf(1, Json());
  UITableView& table = *shelf->listTableView();
  // The first app has focus "1", which bars deletion only: its row gets no delete style but can
  // still be moved.
  EXPECT_EQ(shelf->editingStyleForRowAtIndexPath(table, NSIndexPath{0, 0}), UITableViewCellEditingStyleNone);
  EXPECT_EQ(shelf->editingStyleForRowAtIndexPath(table, NSIndexPath{0, 1}), UITableViewCellEditingStyleDelete);
  EXPECT_TRUE(shelf->canMoveRowAtIndexPath(table, NSIndexPath{0, 0}));

  shelf->didTriggerLongPressEventInCellWithInfo(shelf->list()[1]);
  EXPECT_TRUE(shelf->isEditing());
  EXPECT_FALSE(shelf->doneButton()->isHidden());
  EXPECT_TRUE(shelf->addButton()->isHidden());
  // Taking row 2 to row 0 turns A, B, C into C, A, B. The shelf's list and the table must agree
  // afterwards, with the stored orders renumbered 0, 1, 2 from the top.
  shelf->moveRowAtIndexPath(table, NSIndexPath{0, 2}, NSIndexPath{0, 0});
  settle();
  EXPECT_EQ(names(), (std::vector<std::string>{"C", "A", "B"}));
  std::vector<int64_t> orders;
  for (const auto& app : rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable)) orders.push_back(app->siteOrder);
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(orders, (std::vector<int64_t>{0, 1, 2}));

  // Row 2 is B after the move. The deletion is also announced by a notification.
  shelf->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath{0, 2});
  EXPECT_EQ(names(), (std::vector<std::string>{"C", "A"}));
  EXPECT_EQ(postedNames(), (std::vector<std::string>{"didRemoveRssSite"}));
  shelf->didTriggerSingleTapEventInCellWithInfo(shelf->list()[0]);
  EXPECT_FALSE(shelf->isEditing()) << "a tap ends edit mode first";
  // Two controllers remain, so the tap that ended edit mode did not open the app as well.
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(WebAppShelfTest, ALibraryShelfHasNoAddButtonAndNoEditing) {
  store(shelfAppObject("1", "l", "图书馆", "100000003"), 0);
  openShelf(3, Json());
  // The button is not made at all for this type, unlike edit mode on an app shelf, where it exists
  // but is hidden; code that touches it has to check for null.
  EXPECT_EQ(shelf->addButton(), nullptr);
  shelf->didTriggerLongPressEventInCellWithInfo(shelf->list()[0]);
  EXPECT_FALSE(shelf->isEditing());
  EXPECT_FALSE(shelf->canEditRowAtIndexPath(*shelf->listTableView(), NSIndexPath{0, 0}));
}

TEST_F(WebAppShelfTest, AnUnavailableWebAppShowsItsAlert) {
  // The app message is the literal text "(null)", which counts as no message, so the alert falls
  // back to its own wording.
  store(shelfAppObject("1", "x", "X", "100000009", {{"available", "0"}, {"otherConfig", {{"appmsg", "(null)"}}}}), 0);
  openShelf(1, Json());
  tapRow(0);
  auto* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "该服务暂未开通");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(WebAppShelfTest, TheShelfsLinkTableChecksTheNetworkBeforeTheGate) {
  struct Case {
    std::string appId;
    std::string opens;  // a stub's name, "host" a web-app host, "" nothing
    bool needsNetwork;
  };
  // Each row pairs an app id with what a tap opens. An empty name with needsNetwork set opens
  // nothing in either state, and an id outside the table, such as some_app, opens as a web-app
  // host.
  const Case cases[] = {
      {"rodaz", "fvShelf", false},
      {"baozhi", "MediaShelfViewController", false},
      {"wangluoyuedu", "MediaShelfViewController", true},
      {"guanchangchaxun", "", true},
      {"kecheng", "", true},
      {"qikan", "WebAppShelfViewController", true},
      {"yingyong", "WebAppShelfViewController", false},
      {"zhuanti", "WebAppShelfViewController", true},
      {"tongzhi", "NotificationsViewController", false},
      {"fatongzhi", "host", true},
      {"some_app", "host", true},
  };
  int order = 0;
  for (const auto& c : cases) {
    ++order;
    store(shelfAppObject(std::to_string(order), c.appId, c.appId, "100000009"), order);
  }
  openShelf(1, Json());
  for (bool online : {true, false}) {
    setNetwork(online ? 1 : 0);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.appId + (online ? " online" : " offline"));
      // Back to the shelf before each tap, so the stack starts at two controllers and an opened
      // screen makes three.
      nav->popToViewController(shelf.get(), false);
      settle();
      // The app id doubles as the name, so the row is found by it. The iterator is dereferenced
      // unchecked, which holds because each case was stored above and the null reply removed none.
      const auto app = *std::find_if(shelf->list().begin(), shelf->list().end(),
                                     [&c](const auto& a) { return a->siteName == c.appId; });
      shelf->didTriggerSingleTapEventInCellWithInfo(app);
      settle(0.6);
      // For example, qikan opens a shelf online (three controllers) but nothing offline (two),
      // while rodaz needs no network and gives three both times.
      const bool opens = !c.opens.empty() && (online || !c.needsNetwork);
      ASSERT_EQ(nav->viewControllers().size(), opens ? 3u : 2u);
      if (!opens) continue;
      if (c.opens == "host") {
        EXPECT_NE(dynamic_cast<WebAppViewController*>(nav->topViewController()), nullptr);
      } else {
        EXPECT_EQ(topStubName(), c.opens);
      }
      EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed());
    }
  }
  // The first shelf stub comes from the online round, where qikan precedes yingyong and zhuanti in
  // the table, hence type 4.
  EXPECT_EQ(stubsNamed("WebAppShelfViewController").front().arguments,
            (Json{{"toolbarTitle", "qikan"}, {"appType", 4}}));
}

TEST_F(WebAppShelfTest, ARowThatIsNoWebAppAndNotInTheTableDoesNothing) {
  auto app = WebappDictInfoParser::parserRssAppInfoInDictInfo(shelfAppObject("1", "other", "其他", "100000009"));
  // The type is changed after parsing, so the row is no web app, and its id is not in the link
  // table either.
  app->siteType = 0;
  rssSqlite().addToRssAppSubscription(*app, rssSqlite::kBoundAppTable);
  openShelf(1, Json());
  // Offline, a row that needed the network would leave a message; the empty hint shows that the
  // tap stopped before that check.
  setNetwork(0);
  tapRow(0);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_EQ(hintOf(shelf->messageView()), "") << "not even the network message";
}

TEST_F(WebAppShelfTest, LogoAddressesCarryTheLogoSizeInPixels) {
  const std::string address = "http://127.0.0.1:1/logo?w={WIDTH}&h={HEIGHT}";
  // The last argument is the screen scale: a type-4 logo of 40 by 55 points at scale 2 asks for 80
  // by 110 pixels, and the square type-1 logo of 40 points for 80 by 80.
  EXPECT_EQ(WebAppTableViewCell::logoAddress(address, WebAppTableViewCell::logoSizeOfType(4), 2),
            "http://127.0.0.1:1/logo?w=80&h=110");
  EXPECT_EQ(WebAppTableViewCell::logoAddress(address, WebAppTableViewCell::logoSizeOfType(1), 2),
            "http://127.0.0.1:1/logo?w=80&h=80");
  EXPECT_EQ(WebAppShelfViewController::rowHeightOfType(4), 75);
  EXPECT_EQ(WebAppShelfViewController::rowHeightOfType(1), 60);
}

TEST_F(WebAppShelfTest, Screenshot) {
  store(shelfAppObject("1", "zhexue", "哲学研究", "100000006"), 0);
  store(shelfAppObject("2", "wenxue", "文学评论", "100000006"), 1);
  store(shelfAppObject("3", "lishi", "历史研究 · 双月刊，本期收录十二篇论文", "100000006"), 2);
  openShelf(4, Json(), "期刊");
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("webapp-shelf-journals.png")));
}

}  // namespace
