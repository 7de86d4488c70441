/*
 * Loads pages into a UIWebView from a local fake service, or from files, and checks what the
 * delegate, the page host and the service each saw. A load asks the delegate first, then starts,
 * then ends in a finish or a failure, and the log keeps these calls in one list so that their
 * order can be compared. Loads move forward while the main run loop is run, so tests wait for them
 * before checking. Cookies, user defaults and the run loop are shared by the process, and the
 * fixture cleans them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWebView.h"
#include "tests/support/FakeService.h"

namespace {

using Calls = std::vector<std::string>;

class WebLog : public UIWebViewDelegate {
 public:
  Calls calls;
  std::vector<NSError> errors;
  bool refuseBridge = true;
  bool shouldStartLoadWithRequest(UIWebView&, const NSURLRequest& r, UIWebViewNavigationType) override {
    calls.push_back("should " + r.URL);
    // The comparison is with a lower-case name, so it relies on scheme() to turn JSBRIDGE into
    // jsbridge; the logged address keeps its capitals.
    return !(refuseBridge && r.scheme() == "jsbridge");
  }
  void webViewDidStartLoad(UIWebView&) override { calls.push_back("start"); }
  void webViewDidFinishLoad(UIWebView& w) override { calls.push_back("finish " + w.mainDocumentURL()); }
  void didFailLoadWithError(UIWebView&, const NSError& e) override {
    calls.push_back("fail " + std::to_string(e.code));
    errors.push_back(e);
  }
};

// A page scripted by the test: it answers scripts from a table and records them.
class ScriptedPage : public UIWebPageHost {
 public:
  std::map<std::string, std::string> answers;
  Calls scripts;
  std::vector<UIWebDocument> documents;
  void documentDidLoad(UIWebView&, const UIWebDocument& d) override { documents.push_back(d); }
  // The script's exact text is the key, so a different space or quote counts as unknown. An
  // unknown script is recorded too and gives an empty string.
  std::string evaluateScript(UIWebView&, const std::string& script) override {
    scripts.push_back(script);
    auto it = answers.find(script);
    return it == answers.end() ? "" : it->second;
  }
};

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 400));
    web->setDelegate(log);
    web->setPageHost(page);
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
  }
  // The cookies and the user agent default would outlive the test and change the requests of the
  // next one. The run loop is reset last, so that no work is left over from this test.
  void TearDown() override {
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    NSUserDefaults::standardUserDefaults().removeObjectForKey(UIWebView::kUserAgentDefaultsKey);
    RunLoop::main().reset();
  }
  // True means that loading ended, by success or by failure, so callers still have to look at the
  // log or the documents. False means that it was still going on when the limit was reached.
  bool waitForLoad() {
    return RunLoop::main().runUntil([&] { return !web->isLoading(); }, 10);
  }

  // Members are destroyed in reverse order, so the service goes last, after the fixture has let go
  // of the web view that loads from it.
  FakeService service;
  std::shared_ptr<UIWebView> web;
  std::shared_ptr<WebLog> log = std::make_shared<WebLog>();
  std::shared_ptr<ScriptedPage> page = std::make_shared<ScriptedPage>();
};

TEST_F(WebViewTest, PageLoadSendsTheStoredCookieAndTheDefaultUserAgent) {
  service.onText("/home/getHomePage", "<html>home</html>");
  HttpCookie cookie;
  cookie.name = "JSESSIONID";
  cookie.value = "abc123";
  // Must be the host in the service's addresses, or the cookie would not be sent.
  cookie.domain = "127.0.0.1";
  HttpCookieStorage::sharedHTTPCookieStorage().setCookie(cookie);
  const std::string agent = "QuillmarStudy_3_1.0_ios_phone_1 test agent";
  // The default agent belongs to the whole process, so the old one is kept and put back after the
  // load.
  const std::string previous = HttpClient::defaultUserAgent();
  HttpClient::setDefaultUserAgent(agent);

  const std::string url = service.url("/home/getHomePage?incode=");
  web->loadRequest(NSURLRequest::requestWithURL(url, NSURLRequestUseProtocolCachePolicy, 30));
  // Loading is already true when loadRequest returns, so the wait below cannot end before the load
  // has begun.
  EXPECT_TRUE(web->isLoading());
  ASSERT_TRUE(waitForLoad());
  HttpClient::setDefaultUserAgent(previous);

  auto sent = service.lastRequest("/home/getHomePage");
  EXPECT_EQ(sent.cookie("JSESSIONID"), "abc123");
  EXPECT_EQ(sent.header("User-Agent"), agent);
  EXPECT_EQ(log->calls, (Calls{"should " + url, "start", "finish " + url}));
  ASSERT_EQ(page->documents.size(), 1u);
  EXPECT_EQ(page->documents[0].body, "<html>home</html>");
  EXPECT_EQ(page->documents[0].statusCode, 200);
  EXPECT_EQ(web->request().URL, url);
  EXPECT_FALSE(web->canGoBack());
}

TEST_F(WebViewTest, TheUserAgentDefaultWinsForPages) {
  service.onText("/p", "page");
  // Takes the place of the HTTP client's default agent for pages; TearDown removes it.
  NSUserDefaults::standardUserDefaults().setObject(Json("Web agent"), UIWebView::kUserAgentDefaultsKey);
  web->loadRequest(NSURLRequest::requestWithURL(service.url("/p")));
  ASSERT_TRUE(waitForLoad());
  EXPECT_EQ(service.lastRequest("/p").header("User-Agent"), "Web agent");
}

TEST_F(WebViewTest, BridgeNavigationReachesTheDelegateAndNeverTheNetwork) {
  service.onText("/page", "<html>bridge page</html>");
  web->loadRequest(NSURLRequest::requestWithURL(service.url("/page")));
  ASSERT_TRUE(waitForLoad());
  // Forgets the page load itself, so that the checks at the end cover just the bridge addresses.
  service.clearRequests();
  log->calls.clear();

  // The page signals it is ready, in capitals too, and from a sub-frame.
  for (const char* address : {"jsbridge://NotificationReady", "JSBRIDGE://PostNotificationWithId-17"}) {
    // False tells the page not to go there. The delegate was still asked, and that call is the
    // message.
    EXPECT_FALSE(web->pageDidRequestNavigation(NSURLRequest::requestWithURL(address), UIWebViewNavigationTypeOther));
  }
  EXPECT_FALSE(web->pageDidRequestNavigation(NSURLRequest::requestWithURL("jsbridge://NotificationReady"),
                                             UIWebViewNavigationTypeOther, false));
  // Allowed, a custom scheme still goes nowhere.
  log->refuseBridge = false;
  // The delegate now agrees, but the load has no way to fetch this scheme and fails with -1002,
  // unsupported URL, without a start being reported.
  web->pageDidRequestNavigation(NSURLRequest::requestWithURL("jsbridge://NotificationReady"),
                                UIWebViewNavigationTypeOther);
  // Lets any waiting work run first, so that a stray request would show up in the checks below.
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(log->calls, (Calls{"should jsbridge://NotificationReady", "should JSBRIDGE://PostNotificationWithId-17",
                               "should jsbridge://NotificationReady", "should jsbridge://NotificationReady",
                               "fail -1002"}));
  EXPECT_EQ(service.requests().size(), 0u);
  // The scheme is compared without regard to case, but the host keeps its capitals, as it carries
  // the message.
  EXPECT_EQ(NSURLRequest::requestWithURL("JSBRIDGE://PostNotificationWithId-17").host(), "PostNotificationWithId-17");
}

TEST_F(WebViewTest, ScriptsAreAnsweredSynchronouslyByThePageHost) {
  page->answers["window['jsBridge']?'true':'false'"] = "true";
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("window['jsBridge']?'true':'false'"), "true");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "");
  EXPECT_EQ(page->scripts.size(), 2u);
  auto plain = std::make_shared<UIWebView>(CGRectMake(0, 0, 10, 10));
  EXPECT_EQ(plain->stringByEvaluatingJavaScriptFromString("1+1"), "");  // no engine behind it
  EXPECT_NE(web->scrollView(), nullptr);
}

TEST_F(WebViewTest, HistoryFailuresAndStopping) {
  service.onText("/a", "A");
  service.onText("/b", "B");
  FakeService::Answer stalled;
  // The service takes this request without answering, which keeps the load open until it is
  // stopped.
  stalled.stall = true;
  service.on("/slow", stalled);
  web->loadRequest(NSURLRequest::requestWithURL(service.url("/a")));
  ASSERT_TRUE(waitForLoad());
  web->pageDidRequestNavigation(NSURLRequest::requestWithURL(service.url("/b")), UIWebViewNavigationTypeLinkClicked);
  ASSERT_TRUE(waitForLoad());
  EXPECT_TRUE(web->canGoBack());
  // Going back loads /a again and keeps /b as the page to go forward to.
  web->goBack();
  ASSERT_TRUE(waitForLoad());
  EXPECT_EQ(web->mainDocumentURL(), service.url("/a"));
  EXPECT_TRUE(web->canGoForward());

  log->calls.clear();
  web->loadRequest(NSURLRequest::requestWithURL(service.url("/slow")));
  EXPECT_TRUE(web->isLoading());
  // Takes effect at once: loading is off and the failure, -999 for cancelled, is logged without
  // running the loop.
  web->stopLoading();
  EXPECT_FALSE(web->isLoading());
  EXPECT_EQ(log->calls.back(), "fail -999");

  log->calls.clear();
  // Nothing is expected to listen on port 1, so the connection is refused and the load fails with
  // -1004, cannot connect.
  web->loadRequest(NSURLRequest::requestWithURL("http://127.0.0.1:1/nothing"));
  ASSERT_TRUE(waitForLoad());
  ASSERT_FALSE(log->errors.empty());
  EXPECT_EQ(log->errors.back().code, -1004);
}

TEST_F(WebViewTest, FilePagesReadOnlyBelowTheirFolder) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  auto root = std::filesystem::temp_directory_path() / ("webview-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "bundle");
  // The unnamed stream closes at the end of the statement, so the text is on disk before the page
  // is loaded.
  std::ofstream(root / "bundle" / "page.html") << "<p>cached</p>";
  std::ofstream(root / "secret.txt") << "secret";
  web->loadRequest(NSURLRequest::requestWithURL("file://" + (root / "bundle" / "page.html").string()));
  ASSERT_TRUE(waitForLoad());
  EXPECT_EQ(page->documents.back().body, "<p>cached</p>");
  log->errors.clear();
  // The address begins with the permitted folder and leaves it through "..", so comparing the
  // start of the text would let it pass. The path has to be resolved before it is checked.
  web->pageDidRequestNavigation(NSURLRequest::requestWithURL("file://" + (root / "bundle" / ".." / "secret.txt").string()),
                                UIWebViewNavigationTypeLinkClicked);
  RunLoop::main().runUntilIdle();
  ASSERT_EQ(log->errors.size(), 1u);
  // -1102 stands for no permission to read the file. No second document reached the page host.
  EXPECT_EQ(log->errors[0].code, -1102);
  EXPECT_EQ(page->documents.size(), 1u);
  std::filesystem::remove_all(root);
}

}  // namespace

TEST_F(WebViewTest, ServerRedirectsAreOfferedToTheDelegateBeforeTheyAreFollowed) {
  FakeService::Answer toB;
  toB.status = 302;
  // The location has no host, so it is resolved against the address that sent it.
  toB.headers = {{"Location", "/b?code=7"}};
  service.on("/a", toB);
  service.onText("/b", "B");
  web->loadRequest(NSURLRequest::requestWithURL(service.url("/a")));
  ASSERT_TRUE(waitForLoad());
  // The delegate is asked for both addresses, but start is reported once, since the redirect
  // belongs to the same load.
  EXPECT_EQ(log->calls, (Calls{"should " + service.url("/a"), "start", "should " + service.url("/b?code=7"),
                               "finish " + service.url("/b?code=7")}));
  EXPECT_EQ(web->request().URL, service.url("/b?code=7"));

  // Refused, the redirect ends the load and its address is never asked for.
  struct RefuseB : WebLog {
    bool shouldStartLoadWithRequest(UIWebView& w, const NSURLRequest& r, UIWebViewNavigationType t) override {
      // Called for its log entry; its answer is dropped, and the address alone decides.
      WebLog::shouldStartLoadWithRequest(w, r, t);
      return r.URL.find("/b") == std::string::npos;
    }
  };
  auto refusing = std::make_shared<RefuseB>();
  web->setDelegate(refusing);
  service.clearRequests();
  web->loadRequest(NSURLRequest::requestWithURL(service.url("/a")));
  ASSERT_TRUE(waitForLoad());
  EXPECT_EQ(refusing->calls.back(), "fail -999");
  // The one request is the one for /a, so the refusal came before /b was contacted.
  EXPECT_EQ(service.requests().size(), 1u);

  // A redirect to itself stops after a bounded number of hops.
  FakeService::Answer loop;
  loop.status = 302;
  loop.headers = {{"Location", "/loop"}};
  service.on("/loop", loop);
  web->setDelegate(log);
  log->calls.clear();
  web->loadRequest(NSURLRequest::requestWithURL(service.url("/loop")));
  ASSERT_TRUE(waitForLoad());
  // -1007 stands for too many redirects. Without a limit on hops the wait above would run into its
  // time limit.
  EXPECT_EQ(log->calls.back(), "fail -1007");
}
