#include "app/course/screens/pages/MoocJSBridge.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "service/PageBridgeScript.h"
#include "tests/support/FakeService.h"

namespace {

class MoocBridgeRecorder : public MoocJSBridgeDelegate {
 public:
  struct Call {
    std::string name;
    Json userInfo;
  };
  std::vector<Call> calls;
  std::vector<std::string> loads;
  void jsBridgeDidReceivedNotificationName(MoocJSBridge&, const std::string& name, const Json& userInfo,
                                           UIWebView&) override {
    calls.push_back({name, userInfo});
  }
  // Everything loads but a marker, which is only there to be decided on: the
  // engine may take a script's frame for the page itself, and the page stays.
  bool shouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType) override {
    loads.push_back(request.URL);
    return request.URL.find("/marker") == std::string::npos;
  }
};

// A card page: the client's bridge script, a `go` that navigates a hidden frame
// (so navigations in a row are all seen), and a record of the events triggered.
std::string moocCardPage() {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">" + pageBridgeScriptElement() +
         R"(<script>
      window.ran = false; function x() { window.ran = true; }
      window.seen = [];
      document.addEventListener('jsbridge', function (e) { seen.push(e.detail.name); });
      function go(u) { var f = document.createElement('iframe'); f.style.display = 'none'; f.src = u;
                       document.body.appendChild(f); }
    </script></head><body>card</body></html>)";
}

FakeService::Answer moocHtml(std::string body) {
  FakeService::Answer answer;
  answer.body = std::move(body);
  answer.contentType = "text/html; charset=utf-8";
  return answer;
}

class MoocJSBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!WebEnginePageHost::startEngine()) GTEST_SKIP() << "no display for the web engine (scripts/test starts Xvfb)";
    bridge = MoocJSBridge::jsBridgeWithDelegate(recorder);
    bridge->trust().addTrustedLink(service.baseUrl() + "/");
    service.on("/card", moocHtml(moocCardPage()));
    web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  }
  void TearDown() override {
    web.reset();
    host.reset();
    RunLoop::main().runUntilIdle();
  }
  void open(const std::string& address) {
    host = WebEnginePageHost::make(*web);
    ASSERT_NE(host, nullptr);
    web->setPageHost(host);
    web->setDelegate(bridge);
    web->loadRequest(NSURLRequest::requestWithURL(address));
    ASSERT_TRUE(await([&] { return !web->isLoading() && host->pageFinished(); })) << "the page loads";
  }
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }
  std::string eval(const std::string& script) { return web->stringByEvaluatingJavaScriptFromString(script); }
  // Navigates the page's frame to the address, then to a marker command, and
  // waits for the marker: whatever the address gave has arrived by then.
  void navigate(const std::string& address) {
    const size_t before = recorder->calls.size();
    eval("go(" + Json(address).dump() + ")");
    eval("go('nativeapi:' + encodeURIComponent('{\"marker\":1,\"at\":\"webLoadFinish\"}'))");
    ASSERT_TRUE(await([&] {
      return recorder->calls.size() > before && recorder->calls.back().userInfo.is_object() &&
             recorder->calls.back().userInfo.contains("marker");
    }));
    recorder->calls.pop_back();
  }

  FakeService service;
  std::shared_ptr<MoocBridgeRecorder> recorder = std::make_shared<MoocBridgeRecorder>();
  std::shared_ptr<MoocJSBridge> bridge;
  std::shared_ptr<UIWebView> web;
  std::shared_ptr<WebEnginePageHost> host;
};

TEST(MoocJSBridgeNames, TheFirstCommandNameFoundAnywhereNamesTheCommand) {
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {
      {R"({"url":"http://h/a/video/1.mp4"})", "video"},
      {R"({"workid":"9","type":"doc"})", "workid"},
      {R"({"objectid":"x","type":"doc"})", "doc"},
      {R"({"cmd":"CLIENT_EXIT_CARDPAGE"})", "CLIENT_EXIT_CARDPAGE"},
      {R"({"Video":"upper case counts"})", ""},
      {R"({"a":1})", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MoocJSBridge::attackmentType(c.text), c.name) << c.text;
}

// Commands from a real page: the name is chosen from the decoded text; a text
// that is no JSON still arrives, without user info.
TEST_F(MoocJSBridgeTest, NativeApiCommandsReachTheDelegateNamed) {
  open(service.url("/card"));
  recorder->loads.clear();  // the card page itself
  struct Case {
    std::string json;
    std::string name;
    bool hasInfo;
  } cases[] = {
      {R"({"src":"http://127.0.0.1/m/video/a.mp4","start":3})", "video", true},
      {R"({"workid":"77","kind":"doc"})", "workid", true},
      {R"({"nothing":"here"})", "", true},
      {"not json at all: doc", "doc", false},
  };
  for (const auto& c : cases) {
    recorder->calls.clear();
    navigate("nativeapi:" + Strings::percentEncode(c.json, "/:?#&=+\"{},"));
    ASSERT_EQ(recorder->calls.size(), 1u) << c.json;
    EXPECT_EQ(recorder->calls[0].name, c.name) << c.json;
    EXPECT_EQ(recorder->calls[0].userInfo.is_object(), c.hasInfo) << c.json;
  }
  EXPECT_EQ(recorder->calls.back().name, "doc");
  EXPECT_TRUE(recorder->loads.empty()) << "no command reaches the delegate's load decision";
}

// The ready signal (scheme in any case) sets the device and delivers the queue,
// again at every later signal; a post is fetched by its digits-only id.
TEST_F(MoocJSBridgeTest, QueuedEventsComeAtEveryReadySignalAndPostsAreFetchedByDigits) {
  bridge->postNotificationName("queued", Json({{"n", 1}}), *web);
  open(service.url("/card"));
  ASSERT_TRUE(await([&] { return eval("seen.length") == "1"; })) << "the page's own ready signal";
  EXPECT_EQ(eval("jsBridge.device"), "ios");
  navigate("JSBRIDGE://NotificationReady");
  ASSERT_TRUE(await([&] { return eval("seen.length") == "2"; }));
  EXPECT_EQ(eval("JSON.stringify(seen)"), R"(["queued","queued"])");
  EXPECT_EQ(bridge->notificationQueueForWebView(*web).size(), 1u);

  // A ready page gets an event at once, with its name as a JSON literal.
  bridge->postNotificationName("it's\u2028new", Json(), *web);
  EXPECT_EQ(eval("seen[2]"), "it's\u2028new");

  eval("jsBridge.post('CLIENT_OPEN_URL', {loadType: 3})");
  ASSERT_TRUE(await([&] { return !recorder->calls.empty(); }));
  EXPECT_EQ(recorder->calls[0].name, "CLIENT_OPEN_URL");
  EXPECT_EQ(recorder->calls[0].userInfo, Json({{"loadType", 3}}));
}

TEST_F(MoocJSBridgeTest, UnknownHostsHyphenlessPostsAndScriptInIdsRunNothing) {
  open(service.url("/card"));
  ASSERT_TRUE(await([&] { return bridge->isReadyForWebView(*web); }));
  for (const char* address : {"jsbridge://PostNotificationWithId", "jsbridge://PostNotificationWithId-1);x()",
                              "jsbridge://SomethingElse", "jsbridge://notificationready"}) {
    recorder->calls.clear();
    navigate(address);
    EXPECT_TRUE(recorder->calls.empty()) << address;
  }
  EXPECT_EQ(eval("String(window.ran)"), "false");
}

// A reading link is never loaded; it arrives as "book" with the whole address.
TEST_F(MoocJSBridgeTest, AReadingLinkArrivesAsABookAndIsNeverLoaded) {
  service.on("/reader/realRead", moocHtml("<html>reader</html>"));
  open(service.url("/card"));
  const std::string link = service.url("/reader/realRead?bookid=5&page=1");
  navigate(link);
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].name, "book");
  EXPECT_EQ(recorder->calls[0].userInfo, Json({{"bookurl", link}}));
  EXPECT_EQ(service.requestCount("/reader/realRead"), 0u);
}

// A page off the trusted hosts loads but is not heard, and is not triggered.
TEST_F(MoocJSBridgeTest, APageOffTheTrustedHostsIsNotHeard) {
  FakeService other;
  other.on("/card", moocHtml(moocCardPage()));
  bridge->postNotificationName("waiting", Json(), *web);
  open(other.url("/card"));
  recorder->loads.clear();  // the card page itself
  eval("go('nativeapi:' + encodeURIComponent('{\"video\":1}'))");
  eval("jsBridge.post('CLIENT_OPEN_URL', {})");
  // Decisions are made in order: once a plain address after them reached the
  // delegate, the bridge has decided the two before.
  eval("go(" + Json(other.url("/marker")).dump() + ")");
  ASSERT_TRUE(await([&] { return !recorder->loads.empty(); }));
  EXPECT_EQ(recorder->loads.back(), other.url("/marker"));
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_EQ(eval("seen.length"), "0");
  EXPECT_EQ(bridge->notificationQueueForWebView(*web).size(), 1u);
}

}  // namespace
