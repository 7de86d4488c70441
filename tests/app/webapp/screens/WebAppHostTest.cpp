/*
 * Pushes web-app hosts onto the fixture's navigation stack, loads small loopback pages into them
 * and checks titles, page levels, exits, reloads, posted values and stored commands. A command
 * travels from the bridge page through the host to the handler that WebAppCommandTable holds for
 * its name, and its effect is read from the stack, the service's requests or the events the page
 * received. Loads and transitions take time, so a test waits for the load or advances the UI
 * before it checks. The command table, the app state, the notification center and the screen
 * makers are shared by the whole process, so tests that change the table, the state or the makers
 * put them back.
 */
#include <gtest/gtest.h>

#include "app/foundation/state/AppState.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "tests/app/webapp/screens/WebAppHostFixture.h"

namespace {

using Names = std::vector<std::string>;
using WebAppHostTest = WebAppHostFixture;

TEST_F(WebAppHostTest, AGivenTitleIsKeptElseThePagesTitleShows) {
  // The page at /home has the title "page /home", so seeing the given title proves that it wins
  // over the page's own.
  auto titled = push([](WebAppViewController& h) { h.options().setWebAppHomeTitle("应用"); });
  EXPECT_EQ(titled->titleBar().topToolbar()->title(), "应用");
  EXPECT_EQ(titled->curWebLink(), service.url("/home"));
  auto untitled = push([&](WebAppViewController& h) { h.options().setWebAppHomeLink("  " + service.url("/a") + "\n"); });
  EXPECT_EQ(untitled->curWebTitle(), "page /a");
  EXPECT_EQ(untitled->titleBar().topToolbar()->title(), "page /a");
  EXPECT_EQ(service.lastRequest("/a").path, "/a") << "the start link is trimmed";
}

TEST_F(WebAppHostTest, TheTitleBarFollowsTheToolbarTypeButStaysForAnEmptyLink) {
  auto type0 = push([](WebAppViewController& h) { h.options().setToolbarType(0); });
  EXPECT_TRUE(type0->titleBar().topToolbar()->isHidden());
  // The web view moves with the toolbar: its top is at 20 while the toolbar is hidden and at 64
  // while it shows, a difference of 44.
  EXPECT_EQ(type0->webView()->frame().origin.y, 20);
  auto type1 = push([](WebAppViewController& h) { h.options().setToolbarType(1); });
  EXPECT_FALSE(type1->titleBar().topToolbar()->isHidden());
  EXPECT_EQ(type1->webView()->frame().origin.y, 64);
  // The link is only white space, so nothing is left after trimming. The bar then shows in spite
  // of type 0, no load starts, and the web view has no document address.
  auto empty = push([](WebAppViewController& h) {
    h.options().setToolbarType(0);
    h.options().setWebAppHomeLink(" \n");
  });
  EXPECT_FALSE(empty->titleBar().topToolbar()->isHidden()) << "an empty start link leaves a way out";
  EXPECT_FALSE(empty->webView()->isLoading());
  EXPECT_EQ(empty->webView()->mainDocumentURL(), "");
}

TEST_F(WebAppHostTest, TypeTwoKeepsPageLevels) {
  auto host = push([](WebAppViewController& h) {
    h.options().setToolbarType(2);
    h.options().setWebAppHomeTitle("H");
  });
  EXPECT_EQ(host->levels().links(), (Names{service.url("/home")}));
  EXPECT_TRUE(host->titleBar().closeAppButton()->isHidden());

  // The same link is loaded twice on purpose: the levels must end as /home and /a, without a
  // second /a.
  host->loadWebPageWithTitle("A", service.url("/a"));
  waitForLoad(*host);
  host->loadWebPageWithTitle("A", service.url("/a"));
  waitForLoad(*host);
  EXPECT_EQ(host->levels().links(), (Names{service.url("/home"), service.url("/a")}))
      << "a link loaded twice is one level";
  EXPECT_FALSE(host->titleBar().closeAppButton()->isHidden()) << "the close button from the second level on";

  // The levels are /home and /a before this load. The new link takes the place of /a, so there are
  // still two levels, and the title of the replaced level changes along with its link.
  host->loadWebPageWithTitle("B", service.url("/b#inner"));
  waitForLoad(*host);
  EXPECT_EQ(host->levels().links(), (Names{service.url("/home"), service.url("/b#inner")}))
      << "\"#INNER\" in any case replaces the level";
  EXPECT_EQ(host->levels().titles().back(), "B");

  // Going back drops the top level and loads the one below it, with the title stored for that
  // level. Only /home is left, so the close button hides again.
  host->TopGoBack();
  waitForLoad(*host);
  EXPECT_EQ(host->levels().links(), (Names{service.url("/home")}));
  EXPECT_EQ(host->curWebLink(), service.url("/home"));
  EXPECT_EQ(host->titleBar().topToolbar()->title(), "H");
  EXPECT_TRUE(host->titleBar().closeAppButton()->isHidden());

  // No level remains to go back to, so the host itself is popped. The pause lets that finish
  // before the stack is read.
  host->TopGoBack();
  ui->advance(0.5);
  EXPECT_EQ(stackNames(), (Names{"list"})) << "with one level the back button leaves";
}

TEST_F(WebAppHostTest, ExitCommandsLeaveByLevelWebAppOrStack) {
  struct Case {
    const char* command;
    bool listAtRoot;
    Names after;
  };
  // Before the command the stack is list, A, B, C, or A, B, C without the list. Leaving the level
  // removes C only. Leaving the web app or everything goes down to the list, or to A where a host
  // is the root. Going home stops at A, the lowest host, even with a list below it.
  const Case cases[] = {
      {WebAppCommandTable::kExitWebapp, true, {"list"}},
      {WebAppCommandTable::kExitWebapp, false, {"A"}},
      {WebAppCommandTable::kExitLevel, true, {"list", "A", "B"}},
      {WebAppCommandTable::kExitAll, true, {"list"}},
      {WebAppCommandTable::kBackHome, true, {"list", "A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + (c.listAtRoot ? " below a list" : " with a host at the root"));
    auto a = std::make_shared<WebAppViewController>();
    a->options().setWebAppHomeTitle("A");
    a->options().setWebAppHomeLink(service.url("/home"));
    // Setting the whole stack drops whatever the previous case left, so each case starts from the
    // same place.
    if (c.listAtRoot) nav->setViewControllers({list, a}, false);
    else nav->setViewControllers({a}, false);
    ui->advance(0.1);
    waitForLoad(*a);
    auto b = push([](WebAppViewController& h) { h.options().setWebAppHomeTitle("B"); });
    auto top = push([](WebAppViewController& h) { h.options().setWebAppHomeTitle("C"); });
    // A is moved off its start page first. Without this, finding it on /home after the back-home
    // command would not prove a reload.
    a->loadWebPageWithTitle("A page", service.url("/a"));
    waitForLoad(*a);
    // The command comes from the top host C. The local pointer keeps C alive after it is popped,
    // which the wait inside command() needs.
    command(*top, c.command, Json::object());
    ui->advance(0.5);
    // The wait in command() covers C, but the back-home command makes A load, so A needs its own
    // wait.
    waitForLoad(*a);
    EXPECT_EQ(stackNames(), c.after);
    // The names are C strings, and the std::string makes this compare the text and not the
    // addresses.
    if (std::string(c.command) == WebAppCommandTable::kBackHome) {
      EXPECT_EQ(a->curWebLink(), service.url("/home")) << "the lowest host reloads its start page";
    }
  }
}

TEST_F(WebAppHostTest, ReloadOfALinkWithoutHttpLoadsTheStartPage) {
  auto host = push([](WebAppViewController& h) { h.options().setToolbarType(2); });
  host->loadWebPageWithTitle("x", "about:blank");
  waitForLoad(*host);
  EXPECT_EQ(host->curWebLink(), "about:blank");
  // Forgets the first load of /home, so the count of 1 below belongs to the reload alone.
  service.clearRequests();
  host->reloadWebAppCurrentPage();
  waitForLoad(*host);
  EXPECT_EQ(service.requestCount("/home"), 1u);
  // Falling back to the start page also resets the levels: about:blank is gone and /home is the
  // only one.
  EXPECT_EQ(host->levels().links(), (Names{service.url("/home")}));

  host->loadWebPageWithTitle("a", service.url("/a"));
  waitForLoad(*host);
  host->reloadWebAppCurrentPage();
  waitForLoad(*host);
  // One request is from the load and one from the reload.
  EXPECT_EQ(service.requestCount("/a"), 2u) << "an http link is loaded again";
}

TEST_F(WebAppHostTest, PostValuesAreFormEncodedInEveryLoad) {
  auto host = push([](WebAppViewController& h) {
    h.options().setToolbarType(2);
    // The value holds characters that have a meaning in a form body (&, = and +), so a missing
    // escape would split or change it.
    h.options().setPostValues(Json{{"data", "{\"course\":\"A&B=C+D\"}"}, {"k", "v w"}});
  });
  // Going to /a and back makes /home load a second time, which shows that the values are sent on a
  // return as well as on the first load.
  host->loadWebPageWithTitle("a", service.url("/a"));
  waitForLoad(*host);
  host->TopGoBack();
  waitForLoad(*host);
  ASSERT_EQ(service.requestCount("/home"), 2u);
  for (const auto& request : service.requestsTo("/home")) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.formValue("data"), "{\"course\":\"A&B=C+D\"}");
    EXPECT_EQ(request.formValue("k"), "v w");
    // In the raw body & becomes %26, = becomes %3D and + becomes %2B. The space in "v w" is
    // written as %20 and not as a plus sign.
    EXPECT_EQ(request.body, "data=%7B%22course%22%3A%22A%26B%3DC%2BD%22%7D&k=v%20w");
  }
  EXPECT_EQ(service.lastRequest("/a").method, "POST");
}

TEST_F(WebAppHostTest, RefreshOncePerAppearanceAndDismissMaskAtEveryDisappearance) {
  auto host = push();
  BridgePage& page = *pageOf(*host);
  // Three notices arrive while the host is on screen. They are remembered as one wish to refresh,
  // which waits for the next appearance.
  for (int i = 0; i < 3; ++i) NSNotificationCenter::defaultCenter().postNotificationName("WebRefreshIfNeeded");
  auto cover = std::make_shared<UIViewController>();
  nav->pushViewController(cover, false);
  ui->advance(0.1);
  nav->popViewControllerAnimated(false);
  ui->advance(0.1);
  nav->pushViewController(std::make_shared<UIViewController>(), false);
  ui->advance(0.1);
  // Covering the host sends the first dismiss, uncovering it sends the single refresh, and
  // covering it again sends the second dismiss.
  EXPECT_EQ(page.triggerNames(), (Names{"CLIENT_DISMISS_MASK", "CLIENT_REFRESH_EVENT", "CLIENT_DISMISS_MASK"}));
  EXPECT_EQ(page.script().triggers[1].userInfo, (Json{{"mesage", ""}}));
}

TEST_F(WebAppHostTest, CommandNamesAreComparedExactly) {
  auto host = push();
  // The first two differ from the exit command only by case and by a trailing space. If either
  // matched, the host would leave and the stack would shrink from two screens to one. The last
  // name is in the table, but an empty payload has no visible effect.
  for (const char* name : {"client_exit_level", "CLIENT_EXIT_LEVEL ", "CLIENT_NOT_A_COMMAND", "CLIENT_OPEN_NOTE_FOLDER"})
    command(*host, name, Json::object());
  ui->advance(0.5);
  EXPECT_EQ(stackNames().size(), 2u);
  EXPECT_TRUE(pageOf(*host)->script().triggers.empty());
}

TEST_F(WebAppHostTest, TheTableHoldsAllNamesAndTakesHandlersFromOutside) {
  const auto& names = WebAppCommandTable::names();
  // The count and a few positions pin the order of the table, so inserting or moving a name makes
  // this test fail.
  ASSERT_EQ(names.size(), 62u);
  EXPECT_EQ(names.front(), "CLIENT_EXIT_WEBAPP");
  EXPECT_EQ(names[12], "CLIENT_OPEN_URL");
  EXPECT_EQ(names[39], "CLIENT_OPEN_NOTE_FOLDER");
  EXPECT_EQ(names.back(), "CLIENT_SHOW_COURSE_PETAL");
  // A name that is not in the table is refused; setHandler cannot add new commands.
  EXPECT_FALSE(WebAppCommandTable::setHandler("CLIENT_MADE_UP", [](WebAppViewController&, const Json&) {}));

  auto host = push();
  Json seen;
  ASSERT_TRUE(WebAppCommandTable::setHandler(WebAppCommandTable::kLoginStatus,
                                             [&](WebAppViewController&, const Json& info) { seen = info; }));
  command(*host, WebAppCommandTable::kLoginStatus, Json{{"accountKey", "k"}});
  EXPECT_EQ(seen, (Json{{"accountKey", "k"}}));
  // The handler refers to the local `seen` and the table outlives this test, so the handler has to
  // be taken out before the test ends.
  WebAppCommandTable::setHandler(WebAppCommandTable::kLoginStatus, {});
}

TEST_F(WebAppHostTest, AWebAppsStartHostIsTrustedOnlyForThatApp) {
  FakeService market;
  market.onText("/app", "<html><title>app</title></html>");
  auto plain = push([&](WebAppViewController& h) { h.options().setWebAppHomeLink(market.url("/app")); });
  command(*plain, WebAppCommandTable::kExitLevel, Json::object());
  ui->advance(0.5);
  // The list and the plain host are both still there, so the exit command was ignored.
  EXPECT_EQ(stackNames().size(), 2u) << "a link from elsewhere does not get the commands";

  auto app = std::make_shared<RssAppInfo>();
  // The web app's own address has the same host as the start link, and this binding is what lets
  // the page's commands through.
  app->siteAppUrl = market.url("/app");
  auto bound = push([&](WebAppViewController& h) {
    h.options().setWebAppHomeLink(market.url("/app"));
    h.options().setWebAppInfo(app);
  });
  command(*bound, WebAppCommandTable::kExitLevel, Json::object());
  ui->advance(0.5);
  // The stack held the list, the plain host and the bound host. Two screens now means that the
  // bound one has left.
  EXPECT_EQ(stackNames().size(), 2u) << "the bound web app's page may leave";
}

TEST_F(WebAppHostTest, AStoredCommandIsReplayedAfterEveryLoginWhileTheRightsHold) {
  auto host = push();
  std::vector<Json> replays;
  WebAppCommandTable::setHandler(WebAppCommandTable::kLogin,
                                 [&](WebAppViewController&, const Json& info) { replays.push_back(info); });
  // The entry has the form the host keeps for a command that must wait for a login: its name, the
  // loginId it needs and the page's payload.
  const Json entry = {{"NotificationName", "CLIENT_LOGIN"}, {"loginId", 1}, {"userInfo", {{"accountKey", "k"}}}};
  auto& center = NSNotificationCenter::defaultCenter();

  host->nextCommand().set(entry);
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.bLogin = true;
    user.loginId = 1;
    user.boundId = 1;
  });
  // Each notice replays the entry once and leaves it stored, so two notices give two equal
  // replays.
  center.postNotificationName(WebAppViewController::kUserDidChanged);
  center.postNotificationName(WebAppViewController::kUserDidChanged);
  EXPECT_EQ(replays, (std::vector<Json>{Json{{"accountKey", "k"}}, Json{{"accountKey", "k"}}}))
      << "the entry stays after a replay";
  EXPECT_EQ(host->nextCommand().entry(), entry);

  // The entry asks for loginId 1, which needs the bound account. With boundId 0 the notice brings
  // no third replay and removes the entry.
  AppState::shared().updateUserInfor([](User_Infor& user) { user.boundId = 0; });
  center.postNotificationName(WebAppViewController::kUserDidChanged);
  EXPECT_EQ(replays.size(), 2u);
  EXPECT_TRUE(host->nextCommand().entry().empty()) << "without the bound account the entry goes";

  host->nextCommand().set(entry);
  // A cancelled login drops the stored command, so a later login does not run something the user
  // gave up.
  center.postNotificationName(WebAppViewController::kUserLoginCancelNotification);
  EXPECT_TRUE(host->nextCommand().entry().empty());
  // The handler holds a reference to the local `replays`, and the signed-in user would be visible
  // to later tests, so both are cleared here.
  WebAppCommandTable::setHandler(WebAppCommandTable::kLogin, {});
  AppState::shared().resetState();
}

}  // namespace

// Screens of other subsystems open the host on one page by its typed request.
TEST_F(WebAppHostTest, APageRequestMakesTheHostOnThatPage) {
  // The other tests of this program see the web-app screens as stubs.
  struct Installed {
    Installed() { WebAppScreens::install(); }
    // The makers are removed in a destructor so that this also happens when an ASSERT leaves the
    // test early.
    ~Installed() {
      for (const char* name : {FunctionDispatcher::kWebAppShelf, FunctionDispatcher::kAppMarket, WebAppPageRequest::kScreen})
        ScreenMakers::removeMaker(name);
    }
  } installed;
  WebAppPageRequest request;
  request.link = "http://m.example.test/start";
  request.title = "学号/工号登录";
  request.toolbarType = 1;
  request.backButtonHidden = true;
  auto screen = ScreenMakers::make(request);
  auto* page = dynamic_cast<WebAppViewController*>(screen.get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->options().appHomeLink(), "http://m.example.test/start");
  EXPECT_EQ(page->options().appHomeTitle(), "学号/工号登录");
  EXPECT_EQ(page->options().toolbarType(), 1);
  EXPECT_TRUE(page->options().backButtonHidden());
  // The screen keeps the arguments it was made from, and they equal the request as JSON.
  EXPECT_EQ(ScreenMakers::argumentsOf(*page), request.toJson());
  auto stack = std::make_shared<UINavigationController>();
  stack->pushViewController(screen, false);
  EXPECT_TRUE(page->hidesBottomBarWhenPushed()) << "pushed with the bottom bar hidden";

  // Only the link is given here, so the checks below pin the defaults: toolbar type 2, a visible
  // back button and no values to post.
  auto untitled = std::dynamic_pointer_cast<WebAppViewController>(ScreenMakers::make(WebAppPageRequest{"http://m.example.test/other"}));
  ASSERT_NE(untitled, nullptr);
  // Compared with a fresh host and not with a fixed text, so the default title can change without
  // breaking this.
  EXPECT_EQ(untitled->options().appHomeTitle(), std::make_shared<WebAppViewController>()->options().appHomeTitle()) << "the host's own";
  EXPECT_EQ(untitled->options().toolbarType(), 2);
  EXPECT_FALSE(untitled->options().backButtonHidden());
  EXPECT_TRUE(untitled->options().postValues().is_null() || untitled->options().postValues().empty()) << "a plain load";

  WebAppPageRequest posted{"http://m.example.test/vote"};
  // The value is itself JSON text with &, = and +. It must reach the options unescaped, because
  // the host encodes it when it loads and would otherwise do so twice.
  posted.postValues = {{"data", "{\"coursename\":\"A&B=C+D\"}"}};
  auto voting = std::dynamic_pointer_cast<WebAppViewController>(ScreenMakers::make(posted));
  ASSERT_NE(voting, nullptr);
  EXPECT_EQ(voting->options().postValues(), posted.postValues) << "posted, form-encoded by the host";
}
