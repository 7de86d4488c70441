/*
 * Drives the weibo authorisation page against a fake web service and checks what it reports to its
 * delegate, whether it leaves the navigation stack and which addresses it lets load. The fixture
 * points the platforms' host settings at the fake service, pushes a page into a real window and
 * runs the main loop until the page has loaded. Redirects are then either offered directly to the
 * page's load decision or sent by the service as a 302. The later tests put real clients behind
 * the page, so that a login runs from logIn through page, code and token to the delegate call.
 */
#include "app/forwarding/screens/share/WeiboAuthorizeViewController.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/forwarding/screens/share/RenRenWeibo.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/screens/share/TencentWeibo.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/PlainPageHost.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// No test lets this address load: the page has to recognise it from the redirect_uri parameter and
// turn it into a delegate call. The exception is type 2, which lets it pass.
constexpr const char* kRedirect = "http://cb.client.test/back";

// Keeps the delegate calls in order, codes and error maps apart, so that a test can also prove
// that neither was made.
class PageRecorder : public WeiboAuthorizeViewControllerDelegate {
 public:
  void didReceiveAuthorizationCode(const std::string& code) override { codes.push_back(code); }
  void didFailWithErrorInfo(const std::map<std::string, std::string>& info) override { errors.push_back(info); }
  std::vector<std::string> codes;
  std::vector<std::map<std::string, std::string>> errors;
};

class WeiboAuthorizePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings must be in place before a page is made, since the addresses the pages open are
    // built from them. A host left out would send its page away from the fake service.
    for (const char* host : {"sinaOpenURL", "sinaApiURL", "tencentApiURL", "tencentAuthorizeURL", "renrenApiURL",
                             "renrenAuthorizeURL", "renrenOAuthURL"}) {
      VendorKitSettings::setValue("shareAccounts", host, service.baseUrl());
    }
    // Pages drawn as plain text blocks, so that the pictures show them.
    UIWebView::setPageHostFactory([](UIWebView&) { return std::make_shared<PlainPageHost>(); });
    // These answers are the first pages of types 0, 1 and 3. A test that needs another answer for
    // a path registers it again, as the Sina login test does with its 302.
    service.onText("/2/oauth2/authorize",
                   "<html><body><h2>新浪微博</h2><p>将允许读书客户端使用你的帐号</p><form><input name='userId'>"
                   "</form><p>登录并授权</p></body></html>");
    service.onText("/cgi-bin/oauth2/authorize/ios",
                   "<html><body><h2>腾讯微博</h2><p>授权读书客户端使用你的帐号</p></body></html>");
    // The link to /more gives the RenRen page a second document, which the web back button test
    // needs for a history to go back through.
    service.onText("/oauth/authorize", "<html><body><h2>人人网</h2><p><a href='/more'>更多</a></p></body></html>");
    service.onText("/more", "<html><body>more</body></html>");
    nav = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    ui->window().setRootViewController(nav);
  }
  // The stack and the window go first, while the page host factory and the host settings are still
  // in force. Without the explicit resets they would live until the fixture's own destruction,
  // after both had been put back.
  void TearDown() override {
    nav.reset();
    ui.reset();
    UIWebView::setPageHostFactory({});
    VendorKitSettings::setOverride(std::nullopt);
  }
  // Pushes a page of the given type and returns it once its first document has loaded. Type 2
  // loads nothing, so the wait is skipped for it. A load that takes longer than 20 seconds fails
  // the test but still returns the page.
  std::shared_ptr<WeiboAuthorizeViewController> show(int type) {
    auto page = WeiboAuthorizeViewController::initWithAuthParams(
        {{"client_id", "k1"}, {"redirect_uri", kRedirect}, {"response_type", "code"}}, type);
    page->setDelegate(recorder);
    nav->pushViewController(page, false);
    ui->advance(0.1);
    if (page->webView()->isLoading()) {
      EXPECT_TRUE(RunLoop::main().runUntil([&] { return !page->webView()->isLoading(); }, 20));
    }
    return page;
  }
  // The second of advanced time lets a pop that the page has started come to its end before the
  // top of the stack is compared. The caller's shared pointer keeps a popped page alive, so its
  // address cannot belong to a newer one.
  bool onStack(const std::shared_ptr<WeiboAuthorizeViewController>& page) {
    ui->advance(1);
    return nav->topViewController() == page.get();
  }
  // The page asks to go to an address, as a link or a server redirect does.
  bool offer(WeiboAuthorizeViewController& page, const std::string& address) {
    // True means the web view may load the address, false that the page has kept it for itself.
    // The delegate calls are made within this call, so the recorder can be read right after it.
    return page.shouldStartLoadWithRequest(*page.webView(), NSURLRequest::requestWithURL(address),
                                           UIWebViewNavigationTypeLinkClicked);
  }

  FakeService service;
  // Optional so that TearDown can end it early. It is built in place with the fixture because
  // SetUp already uses its window.
  std::optional<UIDriver> ui{std::in_place};
  std::shared_ptr<UINavigationViewController> nav;
  std::shared_ptr<PageRecorder> recorder = std::make_shared<PageRecorder>();
};

}  // namespace

TEST_F(WeiboAuthorizePageTest, SinaAndRenRenRedirectsHandOverTheCodeOrTheError) {
  using Info = std::map<std::string, std::string>;
  // One row is one redirect: the codes and errors it must produce and whether the page is still on
  // top afterwards. After a code the Sina page stays while the RenRen page leaves; after an error
  // both leave. A redirect with neither is swallowed and the page stays. "xcode=1" shows that a
  // parameter merely ending in "code" does not count, and "code=x%20y" arrives decoded as "x y".
  // The second row has the redirect address behind a service path and is still caught.
  const struct {
    int type;
    std::string address;
    std::vector<std::string> codes;
    std::vector<Info> errors;
    bool stays;
  } cases[] = {
      {0, std::string(kRedirect) + "?code=abc&state=1", {"abc"}, {}, true},
      {0, service.url("/2/oauth2/") + kRedirect + "?code=x%20y", {"x y"}, {}, true},
      {0, std::string(kRedirect) + "?error=access_denied&error_code=21330", {}, {{{"error", "access_denied"}, {"error_code", "21330"}}}, false},
      {0, std::string(kRedirect) + "?error_code=21330", {}, {{{"error_code", "21330"}}}, false},
      {0, std::string(kRedirect) + "?state=1", {}, {}, true},
      {0, std::string(kRedirect) + "?xcode=1", {}, {}, true},
      {3, std::string(kRedirect) + "?code=rr", {"rr"}, {}, false},
      {3, std::string(kRedirect) + "?error=e&error_uri=u&error_code=1&error_description=d", {},
       {{{"error", "e"}, {"error_uri", "u"}, {"error_code", "1"}, {"error_description", "d"}}}, false},
      {3, std::string(kRedirect), {}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    recorder->codes.clear();
    recorder->errors.clear();
    auto page = show(c.type);
    service.clearRequests();
    EXPECT_FALSE(offer(*page, c.address)) << "the redirect address is never loaded";
    EXPECT_EQ(recorder->codes, c.codes);
    EXPECT_EQ(recorder->errors, c.errors);
    EXPECT_EQ(onStack(page), c.stays);
    // Pages that stayed are taken off here, so that the next row starts again from the root alone.
    if (c.stays) nav->popViewControllerAnimated(false);
    ui->advance(1);
  }
  // Other addresses load.
  auto page = show(0);
  // The counterpart of the table: an address on the platform's own host passes, and the recorder
  // stays as the last row left it, without a code.
  EXPECT_TRUE(offer(*page, service.url("/2/oauth2/authorize?display=mobile")));
  EXPECT_TRUE(recorder->codes.empty());
}

TEST_F(WeiboAuthorizePageTest, TencentTakesTheTokenFragmentOnlyFromTheRedirectAddress) {
  auto page = show(1);
  EXPECT_EQ(service.requestsTo("/cgi-bin/oauth2/authorize/ios").size(), 1u);
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("share-auth-tencent.png")));
  EXPECT_TRUE(offer(*page, service.url("/login.js")));
  // The token sits in the query of a foreign address here. Only the redirect address followed by a
  // fragment counts for Tencent.
  EXPECT_TRUE(offer(*page, service.url("/other/?access_token=x"))) << "loads, and binds nothing";
  EXPECT_TRUE(recorder->codes.empty());
  EXPECT_FALSE(offer(*page, std::string(kRedirect) + "#access_token=t%2B1&expires_in=60&name=n"));
  // Tencent's delegate gets the whole text after the # sign, still percent-encoded: "t%2B1" stays
  // as it is, whereas a Sina code is decoded before it is handed over.
  EXPECT_EQ(recorder->codes, std::vector<std::string>{"access_token=t%2B1&expires_in=60&name=n"});
  EXPECT_FALSE(onStack(page));

  // Any other platform loads nothing and catches nothing.
  auto other = show(2);
  EXPECT_EQ(other->webView()->mainDocumentURL(), "");
  // Even the redirect address passes for type 2. The one code counted below is still the Tencent
  // fragment from above.
  EXPECT_TRUE(offer(*other, std::string(kRedirect) + "?code=1"));
  EXPECT_EQ(recorder->codes.size(), 1u);
}

TEST_F(WeiboAuthorizePageTest, RenRenShowsItsWebBackButtonOnlyWhileThePageCanGoBack) {
  auto page = show(3);
  ASSERT_NE(page->webBackButton(), nullptr);
  // Freshly loaded, the page has no history, so the button exists but is hidden. For Sina it does
  // not exist at all, as the end of this test shows.
  EXPECT_TRUE(page->webBackButton()->isHidden());
  EXPECT_EQ(page->webView()->frame().size.height, page->view()->bounds().size.height - 64 - 44);
  EXPECT_FALSE(page->indicator()->isAnimating());
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("share-auth-renren.png")));
  // Hands the link's navigation straight to the web view. The indicator is checked before the main
  // loop runs again, while the load is still under way.
  page->webView()->pageDidRequestNavigation(NSURLRequest::requestWithURL(service.url("/more")),
                                            UIWebViewNavigationTypeLinkClicked);
  EXPECT_TRUE(page->indicator()->isAnimating());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !page->webView()->isLoading(); }, 20));
  EXPECT_FALSE(page->webBackButton()->isHidden());
  // Going back is a load of its own and has to be waited for. Afterwards the history is at its
  // start again and the button must be hidden.
  ui->tap(*page->webBackButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !page->webView()->isLoading(); }, 20));
  EXPECT_TRUE(page->webBackButton()->isHidden());
  // The path must begin exactly where the base address ends, which shows that the first document
  // is back and not /more.
  EXPECT_EQ(page->webView()->mainDocumentURL().find("/oauth/authorize"), service.baseUrl().size());

  // The title bar's back leaves the page and tells nobody.
  auto sina = show(0);
  EXPECT_EQ(sina->webBackButton(), nullptr);
  EXPECT_EQ(sina->titleBar()->title(), "帐号授权");
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("share-auth-sina-headless.png")));
  // This is the title bar's button, not the web back button: it takes the whole page off the
  // stack, and neither a code nor an error is reported.
  ui->tap(*sina->backButton());
  EXPECT_FALSE(onStack(sina));
  EXPECT_TRUE(recorder->codes.empty() && recorder->errors.empty());
}

namespace {

// Plays the screen that starts a Sina login: it carries out the client's pushes and pops on the
// real stack and counts the calls. It keeps only a reference to the navigation controller, which
// therefore has to outlive it.
class SinaHost : public SinaWeiboDelegate {
 public:
  explicit SinaHost(UINavigationViewController& nav) : nav_(nav) {}
  void pushViewController(std::shared_ptr<UIViewController> page) override {
    ++pushes;
    nav_.pushViewController(std::move(page), false);
  }
  // The Sina page does not leave by itself after a code, so after a successful login the client
  // asks for the pop here.
  void popViewController() override {
    ++pops;
    nav_.popViewControllerAnimated(false);
  }
  void sinaweiboDidLogIn(SinaWeibo&) override { ++logIns; }
  void sinaweiboLogInDidCancel(SinaWeibo&) override { ++cancels; }
  int pushes = 0, pops = 0, logIns = 0, cancels = 0;

 private:
  UINavigationViewController& nav_;
};

}  // namespace

TEST_F(WeiboAuthorizePageTest, ALogInGoesThroughThePageAndItsServerRedirect) {
  // The redirect address lies on the fake service itself, so a request for it would be recorded.
  // That is what makes the check for its absence below meaningful.
  const std::string redirect = service.url("/oauth/callback");
  FakeService::Answer toApp;
  toApp.status = 302;
  toApp.headers = {{"Location", redirect + "?code=c-1"}};
  service.on("/2/oauth2/authorize", toApp);
  // The two answers that follow the code: the token exchange, then the user's name. The 600 in
  // remind_in keeps the authorisation valid for the second logIn.
  service.onJson("/2/oauth2/access_token", Json{{"access_token", "2.00tok"}, {"uid", "17"}, {"remind_in", "600"}});
  service.onJson("/2/users/show.json", Json{{"screen_name", "读者"}});
  auto host = std::make_shared<SinaHost>(*nav);
  auto client = std::make_shared<SinaWeibo>("3000000001", "secret", redirect, host);

  client->logIn();
  EXPECT_EQ(host->pushes, 1);
  // The login is reported only after the name has been fetched, so screenName can be checked
  // without another wait.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return host->logIns == 1; }, 20));
  EXPECT_EQ(host->pops, 1);
  EXPECT_TRUE(client->isAuthValid());
  EXPECT_EQ(client->screenName, "读者");
  EXPECT_EQ(service.requestsTo("/2/oauth2/access_token").at(0).queryValue("code"), "c-1");
  EXPECT_TRUE(service.requestsTo("/oauth/callback").empty()) << "the redirect address is never asked for";
  const auto asked = service.requestsTo("/2/oauth2/authorize").at(0);
  EXPECT_EQ(asked.queryValue("client_id"), "3000000001");
  EXPECT_EQ(asked.queryValue("display"), "mobile");

  // Still valid: no page, the login at once.
  client->logIn();
  EXPECT_EQ(host->pushes, 1);
  EXPECT_EQ(host->logIns, 2);

  // A cancel on the platform's page: the page goes, the client hears a cancel.
  client->removeAuthData();
  toApp.headers = {{"Location", redirect + "?error=access_denied&error_code=21330"}};
  service.on("/2/oauth2/authorize", toApp);
  client->logIn();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return host->cancels == 1; }, 20));
  ui->advance(1);
  // Only the root controller is left, so the cancelled page has gone.
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_FALSE(client->isAuthValid());
}

TEST_F(WeiboAuthorizePageTest, TencentAndRenRenLogInsHandTheirPagesToTheDelegate) {
  // A single pushViewController overrides the function of both delegate interfaces. The pages are
  // kept but not pushed, so they can be examined without being shown.
  struct Host : TencentWeiboDelegate, RenRenWeiboDelegate {
    void pushViewController(std::shared_ptr<UIViewController> page) override { pages.push_back(page); }
    void tencentweiboDidLogIn(TencentWeibo&) override { ++logIns; }
    void renrenweiboDidLogIn(RenRenWeibo&) override { ++logIns; }
    std::vector<std::shared_ptr<UIViewController>> pages;
    int logIns = 0;
  };
  auto host = std::make_shared<Host>();
  // The aliasing constructor gives the client a pointer to one base of the host that shares
  // ownership with the host itself.
  auto tencent = std::make_shared<TencentWeibo>("801", "s", kRedirect, std::shared_ptr<TencentWeiboDelegate>(host, host.get()));
  auto renren = std::make_shared<RenRenWeibo>("rk", "rs", kRedirect, std::shared_ptr<RenRenWeiboDelegate>(host, host.get()));
  tencent->logIn();
  renren->logIn();
  ASSERT_EQ(host->pages.size(), 2u);
  auto* tencentPage = dynamic_cast<WeiboAuthorizeViewController*>(host->pages[0].get());
  auto* renrenPage = dynamic_cast<WeiboAuthorizeViewController*>(host->pages[1].get());
  ASSERT_TRUE(tencentPage && renrenPage);
  EXPECT_EQ(tencentPage->weiboType(), 1);
  EXPECT_EQ(renrenPage->weiboType(), 3);
  // The client is itself the page's delegate. The cast moves the pointer to that base, without
  // which the two could not be compared.
  EXPECT_EQ(tencentPage->delegate().get(), static_cast<WeiboAuthorizeViewControllerDelegate*>(tencent.get()));
  const std::string address = WeiboAuthorizeViewController::authorizeAddress(1, tencent->authorizeParams());
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // address begins with the given text.
  EXPECT_EQ(address.rfind(service.url("/cgi-bin/oauth2/authorize/ios?"), 0), 0u) << address;
  EXPECT_NE(address.find("response_type=token"), std::string::npos);

  // The page's token fragment logs Tencent in.
  tencentPage->delegate()->didReceiveAuthorizationCode("access_token=t&expires_in=600&name=reader&openid=o");
  EXPECT_TRUE(tencent->isAuthValid());
  tencent->logIn();
  EXPECT_EQ(host->pages.size(), 2u);
  // One login came from the fragment and one from the second logIn, which found a valid
  // authorisation and opened no third page. RenRen has reported none.
  EXPECT_EQ(host->logIns, 2);
}
