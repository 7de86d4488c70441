/*
 * Checks how native code and a page's script talk through the bridge. A page sends commands as
 * navigations with the bridge's own scheme, and the bridge answers by running script in the page,
 * which the test pages record. Native events wait in a queue per web view until a trusted page
 * signals that it is ready. A page's notification is fetched by its id and handed to the delegate,
 * while ordinary navigations are left to the delegate's decision. The last two tests cover the
 * script texts and the host rule without a web view.
 */
#include "app/webapp/screens/QMJSBridge.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/BridgePage.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Keeps what the bridge reports, in order of arrival, and answers ordinary navigations as the test
// wishes through refuseOrdinary.
class BridgeRecorder : public QMJSBridgeDelegate {
 public:
  struct Call {
    std::string name;
    Json userInfo;
  };
  std::vector<Call> calls;
  bool refuseOrdinary = false;
  bool answersShouldStart = false;
  std::vector<std::string> loads;

  void didReceivedNotificationName(QMJSBridge&, const std::string& name, const Json& userInfo, UIWebView&) override {
    calls.push_back({name, userInfo});
  }
  bool shouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType) override {
    loads.push_back(request.URL);
    return !refuseOrdinary;
  }
  void webViewDidFinishLoad(UIWebView& web) override { loads.push_back("finish " + web.mainDocumentURL()); }
};

// Runs two services on different ports. The settings name just the first as the service host, so
// pages of the second are untrusted until a test adds them.
class QMJSBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service.onText("/page", "<html><title>p</title></html>");
    service.onText("/other", "<html>other</html>");
    other.onText("/page", "<html>elsewhere</html>");
    bridge = QMJSBridge::jsBridgeWithDelegate(recorder);
  }
  // Runs before the fixture's members are destroyed, so the loop is reset while the services and
  // the bridge still exist.
  void TearDown() override { RunLoop::main().reset(); }

  // The bridge becomes the delegate before loading starts, so it sees the first navigation too.
  // Returns when loading has ended; EXPECT is used because ASSERT cannot leave a function that
  // returns a value.
  std::shared_ptr<UIWebView> openWebView(const std::string& url) {
    auto web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
    web->setDelegate(bridge);
    web->loadRequest(NSURLRequest::requestWithURL(url));
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !web->isLoading(); }, 10));
    return web;
  }

  FakeService service;
  FakeService other;
  // Built from the first service's address, so it has to be declared after that service. Members
  // are destroyed in reverse order, so the override goes first.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
  BridgePages pages;
  std::shared_ptr<BridgeRecorder> recorder = std::make_shared<BridgeRecorder>();
  std::shared_ptr<QMJSBridge> bridge;
};

// Follows two events from the queue into the page: they wait, arrive after the device call, arrive
// again on the next signal, and are bypassed by an event for a page that is already ready.
TEST_F(QMJSBridgeTest, EventsPostedBeforeReadyArriveAfterSetDeviceInOrderAndAgainOnTheNextReady) {
  auto web = openWebView(service.url("/page"));
  BridgePage& page = *pages.pageOf(*web);
  bridge->postNotificationName("CLIENT_A", Json{{"k", 1}}, *web);
  bridge->postNotificationName("CLIENT_B", Json(), *web);
  EXPECT_TRUE(page.script().triggers.empty());
  ASSERT_EQ(bridge->notificationQueueForWebView(*web).size(), 2u);

  EXPECT_FALSE(web->pageDidRequestNavigation(NSURLRequest::requestWithURL("JSBRIDGE://NotificationReady"),
                                             UIWebViewNavigationTypeOther))
      << "the bridge takes the navigation, whatever the scheme's case";
  // The signal above came while the page had no jsBridge object, so nothing was delivered and both
  // events still wait. From here on the page has one.
  page.script().hasBridge = true;
  page.scripts.clear();
  page.signalReady();
  const std::vector<std::string> expected = {"window['jsBridge']?'true':'false'", "jsBridge.setDevice('ios')",
                                             "jsBridge.trigger(\"CLIENT_A\",{\"k\":1})",
                                             "jsBridge.trigger(\"CLIENT_B\")"};
  ASSERT_GE(page.scripts.size(), 3u);
  EXPECT_EQ(page.scripts,
            std::vector<std::string>(expected.begin() + 1, expected.end()))
      << "set device first, then the queue in posting order";
  ASSERT_EQ(page.script().triggers.size(), 2u);
  EXPECT_TRUE(page.script().triggers[1].userInfo.is_null()) << "no dictionary: the name alone";

  page.signalReady();
  EXPECT_EQ(page.triggerNames(), (std::vector<std::string>{"CLIENT_A", "CLIENT_B", "CLIENT_A", "CLIENT_B"}))
      << "the queue is kept and every ready signal delivers it again";

  bridge->postNotificationName("CLIENT_C", Json::object(), *web);
  EXPECT_EQ(page.triggerNames().back(), "CLIENT_C") << "a ready page gets the event at once";
  EXPECT_EQ(bridge->notificationQueueForWebView(*web).size(), 2u) << "and it never enters the queue";
}

TEST_F(QMJSBridgeTest, PostedNotificationIsPoppedByItsDigitsOnly) {
  auto web = openWebView(service.url("/page"));
  BridgePage& page = *pages.pageOf(*web);
  page.script().hasBridge = true;
  // Sixteen posts use up the ids 1 to 16, so the next one is 17. Two digits show that the whole
  // number is read.
  for (int i = 0; i < 16; ++i) page.post("CLIENT_FILL", Json::object());
  recorder->calls.clear();
  page.scripts.clear();
  page.post("CLIENT_OPEN_URL", Json{{"webUrl", "http://x.test/"}});
  EXPECT_EQ(page.scripts, (std::vector<std::string>{"jsBridge.popNotificationObject(17)"}));
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].name, "CLIENT_OPEN_URL");
  EXPECT_EQ(recorder->calls[0].userInfo, (Json{{"webUrl", "http://x.test/"}}));

  page.scripts.clear();
  recorder->calls.clear();
  // Extra script, no dash, no digits, a blank between digits and an unknown command. The bridge
  // still takes each navigation, so the page does not leave, but it runs nothing.
  for (const char* command : {"PostNotificationWithId-1);x()", "PostNotificationWithId", "PostNotificationWithId-",
                              "PostNotificationWithId-1 2", "Unknown"}) {
    EXPECT_FALSE(page.navigate(command)) << command;
  }
  EXPECT_TRUE(page.scripts.empty()) << "nothing is run for an id that is not all digits";
  EXPECT_TRUE(recorder->calls.empty());

  page.post("CLIENT_NO_INFO", Json());
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_TRUE(recorder->calls[0].userInfo.is_null());
  // Id 99 was not posted by the page; the canned answer makes the fetch return text that cannot be
  // parsed. The delegate is still called, with an empty name.
  page.answers["jsBridge.popNotificationObject(99)"] = "not json";
  page.navigate("PostNotificationWithId-99");
  ASSERT_EQ(recorder->calls.size(), 2u);
  EXPECT_EQ(recorder->calls[1].name, "") << "a text that is no object gives neither name nor dictionary";
}

// The second page becomes ready first and must get just its own event, while the first page's
// event goes on waiting.
TEST_F(QMJSBridgeTest, TwoWebViewsKeepSeparateQueues) {
  auto first = openWebView(service.url("/page"));
  auto second = openWebView(service.url("/other"));
  bridge->postNotificationName("CLIENT_ONE", Json::object(), *first);
  bridge->postNotificationName("CLIENT_TWO", Json::object(), *second);
  pages.pageOf(*second)->signalReady();
  EXPECT_EQ(pages.pageOf(*second)->triggerNames(), (std::vector<std::string>{"CLIENT_TWO"}));
  EXPECT_TRUE(pages.pageOf(*first)->script().triggers.empty());
  pages.pageOf(*first)->signalReady();
  EXPECT_EQ(pages.pageOf(*first)->triggerNames(), (std::vector<std::string>{"CLIENT_ONE"}));
}

TEST_F(QMJSBridgeTest, PagesOutsideTheTrustedHostsAreNotListenedTo) {
  auto web = openWebView(other.url("/page"));  // the loopback host, another port
  BridgePage& page = *pages.pageOf(*web);
  page.script().hasBridge = true;
  // The notification stays in the page's outbox because the bridge does not run the script that
  // would fetch it.
  page.post("CLIENT_EXIT_ALL", Json::object());
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_EQ(page.outboxSize(), 1u) << "not even fetched";
  bridge->postNotificationName("CLIENT_ANSWER", Json{{"secret", "x"}}, *web);
  page.signalReady();
  EXPECT_TRUE(page.script().triggers.empty()) << "events wait for a trusted page";
  EXPECT_EQ(page.script().device, "");
  EXPECT_EQ(web->mainDocumentURL(), other.url("/page")) << "the page itself still loads";

  // The link's path differs from the page's; scheme, host and port are what count. The event that
  // was held back goes out on the next signal.
  bridge->trust().addTrustedLink(other.url("/start"));
  page.signalReady();
  EXPECT_EQ(page.triggerNames(), (std::vector<std::string>{"CLIENT_ANSWER"})) << "a screen's start host is trusted";
}

// Asks the same kind of navigation three times: with a delegate that allows it, with one that
// refuses, and with none.
TEST_F(QMJSBridgeTest, OrdinaryNavigationsAreTheDelegatesToDecide) {
  auto web = openWebView(service.url("/page"));
  EXPECT_TRUE(web->pageDidRequestNavigation(NSURLRequest::requestWithURL(service.url("/other")),
                                            UIWebViewNavigationTypeLinkClicked));
  recorder->refuseOrdinary = true;
  EXPECT_FALSE(web->pageDidRequestNavigation(NSURLRequest::requestWithURL(service.url("/page")),
                                             UIWebViewNavigationTypeLinkClicked));
  // The recorder would still refuse, but it is no longer asked.
  bridge->setDelegate({});
  EXPECT_TRUE(web->pageDidRequestNavigation(NSURLRequest::requestWithURL(service.url("/page")),
                                            UIWebViewNavigationTypeLinkClicked))
      << "without a delegate every ordinary navigation is allowed";
}

TEST_F(QMJSBridgeTest, ThePlainPageSignalsReadyByItselfAndATappedItemPostsItsNotification) {
  UIDriver ui;
  service.onText("/home", "<h1>Home</h1><ul>"
                          "<li data-bridge-name=\"CLIENT_OPEN_RES\" data-bridge-info=\"{&quot;key&quot;:&quot;a&quot;}\">"
                          "Shelf</li><li data-bridge-name=\"CLIENT_OPEN_RES\" data-bridge-info=\"[1]\">Broken</li>"
                          "<li>Plain</li></ul>");
  // This web view is gone at the end of the statement. Its waiting event must not turn up in the
  // one made next, where a single trigger is expected.
  bridge->postNotificationName("CLIENT_WAITING", Json::object(), *std::make_shared<UIWebView>());
  auto web = std::make_shared<UIWebView>(ui.window().bounds());
  auto page = std::make_shared<PlainBridgePage>();
  // The page host and the delegate are set before loading, because this page signals ready by
  // itself as soon as its document is there.
  web->setPageHost(page);
  web->setDelegate(bridge);
  ui.window().addSubview(web);
  bridge->postNotificationName("CLIENT_HELLO", Json{{"n", 1}}, *web);
  web->loadRequest(NSURLRequest::requestWithURL(service.url("/home")));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->script().device == "ios"; }, 10))
      << "the page says it is ready once its document has loaded";
  ASSERT_EQ(page->script().triggers.size(), 1u);
  EXPECT_EQ(page->script().triggers[0].name, "CLIENT_HELLO") << "and the waiting event reaches it";

  ASSERT_NE(ui.findView("Shelf"), nullptr) << ui.dumpTree();
  ui.tap(*ui.findView("Shelf"));
  ASSERT_EQ(recorder->calls.size(), 1u);
  // The attribute holds JSON with escaped quotes; unescaped it reads {"key":"a"}, which becomes
  // the dictionary. The second item's [1] is valid JSON too, but a list.
  EXPECT_EQ(recorder->calls[0].name, "CLIENT_OPEN_RES");
  EXPECT_EQ(recorder->calls[0].userInfo, (Json{{"key", "a"}}));
  ui.tap(*ui.findView("Broken"));
  ui.tap(*ui.findView("Plain"));
  EXPECT_EQ(recorder->calls.size(), 1u) << "a dictionary that is no object, or an unmarked item, posts nothing";
  EXPECT_EQ(page->script().outboxSize(), 0u);
}

TEST(QMJSBridgeScript, TextsBecomeSafeScriptLiterals) {
  // The name is put between double quotes, so the single quotes and brackets in it remain text and
  // cannot end the call.
  EXPECT_EQ(QMJSBridge::triggerScript("A');alert(1);('", Json()), "jsBridge.trigger(\"A');alert(1);('\")");
  // U+2028 and U+2029 may stand unescaped in JSON, but older JavaScript treats them as line ends
  // inside a string, so they are written as escapes.
  EXPECT_EQ(QMJSBridge::scriptString("a\"b\\c\u2028d\u2029"), "\"a\\\"b\\\\c\\u2028d\\u2029\"");
  EXPECT_EQ(QMJSBridge::scriptJson(Json{{"t", "x\u2028"}}), "{\"t\":\"x\\u2028\"}");
  // The way back: a quote in the name and a U+2029 in a value must survive being written as script
  // and parsed again.
  auto parsed = BridgePage::parseTrigger(QMJSBridge::triggerScript("N\"", Json{{"v", "\u2029"}}));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->name, "N\"");
  EXPECT_EQ(parsed->userInfo["v"], "\u2029");
}

// A page matches when scheme and port agree and its host equals the trusted one or ends with it
// after a dot.
TEST(WebPageTrustRule, HostsMatchExactlyOrAtADotWithSchemeAndPort) {
  struct Case {
    const char* page;
    const char* trusted;
    bool expected;
  };
  // "m.apps.client.test" ends in ".apps.client.test" and matches; "evilapps.client.test" has the
  // same ending without the dot and does not. Port 80 equals a missing port for http, and an empty
  // trusted link matches no page.
  const Case cases[] = {
      {"http://apps.client.test/x", "http://apps.client.test", true},
      {"http://m.apps.client.test/x?y", "http://apps.client.test", true},
      {"http://evilapps.client.test/", "http://apps.client.test", false},
      {"http://apps.client.test.evil.test/", "http://apps.client.test", false},
      {"https://apps.client.test/", "http://apps.client.test", false},
      {"http://apps.client.test:80/", "http://apps.client.test", true},
      {"http://127.0.0.1:4001/p", "http://127.0.0.1:4001", true},
      {"http://127.0.0.1:4002/p", "http://127.0.0.1:4001", false},
      {"file:///tmp/p.html", "http://apps.client.test", false},
      {"http://apps.client.test/", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WebPageTrust::matches(c.page, c.trusted), c.expected) << c.page;
}

}  // namespace
