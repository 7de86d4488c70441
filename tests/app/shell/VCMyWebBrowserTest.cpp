/*
 * Drives the in-app browser screen against a local fake web service, from opening it to leaving
 * it. The fixture's open() configures a browser, pushes it on a navigation controller and waits
 * for its page; follow() then sends it to another address as a clicked link would. The tests
 * compare bars, frames, back buttons, load results and status bar for the quote types 0, 1 and 2.
 * The last test makes the screen by name from JSON arguments without showing it.
 */
#include "app/shell/VCMyWebBrowser.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/shell/webLoadIndicator.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/BridgePage.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Counts the browser's reports of a finished load. Failed loads are reported as well, so the
// number says how many loads ended, not how many succeeded.
class BrowserLoads : public VCMyWebBrowserDelegate {
 public:
  int completions = 0;
  void load_comlete(VCMyWebBrowser&) override { ++completions; }
};

class VCMyWebBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* path : {"/a", "/b"}) service.onText(path, "<html>page</html>");
    FakeService::Answer cut;
    cut.body = std::string(4096, 'x');
    // The body is 4096 bytes long but the connection ends after 10, so the load starts normally
    // and then fails midway.
    cut.cutAfterBytes = 10;
    service.on("/cut", cut);
    nav = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    ui->window().setRootViewController(nav);
  }
  // Takes the screens down while the delegate, pages and service still exist. Left to the members'
  // reverse destruction order, the delegate reference in loads would be given up before nav and
  // ui.
  void TearDown() override {
    nav.reset();
    ui.reset();
  }
  // The properties are set before the push that brings the screen up, so the first load already
  // uses the address, type and delegate. The browser returned has finished loading or failed.
  std::shared_ptr<VCMyWebBrowser> open(int type, const std::string& url) {
    auto browser = std::make_shared<VCMyWebBrowser>();
    browser->setQuoteType(type);
    browser->setRemote_url(url);
    browser->setToolbarTitle("借阅信息");
    browser->setDelegate(loads);
    nav->pushViewController(browser, false);
    ui->advance(0.05);
    waitForLoad(*browser);
    return browser;
  }
  void waitForLoad(VCMyWebBrowser& browser) {
    // The wait is bounded and its result is not checked here, so a load that never ends shows up
    // in the caller's expectations. The step afterwards lets the screen react to the end of the
    // load.
    RunLoop::main().runUntil([&] { return !browser.webView()->isLoading(); }, 10);
    ui->advance(0.05);
  }
  void follow(VCMyWebBrowser& browser, const std::string& url) {
    // The navigation is handed straight to the web view as a clicked link, so the served page
    // needs no real link.
    browser.webView()->pageDidRequestNavigation(NSURLRequest::requestWithURL(url), UIWebViewNavigationTypeLinkClicked);
    waitForLoad(browser);
  }

  ScratchAppHome home;
  FakeService service;
  BridgePages pages;
  // Optional so that TearDown can end the driver before the other members go; in_place builds it
  // together with the fixture.
  std::optional<UIDriver> ui{std::in_place};
  std::shared_ptr<UINavigationController> nav;
  std::shared_ptr<BrowserLoads> loads = std::make_shared<BrowserLoads>();
};

TEST_F(VCMyWebBrowserTest, EachQuoteTypeHasItsBarsAndFrame) {
  struct Case {
    int type;
    bool topBar;
    bool bottomBar;
    CGRect webFrame;
  };
  // The web view fills what the bars leave of the 568-point height. Type 0 starts at 20 and is 504
  // high, ending at 524 where the bottom bar begins; type 1 starts at 64 and has 460; type 2 has
  // no bottom bar and reaches the lower edge.
  const Case cases[] = {
      {0, false, true, CGRectMake(0, 20, 320, 568 - 20 - 44)},
      {1, true, true, CGRectMake(0, 64, 320, 568 - 64 - 44)},
      {2, true, false, CGRectMake(0, 64, 320, 568 - 64)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto browser = open(c.type, service.url("/a"));
    EXPECT_EQ(browser->topToolbar() != nullptr, c.topBar);
    EXPECT_EQ(browser->bottomToolbar() != nullptr, c.bottomBar);
    EXPECT_EQ(browser->webView()->frame(), c.webFrame);
    if (c.topBar) { EXPECT_EQ(browser->topToolbar()->title(), "借阅信息"); }
    if (c.bottomBar) { EXPECT_EQ(browser->bottomToolbar()->frame(), CGRectMake(0, 568 - 44, 320, 44)); }
    EXPECT_EQ(loads->completions, 1);
    // The delegate is shared by the whole loop, so the count must return to zero for the next type
    // to expect exactly one.
    loads->completions = 0;
    nav->popToRootViewControllerAnimated(false);
    ui->advance(0.1);
  }
}

TEST_F(VCMyWebBrowserTest, TypeOneShowsItsBottomBackButtonOnlyWhileThePageCanGoBack) {
  auto browser = open(1, service.url("/a"));
  EXPECT_TRUE(browser->webBackButton()->isHidden());
  follow(*browser, service.url("/b"));
  EXPECT_FALSE(browser->webBackButton()->isHidden());
  ui->tap(*browser->webBackButton());
  waitForLoad(*browser);
  EXPECT_EQ(browser->webView()->mainDocumentURL(), service.url("/a"));
  EXPECT_TRUE(browser->webBackButton()->isHidden());
  // The two controllers are the root and the browser.
  EXPECT_EQ(nav->viewControllers().size(), 2u) << "type 1 goes back in the page, not out of the screen";
}

TEST_F(VCMyWebBrowserTest, TypeZeroBottomBackAndTypeTwoTopBackLeaveTheScreen) {
  auto zero = open(0, service.url("/a"));
  // The page now has somewhere to go back to, yet the button is expected to leave the screen,
  // unlike in type 1.
  follow(*zero, service.url("/b"));
  ui->tap(*zero->webBackButton());
  ui->advance(0.5);
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  auto two = open(2, service.url("/a"));
  ui->tap(*two->backButton());
  ui->advance(0.5);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(VCMyWebBrowserTest, ComesOnScreenWithDarkStatusBarTextOverItsWhitePage) {
  // The home tab leaves the status bar light; the browser's page is white.
  for (int type : {0, 1, 2}) {
    // Set again for every type, because the browser of the round before left the dark text style
    // behind.
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
    open(type, service.url("/a"));
    EXPECT_EQ(UIApplication::sharedApplication().statusBarStyle(), UIStatusBarStyleDefault) << "type " << type;
    nav->popToRootViewControllerAnimated(false);
  }
}

TEST_F(VCMyWebBrowserTest, AFailedLoadIsReloadedFromTheLastRequestedAddress) {
  auto browser = open(1, service.url("/a"));
  EXPECT_FALSE(browser->loadFailed());
  follow(*browser, service.url("/cut"));
  EXPECT_TRUE(browser->loadFailed());
  // The address property follows the navigation, which is why the reload asks for "/cut" and not
  // for the page first opened.
  EXPECT_EQ(browser->remote_url(), service.url("/cut"));
  EXPECT_EQ(loads->completions, 2) << "told after the failure too";
  browser->ReloadFailedRequest();
  waitForLoad(*browser);
  // One request from the link and one from the reload. The second is cut as well, and the
  // indicator must still be hidden afterwards.
  EXPECT_EQ(service.requestCount("/cut"), 2u);
  EXPECT_EQ(service.requestCount("/a"), 1u);
  EXPECT_TRUE(browser->indicator()->isHidden());
}

TEST_F(VCMyWebBrowserTest, AnEmptyAddressLoadsNothing) {
  auto browser = open(0, "");
  EXPECT_FALSE(browser->webView()->isLoading());
  EXPECT_EQ(browser->webView()->request().URL, "");
  EXPECT_TRUE(browser->indicator()->isHidden());
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(VCMyWebBrowserTest, TheLoadingBoxShowsItsTextAfterLayout) {
  auto box = std::make_shared<webLoadIndicator>(CGRectMake(0, 0, 220, 50));
  ui->window().addSubview(box);
  box->setText("请稍候");
  box->layoutIfNeeded();
  ASSERT_NE(box->titleLabel(), nullptr);
  EXPECT_EQ(box->titleLabel()->text(), "请稍候");
  // The label is centred in the 50-point height: (50 - 31) / 2 = 9.5.
  EXPECT_EQ(box->titleLabel()->frame(), CGRectMake(50, 9.5, 140, 31));
  EXPECT_TRUE(box->indicator()->isAnimating());
}

TEST_F(VCMyWebBrowserTest, Screenshot) {
  // Pages that draw their text, as the desktop's page host does.
  pages.draws = true;
  // Registers "/b" again with visible text in place of the short page from SetUp.
  service.onText("/b", "<html><head><title>借阅信息</title></head><body><h2>当前借阅</h2>"
                       "<p>《边城》 应还日期 2026-12-31</p><p>《额尔古纳河右岸》 应还日期 2027-01-08</p>"
                       "<p><a href=\"/a\">续借</a></p></body></html>");
  auto browser = open(1, service.url("/a"));
  follow(*browser, service.url("/b"));
  ui->advance(0.5);
  // The picture is meant to include the back button, so the test stops here if following the link
  // did not bring it up.
  ASSERT_FALSE(browser->webBackButton()->isHidden());
  ASSERT_NE(pages.pageOf(*browser->webView()), nullptr);
  ASSERT_TRUE(ui->screenshot(screenshotPath("in-app-browser.png")));
}

}  // namespace

// Stands outside the unnamed namespace but can still use the fixture, whose name is visible in the
// rest of this source file.
TEST_F(VCMyWebBrowserTest, ScreensOfOtherAreasOpenItByNameWithTheirArguments) {
  // Must come before make, which finds the screen by its registered name.
  VCMyWebBrowser::registerScreenMaker();
  struct Case {
    Json arguments;
    int32_t quoteType;
    std::string link, title;
    bool scales;
  };
  // In the last row the title itself is readable, yet an empty one is expected: faulty arguments
  // are dropped as a whole, leaving type 0, no address and no scaling.
  for (const Case& c : std::vector<Case>{
           {Json{{"link", service.url("/a")}, {"quoteType", 0}, {"scalesPageToFit", true}}, 0, service.url("/a"), "",
            true},
           {Json{{"link", service.url("/b")}, {"quoteType", 1}, {"title", "借阅信息"}}, 1, service.url("/b"), "借阅信息",
            false},
           // Read with faults (no address, a kind that is no number): the browser on no page.
           {Json{{"quoteType", "zwei"}, {"title", "借阅信息"}}, 0, "", "", false},
       }) {
    SCOPED_TRACE(c.arguments.dump());
    auto made = std::dynamic_pointer_cast<VCMyWebBrowser>(ScreenMakers::make(VCMyWebBrowser::kScreen, c.arguments));
    ASSERT_NE(made, nullptr) << "the browser itself, not a placeholder";
    EXPECT_EQ(made->quoteType(), c.quoteType);
    EXPECT_EQ(made->remote_url(), c.link);
    EXPECT_EQ(made->toolbarTitle(), c.title);
    EXPECT_EQ(made->scaleEable(), c.scales);
  }
}
