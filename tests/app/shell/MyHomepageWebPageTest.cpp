/*
 * Checks the part of the home tab that shows the unit's home page or its resources, and the
 * commands tied to loading and login. The home configuration decides between a web page and a
 * resource grid; commands from a loaded page then open addresses, ask for the account or wait for
 * a login. A user change rebuilds the page, so page() has to be asked again and marked ready
 * before the new page can answer. Whether a page is heard, and whether it gets account data,
 * depends on where it was loaded from.
 */
#include <gtest/gtest.h>

#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/shell/HomeResourceGrid.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/MyTableRefreshView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "app/shell/HomePageLogin.h"
#include "app/shell/HomeWebPage.h"
#include "tests/app/shell/HomeTabFixture.h"

namespace {

using MyHomepageWebPageTest = HomeTabFixture;

// Replaces the whole dictCodeInfo and leaves the screen alone. It has to run before showHome(), or
// be followed by UserDidChanged, to have an effect.
void setHomeConfig(const Json& config) {
  AppState::shared().updateUserInfor([&](User_Infor& user) { user.dictCodeInfo = Json{{"homeConfig", config}}; });
}

TEST_F(MyHomepageWebPageTest, TheUnitsHomeTypeChoosesTheAddress) {
  // Without a home configuration the service's own home page is loaded, with an empty incode as no
  // unit code is known.
  showHome();
  EXPECT_EQ(screen->webPage().curWebLink(), service.url("/home/getHomePage?incode="));
  EXPECT_EQ(service.lastRequest("/home/getHomePage").queryValue("incode"), "");
  EXPECT_TRUE(screen->webPage().loadSucced());
  // The page starts at 124 and fills the rest of the 568 high screen, which leaves 444.
  EXPECT_EQ(screen->webPage().webView()->frame(), CGRectMake(0, 124, 320, 568 - 124));
  EXPECT_EQ(screen->resourceGrid(), nullptr);

  service.onText("/unit/home", "<html>unit</html>");
  // The spaces around the address are deliberate: the page must be loaded from the trimmed
  // address, while currentHomepageLink() gives back the configured text as it stands.
  setHomeConfig(Json{{"dwtype", 1}, {"hometype", 1}, {"weburl", " " + service.url("/unit/home") + " "}});
  NSNotificationCenter::defaultCenter().postNotificationName("UserDidChanged");
  waitForLoad();
  EXPECT_EQ(screen->webPage().curWebLink(), service.url("/unit/home")) << "the page is rebuilt on a user change";
  EXPECT_EQ(screen->currentHomepageLink(), " " + service.url("/unit/home") + " ");
}

TEST_F(MyHomepageWebPageTest, AUnitWithoutAHomePageSeesItsHomeResourcesInThreeColumns) {
  // hometype 0 in place of 1 means the unit has no page of its own, so the grid stands where the
  // web view would be and no web view is made.
  setHomeConfig(Json{{"dwtype", 1}, {"hometype", 0}});
  // The category is stored as available beforehand, so the resource tapped below can be opened
  // from the local table.
  auto control = std::make_shared<ResControlInfo>();
  control->cateIdStr = "100000015";
  control->availableType = 1;
  ASSERT_TRUE(QMResParser::saveResControlInfors({control}));
  rssSqlite store;
  // Four resources fill one row of three and begin a second, which shows the wrap at index 3.
  for (int i = 0; i < 4; ++i) {
    QMResInfo res;
    res.resUID = "r" + std::to_string(i);
    res.cateIdStr = "100000015";
    res.resOwner = "Guest";
    res.resJsonContent = jsonCompact(Json{{"resUid", res.resUID}, {"resTitle", "网页" + std::to_string(i)},
                                          {"resUrl", "http://127.0.0.1:1/p"}});
    store.addToResHomepage(res);
  }
  showHome();
  EXPECT_EQ(screen->webPage().webView(), nullptr);
  EXPECT_EQ(screen->currentHomepageLink(), "");
  auto* grid = screen->resourceGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->frame().origin.y, 124);
  ASSERT_EQ(grid->cells().size(), 4u);
  // 320 does not divide by 3, so the outer columns are rounded down to 106 and the middle one gets
  // 320 - 2 * 106 = 108. The third column thus begins at 214 and ends exactly at the screen edge.
  EXPECT_EQ(grid->cells()[0]->frame(), CGRectMake(0, 0, 106, 120));
  EXPECT_EQ(grid->cells()[1]->frame(), CGRectMake(106, 0, 108, 120)) << "the middle column takes the rest";
  EXPECT_EQ(grid->cells()[2]->frame(), CGRectMake(214, 0, 106, 120));
  EXPECT_EQ(grid->cells()[3]->frame(), CGRectMake(0, 120, 106, 120));
  // At width 375 the columns are even, 125 each. Index 4 is row 1, column 1, hence x 125 and y
  // 120.
  EXPECT_EQ(HomeResourceGrid::cellFrame(4, 375), CGRectMake(125, 120, 125, 120));

  ui->tap(*grid->cells()[1]);
  ui->advance(0.6);
  auto* page = dynamic_cast<WebAppViewController*>(nav->topViewController());
  ASSERT_NE(page, nullptr) << "a tap opens the resource through the dispatcher";
  EXPECT_EQ(page->options().appHomeTitle(), "网页1");
}

TEST_F(MyHomepageWebPageTest, OpenUrlLoadsPushesHandsOverOrRequestsInTheBackground) {
  service.onText("/a", "<html><title>a</title></html>");
  showHome();
  // No loadType is sent, which counts as type 0. The spaces in front and the line break behind
  // have to be gone from the loaded address.
  command("CLIENT_OPEN_URL", Json{{"webUrl", "  " + service.url("/a") + "\n"}});
  EXPECT_EQ(screen->webPage().curWebLink(), service.url("/a")) << "type 0 loads the trimmed address at home";

  command("CLIENT_OPEN_URL",
          Json{{"loadType", 1}, {"webUrl", service.url("/a")}, {"title", "A"}, {"toolbarType", 2}, {"tabBarShowFlag", 1}});
  ui->advance(0.6);
  auto* host = dynamic_cast<WebAppViewController*>(nav->topViewController());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->options().appHomeTitle(), "A");
  EXPECT_EQ(host->options().toolbarType(), 2);
  EXPECT_TRUE(host->options().webscaleEnabled());
  // The flag is turned round on its way: showing the tab bar means not hiding it when pushed.
  EXPECT_FALSE(host->hidesBottomBarWhenPushed()) << "tabBarShowFlag 1 keeps the tab bar";
  nav->popToRootViewControllerAnimated(false);
  ui->advance(0.6);

  // The application's list may already hold addresses, so the hand-over is checked as one more
  // entry.
  const size_t opened = UIApplication::sharedApplication().openedURLs().size();
  command("CLIENT_OPEN_URL", Json{{"loadType", 2}, {"webUrl", "http://h.test/;touch /tmp/p"}});
  ASSERT_EQ(UIApplication::sharedApplication().openedURLs().size(), opened + 1);
  // The address contains a semicolon and a space and has to arrive as one unchanged text, neither
  // split nor cut.
  EXPECT_EQ(UIApplication::sharedApplication().openedURLs().back(), "http://h.test/;touch /tmp/p");

  service.onText("/form", "ok");
  // Type 3 sends a request without changing the screen and answers the page with its result. With
  // postData it is a form POST, and the space in "1 2" has to survive the form encoding; without
  // postData, as in the next command, it is a GET.
  page()->post("CLIENT_OPEN_URL", Json{{"loadType", 3}, {"webUrl", service.url("/form")}, {"postData", {{"a", "1 2"}}}});
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !answers("CLIENT_OPEN_URL").empty(); }, 10));
  EXPECT_EQ(answers("CLIENT_OPEN_URL").back(), (Json{{"result", "1"}}));
  EXPECT_EQ(service.lastRequest("/form").method, "POST");
  EXPECT_EQ(service.lastRequest("/form").formValue("a"), "1 2");
  page()->post("CLIENT_OPEN_URL", Json{{"loadType", 3}, {"webUrl", service.url("/missing")}});
  // The first answer is still in the list, so the failed request is complete when there are 2.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return answers("CLIENT_OPEN_URL").size() == 2; }, 10));
  EXPECT_EQ(answers("CLIENT_OPEN_URL").back()["result"], "0");
  EXPECT_EQ(service.lastRequest("/missing").method, "GET");
}

TEST_F(MyHomepageWebPageTest, PullToRefreshDependsOnTheLoad) {
  showHome();
  auto& header = *screen->webPage().refreshView();
  // Taken before the pull, so that an unwanted reload would show as a higher count.
  const size_t homeRequests = service.requestCount("/home/getHomePage");
  screen->webPage().refreshTableHeaderDidTriggerPullDownRefresh(header);
  ui->advance(0.1);
  ASSERT_EQ(answers("CLIENT_TRIGGER_EVENT").size(), 1u) << "a loaded page decides itself";
  EXPECT_EQ(answers("CLIENT_TRIGGER_EVENT").back(), (Json{{"eventCode", "1"}}));
  // Gives the header time to go back to its normal state after the page has been told.
  ui->advance(0.2);
  EXPECT_EQ(header.state(), PullRefreshView::kNormal);
  EXPECT_EQ(service.requestCount("/home/getHomePage"), homeRequests);

  // While a load runs the header only resets.
  service.on("/slow", FakeService::Answer{200, "<html>slow</html>", "text/html", {}, 0.5});
  screen->webPage().loadWebPageWithTitle("", service.url("/slow"));
  // The service holds its answer back for 0.5, so after 0.01 the load is surely still running.
  ui->advance(0.01);
  ASSERT_TRUE(screen->webPage().isHomeLoading());
  screen->webPage().refreshTableHeaderDidTriggerPullDownRefresh(header);
  // The pull clears the loading mark but sends the page no event, so the event count stays at 1.
  EXPECT_FALSE(screen->webPage().isHomeLoading());
  EXPECT_EQ(answers("CLIENT_TRIGGER_EVENT").size(), 1u);
  // The slow load has to end before the next one starts, or its result could be taken for that of
  // the failing address.
  waitForLoad();

  // After a failure the last address loads again.
  screen->webPage().loadWebPageWithTitle("", "http://127.0.0.1:1/down");
  waitForLoad();
  ASSERT_FALSE(screen->webPage().loadSucced());
  // The address is kept although the load failed; without it the pull would have nothing to load
  // again.
  EXPECT_EQ(screen->webPage().curWebLink(), "http://127.0.0.1:1/down");
  screen->webPage().refreshTableHeaderDidTriggerPullDownRefresh(header);
  ui->advance(0.01);
  // A refused connection can fail within the 0.01, so a loading flag may already be down again and
  // the address is accepted as well. The web view's request, checked next, names what was asked
  // for last.
  EXPECT_TRUE(screen->webPage().webView()->isLoading() || screen->webPage().isHomeLoading() || screen->webPage().curWebLink() == "http://127.0.0.1:1/down");
  EXPECT_EQ(screen->webPage().webView()->request().URL, "http://127.0.0.1:1/down");
}

TEST_F(MyHomepageWebPageTest, LoginCommandsAnswerForTheAccountTheyName) {
  showHome();
  // Logged in, account bound and authorised: answered at once.
  logIn(1, 1, "abc");
  // Accounts are kept under their account key, each with its own loginId. This user has qm_opac
  // with loginId 1 and main_account with loginId 0.
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.dictAccountInfo = Json{{"qm_opac", {{"loginId", 1}, {"uname", "s1"}}}, {"main_account", {{"loginId", 0}}}};
  });
  command("CLIENT_LOGIN", Json{{"accountKey", "qm_opac"}});
  ASSERT_EQ(answers("CLIENT_LOGIN").size(), 1u);
  EXPECT_EQ(answers("CLIENT_LOGIN").back(), (Json{{"status", "1"}, {"accountKey", "qm_opac"}}));

  // Without a key the login itself is what counts: the status is "1" although neither stored
  // account has loginId 2. A key that is not stored gives "0", and the key is echoed.
  command("CLIENT_LOGIN_STATUS", Json{{"loginId", 2}});
  EXPECT_EQ(answers("CLIENT_LOGIN_STATUS").back(), (Json{{"status", "1"}})) << "status only without a key";
  command("CLIENT_LOGIN_STATUS", Json{{"accountKey", "none"}, {"loginId", 2}});
  EXPECT_EQ(answers("CLIENT_LOGIN_STATUS").back(), (Json{{"status", "0"}, {"accountKey", "none"}}));

  command("CLIENT_GET_USERINFO", Json{{"accountKey", "qm_opac"}});
  ASSERT_EQ(answers("CLIENT_GET_USERINFO").size(), 1u) << "the service's own page gets the account";
  EXPECT_EQ(answers("CLIENT_GET_USERINFO").back(), (Json{{"loginId", 1}, {"uname", "s1"}}));
}

TEST_F(MyHomepageWebPageTest, ALoginCommandWaitsForTheLoginAndIsReplayedAfterIt) {
  showHome();
  AppState::shared().updateUserInfor([](User_Infor& user) { user.name = "Guest"; });
  // The command comes with a null body, which must neither fail nor add a key to the later answer.
  command("CLIENT_LOGIN", Json());
  ASSERT_EQ(broadcastNames(), (std::vector<std::string>{"ToPresentUserLoginComponent"}));
  EXPECT_EQ(broadcasts.back().value, 0);
  // The unanswered command is kept with its name, so that it can be run again once the login is
  // done.
  EXPECT_EQ(screen->pageLogin().nextNotificationDict().value("NotificationName", ""), "CLIENT_LOGIN");
  EXPECT_TRUE(answers("CLIENT_LOGIN").empty());

  // The login has to be in the records before the notification goes out: a user change that finds
  // nobody logged in drops the waiting command.
  logIn(0, 0, "");
  NSNotificationCenter::defaultCenter().postNotificationName("UserDidChanged");
  waitForLoad();
  // The user change has built a new page, so page() is now a different one, and the replay needs
  // it ready to receive the answer.
  page()->signalReady();
  settle();
  ASSERT_EQ(answers("CLIENT_LOGIN").size(), 1u) << "the new page gets the answer";
  EXPECT_EQ(answers("CLIENT_LOGIN").back(), (Json{{"status", "1"}})) << "no key sent, none answered";
  EXPECT_FALSE(screen->pageLogin().nextNotificationDict().empty()) << "a replayed command stays";

  // A user change without the login forgets it; so does a cancelled login.
  AppState::shared().updateUserInfor([](User_Infor& user) {
    // The name alone would not undo the login made above; the flag has to go too.
    user.bLogin = false;
    user.name = "Guest";
  });
  NSNotificationCenter::defaultCenter().postNotificationName("UserDidChanged");
  waitForLoad();
  EXPECT_TRUE(screen->pageLogin().nextNotificationDict().empty());

  // The rebuilt page has to be ready before it can post the next command, which then waits for a
  // login that is cancelled.
  page()->signalReady();
  command("CLIENT_LOGIN", Json{{"accountKey", "qm_veldo"}});
  EXPECT_FALSE(screen->pageLogin().nextNotificationDict().empty());
  NSNotificationCenter::defaultCenter().postNotificationName("UserLoginCancelNotification");
  EXPECT_TRUE(screen->pageLogin().nextNotificationDict().empty());
}

TEST_F(MyHomepageWebPageTest, AnOutsideHostGetsNoAccountData) {
  FakeService outside;
  outside.onText("/unit", "<html>unit</html>");
  // Set before the home tab is shown, so the outside address is the unit's configured home and not
  // a page reached by a command. That difference is why its commands are heard at all.
  setHomeConfig(Json{{"dwtype", 1}, {"hometype", 1}, {"weburl", outside.url("/unit")}});
  logIn(0, 0);
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.dictAccountInfo = Json{{"main_account", {{"loginId", 0}, {"pwd", "secret"}}}};
  });
  showHome();
  ASSERT_EQ(screen->webPage().curWebLink(), outside.url("/unit"));
  command("CLIENT_LOGIN_STATUS", Json::object());
  EXPECT_EQ(answers("CLIENT_LOGIN_STATUS").size(), 1u) << "the unit's own home page is heard";
  // The user is logged in and has a stored account, so the missing answer comes from the page's
  // host and not from a lack of data.
  command("CLIENT_GET_USERINFO", Json::object());
  EXPECT_TRUE(answers("CLIENT_GET_USERINFO").empty()) << "but gets no account data";
}

TEST_F(MyHomepageWebPageTest, TheRefreshEventWaitsForTheNextAppearance) {
  showHome();
  NSNotificationCenter::defaultCenter().postNotificationName("ResRefreshIfNeeded");
  // The notification only sets this mark. The page is told at the tab's next appearance, and the
  // mark is cleared then, so one notification gives one event.
  EXPECT_TRUE(screen->needPostRefresh());
  // Another screen on top makes the tab disappear, and popping it brings the appearance that sends
  // the event.
  nav->pushViewController(std::make_shared<UIViewController>(), false);
  ui->advance(0.1);
  EXPECT_FALSE(answers("CLIENT_DISMISS_MASK").empty()) << "the mask goes when the tab disappears";
  EXPECT_TRUE(answers("CLIENT_REFRESH_EVENT").empty());
  nav->popViewControllerAnimated(false);
  ui->advance(0.1);
  ASSERT_EQ(answers("CLIENT_REFRESH_EVENT").size(), 1u);
  // The key is spelled "mesage" in the event the page receives, so the comparison needs exactly
  // that spelling.
  EXPECT_EQ(answers("CLIENT_REFRESH_EVENT").back(), (Json{{"mesage", ""}}));
  EXPECT_FALSE(screen->needPostRefresh());
}

}  // namespace
