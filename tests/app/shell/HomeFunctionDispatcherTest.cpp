/*
 * Selects functions on the home screen and checks what follows: a pushed screen, an alert, a hint,
 * or a broadcast asking for a login or an invitation code. Resources are built from service-style
 * dictionaries through the real parsers, so a test picks a case by changing a few keys. The
 * inherited fixture provides the screen, navigation stack, fake service, network state, recorded
 * broadcasts and stubs of the opened screens. UI time moves only when a test advances it, while
 * the login tests run the main loop until the HTTP answer has taken effect. Stubs and broadcasts
 * pile up within a test, so checks look at the last entry or at a difference.
 */
#include <gtest/gtest.h>

#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "platform/ui/UILabel.h"
#include "app/shell/HomeScanner.h"
#include "tests/app/shell/HomeTabFixture.h"

namespace {

// A built-in app resource by its function id ("vesk://webapp_<id>").
std::shared_ptr<QMResInfo> appResource(const std::string& appId, const Json& extra = Json::object()) {
  // The defaults describe an available function that needs no login, so a test names only what
  // differs.
  Json dict{{"aid", "7"},        {"appid", appId}, {"appname", "应用 " + appId}, {"cataid", "0"},
            {"available", "1"}, {"needLogin", "0"}, {"appurl", "http://127.0.0.1:1/app/" + appId}};
  // Keys in extra replace the defaults: passing "available" as "0" overrides the "1" above, and
  // new keys such as "otherConfig" are added.
  for (const auto& [key, value] : extra.items()) dict[key] = value;
  return QMResParser::realQMResInfoWithInfo(ResModel(WebappDictInfoParser::parserRssAppInfoInDictInfo(dict)));
}

// The control info is derived from the same resource, so availability and login needs follow the
// dictionary the test wrote.
std::shared_ptr<ResControlInfo> controlOf(const QMResInfo& resource) {
  return QMResParser::getControlInfoWithResInfo(resource);
}

class HomeFunctionDispatcherTest : public HomeTabFixture {
 protected:
  void SetUp() override {
    HomeTabFixture::SetUp();
    showHome();
  }
  // Advances 0.5 after the selection, enough for a pushed screen to be on the stack and short
  // enough for a hint to be still readable. Tests that need the state right at the selection call
  // the screen directly.
  void select(const std::shared_ptr<QMResInfo>& resource) {
    screen->functionItemSelectedWithDataInfo(resource, controlOf(*resource));
    ui->advance(0.5);
  }
  // The text of the screen's hint box, "" when the layer is transparent.
  std::string hint() const {
    // A faded layer keeps its last text, so visibility is judged by alpha; otherwise an old hint
    // would be taken for a new one.
    auto* layer = screen->messageView();
    if (!layer || layer->alpha() < 0.01) return "";
    return layer->m_messageCenterView()->textLabel().text();
  }
  // The home screen itself counts, so 1 means that nothing was opened and 2 that one screen was.
  size_t stackSize() const { return nav->viewControllers().size(); }
};

TEST_F(HomeFunctionDispatcherTest, AnUnavailableFunctionShowsItsAlertAndOpensNothing) {
  struct Case {
    Json otherConfig;
    std::string text;
  };
  // A missing message, the literal text "(null)" and an empty string all fall back to the default
  // sentence; only a real text replaces it.
  const Case cases[] = {
      {Json(), "该服务暂未开通"},
      {Json{{"appmsg", "(null)"}}, "该服务暂未开通"},
      {Json{{"appmsg", ""}}, "该服务暂未开通"},
      {Json{{"appmsg", "下学期开放"}}, "下学期开放"},
  };
  for (const auto& c : cases) {
    Json extra{{"available", "0"}};
    // A null Json stands for leaving the key out altogether, which differs from sending it with an
    // empty message.
    if (!c.otherConfig.is_null()) extra["otherConfig"] = c.otherConfig;
    select(appResource("baozhi", extra));
    auto* alert = UIAlertView::visibleAlert();
    ASSERT_NE(alert, nullptr) << c.text;
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), c.text);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    EXPECT_EQ(alert->numberOfButtons(), 1L);
    // Dismissed without animation, so that the next round's visibleAlert cannot return this alert.
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(stackSize(), 1u);
  }
}

TEST_F(HomeFunctionDispatcherTest, AMessageShowsFirstAndTheFunctionOpensAfterTheFade) {
  // The function is available here, so the same "appmsg" that fills the alert of an unavailable
  // function only delays the opening.
  select(appResource("baozhi", Json{{"otherConfig", {{"appmsg", "资源维护中，部分内容暂缺"}}}}));
  EXPECT_EQ(screen->messageView()->m_messageCenterView()->textLabel().text(), "资源维护中，部分内容暂缺");
  // With the 0.5 from select, 2.5 have passed here and the function is still closed; after the
  // next step, at 3.5, it has opened.
  ui->advance(2.0);
  EXPECT_EQ(stackSize(), 1u) << "nothing opens while the message fades";
  ui->advance(1.0);
  ASSERT_EQ(topScreenName(), "MediaShelfViewController");
  EXPECT_EQ(stubsNamed("MediaShelfViewController").back().arguments, (Json{{"mediaViewType", 1}}));
  EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed());
}

TEST_F(HomeFunctionDispatcherTest, EveryFunctionLinkOpensItsScreenAndTheNetworkOnesNeedTheNetwork) {
  struct Case {
    std::string appId;
    std::string screenName;  // "" a web-app host, "-" nothing
    bool needsNetwork;
    Json arguments;  // null: not compared
  };
  // The last entry is an id with no screen of its own, which goes to a web-app host. "kecheng"
  // opens nothing even online, yet offline it still gives the network hint.
  const Case cases[] = {
      {"rodaz", "fvShelf", false, Json()},
      {"baozhi", "MediaShelfViewController", false, Json{{"mediaViewType", 1}}},
      {"shipin", "MediaShelfViewController", false, Json{{"mediaViewType", 2}}},
      {"youshiduwu", "MediaShelfViewController", false, Json{{"mediaViewType", 3}}},
      {"wangluoyuedu", "MediaShelfViewController", true, Json{{"mediaViewType", 4}}},
      {"qikan", "MediaShelfViewController", false, Json{{"mediaViewType", 5}}},
      {"xueshuziyuan", "AcademicViewController", true, Json()},
      {"guanchangchaxun", "", true, Json()},
      {"zuimeitushuguan", "EventBeautifulCampusController", true, Json()},
      {"gongkaike", "OpenClassRootController", true, Json()},
      {"qm_cloud", "CloudStorgeViewController", true, Json()},
      {"kecheng", "-", true, Json()},
      {"yingyong", "WebAppShelfViewController", false, Json{{"toolbarTitle", "应用 yingyong"}, {"appType", 1}}},
      {"zhuanti", "WebAppShelfViewController", false, Json{{"toolbarTitle", "应用 zhuanti"}, {"appType", 2}}},
      {"tushuguan", "WebAppShelfViewController", false, Json{{"toolbarTitle", "应用 tushuguan"}, {"appType", 3}}},
      {"xiaozu", "EnterSectionViewController", false, Json{{"groupId", "9144"}}},
      {"fatongzhi", "SendNotificationViewController", false, Json()},
      {"tongzhi", "NotificationsViewController", false, Json()},
      {"ziliao", "MySubscribedResViewController", false, Json{{"needToReceiveNotificationMsg", true}}},
      {"tongxunlu", "ContactsMainViewController", false, Json{{"needBackButton", true}}},
      {"some_market_app", "", true, Json()},
  };
  for (bool online : {true, false}) {
    setNetwork(online ? 1 : 0);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.appId + (online ? " online" : " offline"));
      // Returns to the home screen and lets the transition end, so each stack size below starts
      // from 1.
      nav->popToRootViewControllerAnimated(false);
      ui->advance(0.6);
      select(appResource(c.appId));
      // Offline, "baozhi" still opens and the stack is 2, while "wangluoyuedu" needs the network,
      // so the stack stays at 1 and the hint is expected.
      const bool opens = c.screenName != "-" && (online || !c.needsNetwork);
      ASSERT_EQ(stackSize(), opens ? 2u : 1u);
      if (!online && c.needsNetwork) { EXPECT_EQ(hint(), "亲，您的网络出错了哦"); }
      if (!opens) continue;
      if (c.screenName.empty()) {
        auto* host = dynamic_cast<WebAppViewController*>(nav->topViewController());
        ASSERT_NE(host, nullptr);
        // The web-app host takes its title and link from the resource, so both have to carry this
        // case's id.
        EXPECT_EQ(host->options().appHomeTitle(), "应用 " + c.appId);
        EXPECT_EQ(host->options().appHomeLink(), "http://127.0.0.1:1/app/" + c.appId);
      } else {
        EXPECT_EQ(topScreenName(), c.screenName);
        // Stubs of earlier rounds are still in the list, and several ids share one screen, so only
        // the last stub belongs to this case.
        if (!c.arguments.is_null()) { EXPECT_EQ(stubsNamed(c.screenName).back().arguments, c.arguments); }
      }
    }
  }
  // Shows that "kecheng" has an entry of its own in the link table. An id without one would have
  // opened a web-app host like the last case.
  EXPECT_TRUE(screen->dispatcher().functionLinks().find("vesk://webapp_kecheng") != nullptr);
}

TEST_F(HomeFunctionDispatcherTest, TheLibraryPageIsKeptAndTheSignInScannerOpens) {
  select(appResource("guanchangchaxun"));
  // Holding the shared pointer keeps the first screen alive, so the comparison below cannot
  // succeed merely because a new screen was given the same address.
  auto kept = screen->dispatcher().libraryWebBrowser();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->options().toolbarType(), 1);
  EXPECT_TRUE(kept->options().needAppHomeButton());
  nav->popToRootViewControllerAnimated(false);
  ui->advance(0.6);
  select(appResource("guanchangchaxun"));
  EXPECT_EQ(screen->dispatcher().libraryWebBrowser(), kept) << "the same screen the second time";

  nav->popToRootViewControllerAnimated(false);
  ui->advance(0.6);
  select(appResource("qiandao"));
  EXPECT_EQ(screen->scanner().scannerShowType(), HomeScanner::kScannerForSignIn);
  const auto scanners = stubsNamed("BookScanController");
  ASSERT_EQ(scanners.size(), 1u);
  // The whole argument object is compared, so an added, missing or changed argument fails the
  // test, not just a wrong sign-in flag.
  EXPECT_EQ(scanners.back().arguments, (Json{{"inputUnable", false},
                                             {"lightUnable", false},
                                             {"albumUnable", false},
                                             {"cancleUnable", false},
                                             {"isSignInModel", true},
                                             {"isWebProInModel", false},
                                             {"manualInputTitle", "签到"}}));
  EXPECT_TRUE(screen->scanner().isCanSign());
  // Opening the sign-in scanner must leave a non-empty phone id in the user defaults; a missing
  // value is treated as empty and fails.
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults().stringForKey("codeSignPhoneID").value_or("").empty());

  struct Case {
    std::string code;
    std::string toast;
    bool opens;
  };
  // Four outcomes: text that is no JSON gives a toast, JSON without a "signId" is ignored
  // silently, a "signId" without a "time" gives the error toast, and only both together open the
  // result screen.
  const Case cases[] = {
      {"not json", "亲，这不是签到二维码哦！", false},
      {R"({"other":1})", "", false},
      {R"({"signId":"s1"})", "签到出错！", false},
      {R"({"signId":"s1","time":"12:00"})", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The stubs add up over the cases, so the opening is measured as a difference from this count.
    const size_t before = stubsNamed("CheckResultViewController").size();
    screen->scanner().scanSignCodeComplete(c.code);
    ui->advance(0.6);
    EXPECT_EQ(hint(), c.toast);
    EXPECT_EQ(stubsNamed("CheckResultViewController").size(), before + (c.opens ? 1 : 0));
    // Lets the toast fade before the next code; the silent second case expects an empty hint and
    // would otherwise read the first one's text.
    ui->advance(3);
  }
  EXPECT_EQ(stubsNamed("CheckResultViewController").back().arguments,
            (Json{{"signID", "s1"}, {"signTime", "12:00"}}));
  // The flag was raised when the scanner opened and is down once the codes have been handled.
  EXPECT_FALSE(screen->scanner().isCanSign()) << "until the next sign-in scanner";
}

TEST_F(HomeFunctionDispatcherTest, AnOfflineNewsSourceWithAnEmptyCacheOpensNothing) {
  Json dict{{"key", "src-1"}, {"cataid", "100000008"}, {"content", {{"uuid", "src-1"}, {"channel", "新闻"}}}};
  auto resource = QMResParser::parserQMRexInfoInDictInfo(dict);
  auto control = std::make_shared<ResControlInfo>();
  // The control info is written by hand here, marking the source as available, instead of being
  // derived through controlOf.
  control->availableType = 1;
  setNetwork(0);
  // The second round shows that a refused opening leaves nothing behind: the hint appears again
  // and the stack stays at 1.
  for (int i = 0; i < 2; ++i) {
    screen->functionItemSelectedWithDataInfo(resource, control);
    ui->advance(0.3);
    EXPECT_EQ(hint(), "亲，您的网络出错了哦");
    EXPECT_EQ(stackSize(), 1u);
    ui->advance(3);
  }
  // Offline with cached items it opens.
  auto cached = std::make_shared<rssNewsInfo>();
  cached->newsID = "n1";
  cached->newsTitle = "缓存的新闻";
  // The item is saved under "src-1", the key of the resource, because the cache is kept per site.
  ASSERT_TRUE(rssSiteCacheSqlite().saveNewsIndex({cached}, "src-1"));
  screen->functionItemSelectedWithDataInfo(resource, control);
  ui->advance(0.6);
  ASSERT_NE(dynamic_cast<WebAppViewController*>(nav->topViewController()), nullptr) << "offline with a cache";
  nav->popViewControllerAnimated(false);
  ui->advance(0.6);
  // Emptied before going online, so that the next opening cannot be owed to the cached item.
  ASSERT_TRUE(rssSiteCacheSqlite().clearAllCachedNewsOfSite("src-1"));

  setNetwork(1);
  screen->functionItemSelectedWithDataInfo(resource, control);
  ui->advance(0.6);
  auto* host = dynamic_cast<WebAppViewController*>(nav->topViewController());
  ASSERT_NE(host, nullptr) << "online it opens as a web page";
  EXPECT_EQ(host->options().toolbarType(), 2);
  // Only the path and the query are checked, not the host in front of them. The "skey" value is
  // the key of the source.
  EXPECT_NE(host->options().appHomeLink().find("/webapp/scribe/index?skey="), std::string::npos);
  EXPECT_NE(host->options().appHomeLink().find("skey=src-1&stype=rss"), std::string::npos);
  // The title comes from "channel" in the content, not from the key of the source.
  EXPECT_EQ(host->options().appHomeTitle(), "新闻");
}

TEST_F(HomeFunctionDispatcherTest, AFunctionWaitingForAnInvitationCodeOpensAfterTheUserChange) {
  logIn(0, 0, "");
  auto resource = appResource("baozhi", Json{{"needLogin", "1"}, {"loginId", "2"}});
  // The user has no invitation code yet, so the selection asks for one and broadcasts the
  // function's login id, 2, instead of opening it.
  select(resource);
  ASSERT_EQ(broadcastNames(), (std::vector<std::string>{"UserInviteCodeNotification"}));
  EXPECT_EQ(broadcasts.back().value, 2);
  EXPECT_EQ(stackSize(), 1u);
  // The gate holds on to the very resource that was selected; this is what lets the function open
  // later without a second tap.
  EXPECT_EQ(screen->dispatcher().gate().rememberedResource(), resource);

  // The user state has to be changed before the notification is posted, since the waiting function
  // is looked at again in response to it.
  logIn(2, 2, "abc");
  NSNotificationCenter::defaultCenter().postNotificationName("UserDidChanged");
  settle();
  EXPECT_EQ(topScreenName(), "MediaShelfViewController") << "it opens by itself";
  // Forgotten once opened, so a later user change does not open it a second time.
  EXPECT_EQ(screen->dispatcher().gate().rememberedResource(), nullptr);
}

TEST_F(HomeFunctionDispatcherTest, TheLoginChecksAskForTheRightScreen) {
  auto resource = appResource("baozhi", Json{{"needLogin", "1"}, {"loginId", "1"}});

  // Logged in with an invitation code, account 1 not bound: the login screen for 1.
  logIn(0, 0, "abc");
  select(resource);
  ASSERT_EQ(broadcastNames(), (std::vector<std::string>{"ToPresentUserLoginComponent"}));
  EXPECT_EQ(broadcasts.back().value, 1);
  // A cancelled login forgets the resource; a user change then opens nothing.
  NSNotificationCenter::defaultCenter().postNotificationName("UserLoginCancelNotification");
  // This login would satisfy the function's login id of 1, so the unchanged stack shows that the
  // cancellation dropped the resource, not that a check still failed.
  logIn(1, 1, "abc");
  NSNotificationCenter::defaultCenter().postNotificationName("UserDidChanged");
  settle();
  EXPECT_EQ(stackSize(), 1u);

  // Logged out, a login running: the hint only.
  broadcasts.clear();
  // The broadcasts were emptied just before, so the empty list expected below speaks for this
  // selection alone.
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.bLogin = false;
    user.loginStatus = 1;
  });
  select(resource);
  EXPECT_EQ(hint(), "正在登录，请稍候...");
  EXPECT_TRUE(broadcasts.empty());

  // Logged out as a guest: the login screen with the function's login id.
  ui->advance(3);
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.loginStatus = 0;
    // The name decides the path: "Guest" leads to the login screen, while a stored name such as
    // "li" is logged in again silently, as the last test shows.
    user.name = "Guest";
  });
  select(resource);
  ASSERT_EQ(broadcastNames(), (std::vector<std::string>{"ToPresentUserLoginComponent"}));
  EXPECT_EQ(broadcasts.back().value, 1);
}

TEST_F(HomeFunctionDispatcherTest, ABoundAccountIsAuthorisedInTheBackgroundFirst) {
  service.onJson("/bind/login", Json{{"result", 1},
                                     {"msg", {{"uid", "u1"}, {"uname", "li"}, {"loginId", 1}, {"boundaccount", 1},
                                              {"invitecode", "abc"}}}});
  auto resource = appResource("baozhi", Json{{"needLogin", "1"}, {"loginId", "1"}});
  // The second argument is 1 here, where the test above passes 0 and gets the login screen. With
  // 1, the account counts as bound and is authorised without asking the user.
  logIn(0, 1, "abc");
  AppState::shared().updateUserInfor([&](User_Infor& user) {
    // Supplies the address for login id 1; the authorisation request goes there, which the request
    // count below confirms.
    user.dictAccountInfo = Json{{"qm_opac", {{"loginId", 1}, {"loginUrl", service.url("/bind/login")}}}};
  });
  // Called directly, not through select, so that the hint is read before any UI time has passed.
  screen->functionItemSelectedWithDataInfo(resource, controlOf(*resource));
  EXPECT_EQ(hint(), "正在登录，请稍候...");
  // The function opens only after the HTTP answer has been handled, so the main loop is run until
  // the stack grows, within a limit.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stackSize() == 2; }, 10));
  EXPECT_EQ(topScreenName(), "MediaShelfViewController");
  EXPECT_EQ(service.requestCount("/bind/login"), 1u);

  // A refused authorisation opens nothing.
  nav->popToRootViewControllerAnimated(false);
  ui->advance(0.6);
  service.onText("/bind/login", "", 500);
  // Puts the login id back to 0 after the successful authorisation, so that the function has to be
  // authorised again and meets the refusal.
  AppState::shared().updateUserInfor([](User_Infor& user) { user.loginId = 0; });
  screen->functionItemSelectedWithDataInfo(resource, controlOf(*resource));
  // Waits for the failure hint first; checking the stack earlier would pass simply because no
  // answer had arrived yet.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return hint() == "登录失败！"; }, 10));
  EXPECT_EQ(stackSize(), 1u);
}

TEST_F(HomeFunctionDispatcherTest, AStoredUserIsLoggedInAgainSilentlyAndTheFunctionOpens) {
  service.onJson("/apis/login/userLogin.do",
                 Json{{"result", 1}, {"msg", {{"uid", "u1"}, {"uname", "li"}, {"loginId", 0}}}});
  // A name other than the guest's on a user who is not logged in is what leads to the silent
  // login.
  AppState::shared().updateUserInfor([](User_Infor& user) { user.name = "li"; });
  auto resource = appResource("baozhi", Json{{"needLogin", "1"}, {"loginId", "0"}});
  screen->functionItemSelectedWithDataInfo(resource, controlOf(*resource));
  EXPECT_EQ(hint(), "正在登录，请稍候...");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stackSize() == 2; }, 10));
  EXPECT_TRUE(AppState::shared().userInfor()->bLogin);
  EXPECT_EQ(AppState::shared().userInfor()->userTypeCode, 1);
  // The whole list is compared, so this also shows that no login screen was asked for along the
  // way.
  ASSERT_EQ(broadcastNames(), (std::vector<std::string>{"AutoLoginThreadOver"}));
  EXPECT_EQ(broadcasts.back().value, true);
}

}  // namespace
