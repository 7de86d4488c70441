#include "platform/ui/webengine/WebEnginePageHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <signal.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/webapp/screens/QMJSBridge.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookie.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWheelTarget.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/ScreenCompositor.h"
#include "platform/ui/internal/ScreenDamage.h"
#include "service/PageBridgeScript.h"
#include "tests/support/FakeService.h"
#include "tests/support/HeldAnswers.h"
#include "tests/support/LocalServiceFixture.h"

namespace {

class EnginePageRecorder : public QMJSBridgeDelegate {
 public:
  struct Call {
    std::string name;
    Json userInfo;
  };
  std::vector<Call> calls;
  std::vector<std::string> loads;
  int failures = 0;

  void didReceivedNotificationName(QMJSBridge&, const std::string& name, const Json& userInfo, UIWebView&) override {
    calls.push_back({name, userInfo});
  }
  bool shouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType) override {
    loads.push_back(request.URL);
    return true;
  }
  void didFailLoadWithError(UIWebView&, const NSError&) override { ++failures; }
  void webViewDidRefuseNetworkLoad(UIWebView&, const std::string& address) override { refused.push_back(address); }
  std::vector<std::string> refused;
};

FakeService::Answer enginePage(std::string body) {
  FakeService::Answer answer;
  answer.body = std::move(body);
  answer.contentType = "text/html; charset=utf-8";
  return answer;
}

std::string bridgedPage(const std::string& body) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>bridged</title>" + pageBridgeScriptElement() +
         "</head><body>" + body + "</body></html>";
}

// The parent of a process (0 when it is gone).
long engineParentOf(long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string id, name, state;
  long parent = 0;
  return stat >> id >> name >> state >> parent ? parent : 0;
}

// The web processes of this client (the engine's children, below the page host).
std::vector<pid_t> engineWebProcesses() {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state;
    long parent = 0;
    if (!(stat >> pid >> name >> state >> parent) || name.find("WebKitWebProces") == std::string::npos) continue;
    if (parent == ::getpid() || engineParentOf(parent) == ::getpid()) found.push_back(static_cast<pid_t>(std::stol(pid)));
  }
  return found;
}

// The web process of this client, or 0.
pid_t engineWebProcess() {
  const auto found = engineWebProcesses();
  return found.empty() ? 0 : found.front();
}

// The page host of this client (the program that runs the engine), or 0.
pid_t enginePageHostProcess() {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state;
    long parent = 0;
    if (stat >> pid >> name >> state >> parent && parent == ::getpid() && name == "(page-host)")
      return static_cast<pid_t>(std::stol(pid));
  }
  return 0;
}

constexpr double kPageHostTestScriptCeiling = 60;

class WebEnginePageHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!WebEnginePageHost::startEngine()) GTEST_SKIP() << "no display for the web engine (scripts/test starts Xvfb)";
    // A loaded machine can keep a page from answering a script for seconds: only the
    // cases about the ceiling set it low (the product's 5 s comes back at the end).
    WebEnginePageHost::setEvaluationCeiling(kPageHostTestScriptCeiling);
    bridge = QMJSBridge::jsBridgeWithDelegate(recorder);
    bridge->trust().addTrustedLink(service.baseUrl() + "/");
  }
  void TearDown() override {
    WebEnginePageHost::setEvaluationCeiling(5);
    web.reset();
    host.reset();
    RunLoop::main().runUntilIdle();
  }

  // A web view (the one made already, else a new one) with an engine page,
  // loading `path` of the page service.
  void open(const std::string& path) {
    if (!web) web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
    host = WebEnginePageHost::make(*web);
    ASSERT_NE(host, nullptr);
    web->setPageHost(host);
    web->setDelegate(bridge);
    web->loadRequest(NSURLRequest::requestWithURL(service.url(path)));
    ASSERT_TRUE(await([&] { return !web->isLoading() && host->pageFinished(); })) << "the page loads";
  }
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }
  // Until the engine's first picture of the page is in.
  bool awaitFirstPicture() { return await([&] { return host->framesDrawn() > 0 && host->lastFrame(); }); }

  FakeService service;
  std::shared_ptr<EnginePageRecorder> recorder = std::make_shared<EnginePageRecorder>();
  std::shared_ptr<QMJSBridge> bridge;
  std::shared_ptr<UIWebView> web;
  std::shared_ptr<WebEnginePageHost> host;
};

// A page's own script posts notification 17; the bridge fetches it and hands the
// delegate its name and dictionary.
TEST_F(WebEnginePageHostTest, APagesScriptPostsANotificationToTheDelegate) {
  service.on("/post", enginePage(R"(<html><body><script>
    window.jsBridge = {popNotificationObject: function (id) {
      return id === 17 ? JSON.stringify({name: 'CLIENT_OPEN_RES', userInfo: {key: 'k1', cataid: '100000001'}}) : '';
    }, setDevice: function () {}, trigger: function () {}};
    setTimeout(function () { location.href = 'jsbridge://PostNotificationWithId-17'; }, 0);
  </script></body></html>)"));
  open("/post");
  ASSERT_TRUE(await([&] { return !recorder->calls.empty(); }));
  EXPECT_EQ(recorder->calls[0].name, "CLIENT_OPEN_RES");
  EXPECT_EQ(recorder->calls[0].userInfo, Json({{"key", "k1"}, {"cataid", "100000001"}}));
  EXPECT_EQ(service.requestCount("/post"), 1u) << "the bridge's navigation never reaches the network";
}

// Events sent before the page is ready wait; the ready signal sets the device
// first and then delivers them in the order they were sent. A tap on a marked
// element posts through the page's own bridge script.
TEST_F(WebEnginePageHostTest, QueuedEventsArriveAfterSetDeviceInOrderAndATapPosts) {
  service.on("/queue", enginePage(bridgedPage(R"(
    <div id="item" style="height:120px;background:#ffcc00" data-bridge-name="CLIENT_OPEN_RES"
         data-bridge-info='{"key":"home-shelf"}'>item</div>
    <script>
      window.seen = [];
      document.addEventListener('jsbridge', function (e) {
        seen.push(jsBridge.device + ':' + e.detail.name + ':' + JSON.stringify(e.detail.userInfo || null));
      });
    </script>)")));
  web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  bridge->postNotificationName("first", Json({{"n", 1}}), *web);
  bridge->postNotificationName("second", Json(), *web);
  open("/queue");
  ASSERT_TRUE(await([&] { return web->stringByEvaluatingJavaScriptFromString("seen.length") == "2"; }));
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("JSON.stringify(seen)"),
            R"(["ios:first:{\"n\":1}","ios:second:null"])");

  // The page as drawn: its yellow block, then a tap on it.
  ASSERT_TRUE(awaitFirstPicture());
  ASSERT_TRUE(await([&] { return host->lastFrame()->pixelAt(300, 200) == UIImage::RGBA{255, 204, 0, 255}; }))
      << "the block is drawn at the screen's scale";
  EXPECT_EQ(host->lastFrame()->pixelWidth(), static_cast<int>(320 * UIScreen::mainScreen().scale()));
  // A repaint that changes no pixel keeps the picture shown; a change shows a new one.
  const auto shown = host->lastFrame();
  const long taken = host->framesDrawn();
  host->pageDidRepaint();
  ASSERT_TRUE(await([&] { return host->framesDrawn() > taken; }));
  EXPECT_EQ(host->lastFrame(), shown);
  web->stringByEvaluatingJavaScriptFromString("document.getElementById('item').style.background = '#0000ff'");
  ASSERT_TRUE(await([&] { return host->lastFrame()->pixelAt(300, 200) == UIImage::RGBA{0, 0, 255, 255}; }));
  host->pointerDown(CGPointMake(30, 30));
  host->pointerUp(CGPointMake(30, 30));
  ASSERT_TRUE(await([&] { return !recorder->calls.empty(); }));
  EXPECT_EQ(recorder->calls[0].name, "CLIENT_OPEN_RES");
  EXPECT_EQ(recorder->calls[0].userInfo, Json({{"key", "home-shelf"}}));
}

TEST_F(WebEnginePageHostTest, ThePageIsReadyOnceItsScriptObjectExists) {
  service.on("/plain", enginePage("<html><head><title>plain</title></head><body>no bridge</body></html>"));
  open("/plain");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(QMJSBridge::kReadyScript), "false");
  EXPECT_FALSE(bridge->isReadyForWebView(*web));
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "plain");
  web->stringByEvaluatingJavaScriptFromString(pageBridgeScript());
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(QMJSBridge::kReadyScript), "true");
  EXPECT_TRUE(bridge->isReadyForWebView(*web));
  // Script values as text.
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("1 + 2"), "3");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("undefined"), "");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("no_such_name.x"), "");
}

// A page that never answers gives "" once the ceiling passes; the client goes on
// and the host says the page stopped.
TEST_F(WebEnginePageHostTest, APageThatNeverAnswersGivesNothingAfterTheCeiling) {
  service.on("/hang", enginePage("<html><body>hangs</body></html>"));
  open("/hang");
  WebEnginePageHost::setEvaluationCeiling(0.5);
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("while (true) {} 'never'"), "");
  bool ran = false;
  RunLoop::main().post([&] { ran = true; });
  EXPECT_TRUE(await([&] { return ran; })) << "the client's loop still runs";
  EXPECT_TRUE(await([&] { return !host->message().empty(); }));
  EXPECT_EQ(host->message(), "网页没有响应");
}

// A page whose process ended (it stopped answering, or it crashed) shows its message
// with the reload link; a tap on the link loads the page again, and it shows.
TEST_F(WebEnginePageHostTest, APageWhoseProcessEndedOffersItsReloadAndTheTapReloadsIt) {
  service.on("/again", enginePage("<html><body><p id=\"text\">again</p></body></html>"));
  struct Case {
    const char* message;
    std::function<void()> end;
  };
  // The crash first, while the page's process is the one web process of the engine.
  const Case cases[] = {
      {"网页进程崩溃",
       [] {
         const pid_t child = engineWebProcess();
         ASSERT_NE(child, 0);
         ::kill(child, SIGKILL);
       }},
      {"网页没有响应",
       [&] {
         WebEnginePageHost::setEvaluationCeiling(0.5);
         web->stringByEvaluatingJavaScriptFromString("while (true) {} 'never'");
         WebEnginePageHost::setEvaluationCeiling(kPageHostTestScriptCeiling);
       }},
  };
  for (const Case& c : cases) {
    open("/again");
    const size_t asked = service.requests().size();
    c.end();
    ASSERT_TRUE(await([&] { return host->message() == c.message && host->pageFinished(); })) << c.message;
    const Json link = Json::parse(web->stringByEvaluatingJavaScriptFromString(
                                      "var r = document.getElementById('reload');"
                                      "r ? JSON.stringify({x: r.getBoundingClientRect().left, y: r.getBoundingClientRect().top,"
                                      " w: r.offsetWidth, h: r.offsetHeight, text: r.textContent}) : 'null'"),
                                  nullptr, false);
    ASSERT_TRUE(link.is_object()) << c.message << ": the message offers its reload";
    EXPECT_EQ(link["text"], WebEnginePageHost::kReloadText);
    const CGPoint middle = CGPointMake(link["x"].get<double>() + link["w"].get<double>() / 2,
                                       link["y"].get<double>() + link["h"].get<double>() / 2);
    host->pointerDown(middle);
    host->pointerUp(middle);
    ASSERT_TRUE(await([&] { return host->message().empty() && !web->isLoading() && host->pageFinished(); }))
        << c.message << ": the tap reloads the page";
    EXPECT_GT(service.requests().size(), asked) << c.message;
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('text').textContent"), "again");
  }
}

TEST_F(WebEnginePageHostTest, ATelNavigationGoesToTheDelegateAndNeverToTheNetwork) {
  service.on("/tel", enginePage(
                         "<html><body><script>setTimeout(function () { location.href = 'tel:10086'; }, 0);"
                         "</script></body></html>"));
  open("/tel");
  ASSERT_TRUE(await([&] {
    return std::find(recorder->loads.begin(), recorder->loads.end(), "tel:10086") != recorder->loads.end();
  }));
  RunLoop::main().runUntilIdle();
  ASSERT_EQ(service.requests().size(), 1u);
  EXPECT_EQ(service.requests()[0].path, "/tel");
  EXPECT_EQ(web->mainDocumentURL(), service.url("/tel")) << "the page stays";
}

// A tap into a field of the page gives it the keyboard: typed text and deletions
// reach the field; a tap outside any field takes the keyboard away.
TEST_F(WebEnginePageHostTest, ATappedFieldTakesTheKeyboardsText) {
  service.on("/form", enginePage("<html><body style=\"margin:0\"><input id=\"f\" style=\"display:block;"
                                 "width:300px;height:40px;margin:0\"><div style=\"height:300px\">text</div>"
                                 "</body></html>"));
  // A first responder is a view in a window.
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
  web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  window->addSubview(web);
  window->makeKeyAndVisible();
  open("/form");
  host->pointerDown(CGPointMake(50, 20));
  host->pointerUp(CGPointMake(50, 20));
  ASSERT_TRUE(await([] { return UIKeyboard::shared().activeInput() != nullptr; })) << "the field has the keyboard";
  EXPECT_TRUE(UIKeyboard::shared().typeText("你好 ab"));
  EXPECT_TRUE(UIKeyboard::shared().deleteBackward());
  ASSERT_TRUE(await([&] { return web->stringByEvaluatingJavaScriptFromString("f.value") == "你好 a"; }))
      << web->stringByEvaluatingJavaScriptFromString("f.value");
  host->pointerDown(CGPointMake(50, 200));
  host->pointerUp(CGPointMake(50, 200));
  EXPECT_TRUE(await([] { return UIKeyboard::shared().activeInput() == nullptr; }));
  window->setHidden(true);
}

// A composition of the keyboard's input method shows in the page's field as it is
// typed, with the composition events; committing types the chosen text, and a
// composition dropped leaves the field as it was.
TEST_F(WebEnginePageHostTest, AnInputMethodsCompositionShowsInThePagesField) {
  service.on("/compose", enginePage("<html><body style=\"margin:0\"><input id=\"f\" style=\"display:block;"
                                    "width:300px;height:40px;margin:0\"><script>window.heard = [];"
                                    "['compositionstart', 'compositionupdate', 'compositionend'].forEach(function (n) {"
                                    "  f.addEventListener(n, function (e) { heard.push(n.slice(11) + ':' + e.data); });"
                                    "});</script></body></html>"));
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
  web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  window->addSubview(web);
  window->makeKeyAndVisible();
  open("/compose");
  host->pointerDown(CGPointMake(50, 20));
  host->pointerUp(CGPointMake(50, 20));
  ASSERT_TRUE(await([] { return UIKeyboard::shared().activeInput() != nullptr; }));
  auto value = [&] { return web->stringByEvaluatingJavaScriptFromString("f.value"); };
  EXPECT_TRUE(UIKeyboard::shared().setMarkedText("zhong"));
  ASSERT_TRUE(await([&] { return value() == "zhong"; })) << "the composition shows: " << value();
  EXPECT_TRUE(UIKeyboard::shared().setMarkedText("中"));
  ASSERT_TRUE(await([&] { return value() == "中"; })) << value();
  EXPECT_TRUE(UIKeyboard::shared().typeText("中国"));
  ASSERT_TRUE(await([&] { return value() == "中国"; })) << value();
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("heard.join('|')"),
            "start:|update:zhong|update:中|end:中国");
  // A composition dropped (an empty one) leaves the typed text.
  EXPECT_TRUE(UIKeyboard::shared().setMarkedText("wen"));
  ASSERT_TRUE(await([&] { return value() == "中国wen"; })) << value();
  EXPECT_TRUE(UIKeyboard::shared().setMarkedText(""));
  ASSERT_TRUE(await([&] { return value() == "中国"; })) << value();
  window->setHidden(true);
}

// A field the keyboard would cover scrolls above it, even at the end of a page too
// short to scroll; the room made for it goes with the keyboard.
TEST_F(WebEnginePageHostTest, AFocusedFieldScrollsAboveTheKeyboard) {
  service.on("/code", enginePage("<html><body style=\"margin:0;height:480px\"><div style=\"height:430px\">验证码</div>"
                                 "<input id=\"f\" style=\"display:block;width:300px;height:40px;margin:0\"></body></html>"));
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
  web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  window->addSubview(web);
  window->makeKeyAndVisible();
  open("/code");
  auto bottom = [&] {
    const std::string b = web->stringByEvaluatingJavaScriptFromString("String(f.getBoundingClientRect().bottom)");
    return b.empty() ? 1e9 : std::stod(b);
  };
  EXPECT_EQ(bottom(), 470);
  host->pointerDown(CGPointMake(50, 450));
  host->pointerUp(CGPointMake(50, 450));
  ASSERT_TRUE(await([] { return UIKeyboard::shared().isVisible(); }));
  const CGFloat keyboardTop = UIKeyboard::shared().frame().origin.y;
  ASSERT_LT(keyboardTop, 470);
  ASSERT_TRUE(await([&] { return bottom() <= keyboardTop; })) << bottom() << " under the keyboard at " << keyboardTop;
  EXPECT_GT(bottom(), 0) << "the field stays in sight";
  host->pointerDown(CGPointMake(50, 20));
  host->pointerUp(CGPointMake(50, 20));
  ASSERT_TRUE(await([] { return !UIKeyboard::shared().isVisible(); }));
  EXPECT_TRUE(await([&] {
    return web->stringByEvaluatingJavaScriptFromString("getComputedStyle(document.documentElement).paddingBottom") == "0px";
  }));
  window->setHidden(true);
}

// A drag scrolls the page, as a finger does, by as much as the finger moved; it is
// no tap. The page's pictures follow while the finger is still down.
TEST_F(WebEnginePageHostTest, ADragScrollsThePage) {
  service.on("/tall", enginePage("<html><body style=\"margin:0\" onclick=\"document.title='tapped'\">"
                                 "<div style=\"height:200px;background:#f00\"></div>"
                                 "<div style=\"height:3000px;background:#00f\">tall</div></body></html>"));
  open("/tall");
  // The engine scrolls only a page it has laid out: a finished load may come first.
  ASSERT_TRUE(await([&] { return web->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight > 480") == "true"; }));
  const UIImage::RGBA red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  ASSERT_TRUE(await([&] { return host->lastFrame() && host->lastFrame()->pixelAt(20, 20) == red; }));
  host->pointerDown(CGPointMake(160, 400));
  for (CGFloat y = 380; y >= 100; y -= 20) host->pointerMoved(CGPointMake(160, y));
  EXPECT_TRUE(await([&] { return host->lastFrame()->pixelAt(20, 20) == blue; })) << "a frame of the held drag";
  host->pointerUp(CGPointMake(160, 100));
  auto scrolled = [&] {
    const std::string y = web->stringByEvaluatingJavaScriptFromString("window.scrollY");
    return y.empty() ? 0.0 : std::stod(y);
  };
  ASSERT_TRUE(await([&] { return std::abs(scrolled() - 300) <= 1; })) << scrolled();
  EXPECT_EQ(host->lastFrame()->pixelAt(20, 20), blue) << "the picture at rest";
  EXPECT_NE(web->stringByEvaluatingJavaScriptFromString("document.title"), "tapped");
  // It scrolls without the engine's scrollbars, whose fading would repaint it for seconds.
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(
                "getComputedStyle(document.documentElement, '::-webkit-scrollbar').display"),
            "none");
}

// A drag over a scroller inside the page moves that scroller by the finger's
// distance, not the page, and keeps to it when it reaches its end; a drag beside
// it moves the page.
TEST_F(WebEnginePageHostTest, ADragOverAnInnerScrollerMovesItByTheFingersDistance) {
  service.on("/inner", enginePage("<html><body style=\"margin:0\">"
                                  "<div id=\"inner\" style=\"height:300px;overflow:auto\">"
                                  "<div style=\"height:2000px\">list</div></div>"
                                  "<div style=\"height:3000px\">page</div></body></html>"));
  open("/inner");
  ASSERT_TRUE(await([&] { return web->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight > 480") == "true"; }));
  // The engine finds the scroller under the finger among what it has drawn: a drag
  // before the page's first picture went to the page (once, on a loaded machine).
  ASSERT_TRUE(awaitFirstPicture());
  auto number = [&](const std::string& script) {
    const std::string value = web->stringByEvaluatingJavaScriptFromString(script);
    return value.empty() ? -1.0 : std::stod(value);
  };
  auto drag = [&](CGFloat x, CGFloat from, CGFloat to) {
    host->pointerDown(CGPointMake(x, from));
    const CGFloat step = from > to ? -10 : 10;
    for (CGFloat y = from + step; from > to ? y >= to : y <= to; y += step) host->pointerMoved(CGPointMake(x, y));
    host->pointerUp(CGPointMake(x, to));
  };
  const std::string inner = "document.getElementById('inner').scrollTop";
  drag(160, 280, 40);
  ASSERT_TRUE(await([&] { return std::abs(number(inner) - 240) <= 1; }))
      << number(inner) << ", the page at " << number("window.scrollY");
  EXPECT_EQ(number("window.scrollY"), 0) << "the page stays";
  // Back past the scroller's top: it stops there, the page does not move.
  drag(160, 20, 460);
  ASSERT_TRUE(await([&] { return number(inner) == 0; })) << number(inner);
  EXPECT_EQ(number("window.scrollY"), 0);
  drag(160, 450, 350);
  ASSERT_TRUE(await([&] { return std::abs(number("window.scrollY") - 100) <= 1; })) << number("window.scrollY");
  EXPECT_EQ(number(inner), 0);
}

// The desktop's wheel over the page scrolls the page itself, step by step, as far
// as the wheel says; the picture follows and no tap comes of it.
TEST_F(WebEnginePageHostTest, WheelStepsScrollThePage) {
  service.on("/tall", enginePage("<html><body style=\"margin:0\" onclick=\"document.title='tapped'\">"
                                 "<div style=\"height:220px;background:#f00\"></div>"
                                 "<div style=\"height:3000px;background:#00f\">tall</div></body></html>"));
  open("/tall");
  ASSERT_TRUE(await([&] { return web->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight > 480") == "true"; }));
  auto scrolled = [&] {
    const std::string y = web->stringByEvaluatingJavaScriptFromString("window.scrollY");
    return y.empty() ? 0.0 : std::stod(y);
  };
  // The picture's top left corner: red above 220 points of the page, blue below.
  auto top = [&] { return host->lastFrame() ? host->lastFrame()->pixelAt(20, 20) : UIImage::RGBA{}; };
  const UIImage::RGBA red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  for (int step = 0; step < 6; ++step) EXPECT_TRUE(host->wheelScrolled(CGPointMake(160, 240), 40));
  ASSERT_TRUE(await([&] { return std::abs(scrolled() - 240) <= 1; })) << scrolled();
  EXPECT_TRUE(await([&] { return top() == blue; })) << "the picture follows the wheel";
  EXPECT_TRUE(host->wheelScrolled(CGPointMake(160, 240), -40));
  ASSERT_TRUE(await([&] { return std::abs(scrolled() - 200) <= 1; })) << scrolled();
  EXPECT_TRUE(await([&] { return top() == red; })) << "and back";
  EXPECT_NE(web->stringByEvaluatingJavaScriptFromString("document.title"), "tapped");
}

// A new picture of the page is drawn again on the screen only where it differs from
// the one shown: a small change of the page gives the changed box, a wheel step over
// a page of two colours the band where the colours now meet; the screen's kept
// picture is the same as a full drawing after each.
TEST_F(WebEnginePageHostTest, ANewPictureRedrawsOnlyWhatItChanged) {
  service.on("/parts", enginePage("<html><body style=\"margin:0\">"
                                  "<div style=\"height:220px;background:#f00\"></div>"
                                  "<div style=\"height:3000px;background:#00f\"></div>"
                                  "<div id=\"box\" style=\"position:absolute;left:100px;top:100px;width:20px;"
                                  "height:20px;background:#0f0\"></div></body></html>"));
  using ui_internal::ScreenCompositor;
  using ui_internal::ScreenDamage;
  ScreenDamage::shared().setEnabled(true);
  struct DamageOff {
    ~DamageOff() { ScreenDamage::shared().setEnabled(false); }
  } damageOff;
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
  window->setBackgroundColor(UIColor::whiteColor());
  web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  window->addSubview(web);
  window->makeKeyAndVisible();
  open("/parts");
  const CGFloat scale = UIScreen::mainScreen().scale();
  const auto pixel = [&](CGFloat x, CGFloat y) {
    return host->lastFrame() ? host->lastFrame()->pixelAt(static_cast<int>(x * scale), static_cast<int>(y * scale))
                             : UIImage::RGBA{};
  };
  const UIImage::RGBA green{0, 255, 0, 255}, yellow{255, 255, 0, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  ASSERT_TRUE(await([&] { return pixel(110, 110) == green && pixel(20, 200) == red; }));
  ScreenCompositor compositor;
  compositor.update(scale);
  const auto expectFullDrawing = [&](const std::string& after) {
    auto kept = compositor.pictureOf(*window);
    auto full = UIViewSnapshot(*window, scale);
    ASSERT_TRUE(kept && full);
    int differing = 0;
    for (int y = 0; y < full->pixelHeight(); ++y)
      for (int x = 0; x < full->pixelWidth(); ++x)
        if (!(kept->pixelAt(x, y) == full->pixelAt(x, y))) ++differing;
    EXPECT_EQ(differing, 0) << "after " << after;
  };
  // Every rectangle drawn again lies within `inside`, and they are not empty.
  const auto expectRedrawnWithin = [&](const ScreenCompositor::Frame& frame, CGRect inside, const std::string& after) {
    EXPECT_FALSE(frame.redrawn.empty()) << after;
    for (const CGRect& r : frame.redrawn)
      EXPECT_TRUE(CGRectContainsRect(CGRectInset(inside, -1, -1), r))
          << after << ": " << r.origin.x << "," << r.origin.y << " " << r.size.width << "×" << r.size.height;
  };

  web->stringByEvaluatingJavaScriptFromString("box.style.background = '#ff0'");
  ASSERT_TRUE(await([&] { return pixel(110, 110) == yellow; }));
  const ScreenCompositor::Frame changed = compositor.update(scale);
  expectRedrawnWithin(changed, CGRectMake(100, 100, 20, 20), "a box's colour");
  expectFullDrawing("a box's colour");

  // The box goes with the page; the red above 220 points of it meets the blue 40
  // points higher after a step of the wheel.
  web->stringByEvaluatingJavaScriptFromString("box.remove()");
  ASSERT_TRUE(await([&] { return pixel(110, 110) == red; }));
  compositor.update(scale);
  EXPECT_TRUE(host->wheelScrolled(CGPointMake(160, 240), 40));
  ASSERT_TRUE(await([&] { return pixel(20, 190) == blue; }));
  const ScreenCompositor::Frame scrolled = compositor.update(scale);
  expectRedrawnWithin(scrolled, CGRectMake(0, 180, 320, 40), "a wheel step");
  expectFullDrawing("a wheel step");
  window->setHidden(true);
}

// With room kept above the document, a native view at the top of the web view's
// scroll view stands over the page's picture and scrolls with the page.
TEST_F(WebEnginePageHostTest, ANativeHeaderAboveTheDocumentScrollsWithThePage) {
  service.on("/article", enginePage("<html><body style=\"margin:0\">"
                                    "<div id=\"first\" style=\"height:3000px\">article</div></body></html>"));
  web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  web->setDocumentTopInset(95);
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, 320, 95));
  UIScrollView& scroll = *web->scrollView();
  scroll.addSubview(header);
  open("/article");
  ASSERT_TRUE(await([&] { return scroll.contentSize().height >= 3095; })) << "the page's height is mirrored";
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('first').getBoundingClientRect().top"),
            "95");
  ASSERT_GE(scroll.subviews().size(), 2u);
  auto* surface = dynamic_cast<UIImageView*>(scroll.subviews().front().get());
  ASSERT_NE(surface, nullptr) << "the page's picture lies below the header";
  EXPECT_EQ(scroll.subviews().back(), header);
  EXPECT_TRUE(await([&] { return surface->image() && surface->image() == host->lastFrame(); }));

  host->pointerDown(CGPointMake(160, 400));
  for (CGFloat y = 380; y >= 100; y -= 20) host->pointerMoved(CGPointMake(160, y));
  host->pointerUp(CGPointMake(160, 100));
  ASSERT_TRUE(await([&] {
    const std::string y = web->stringByEvaluatingJavaScriptFromString("window.scrollY");
    return std::stod(y.empty() ? "0" : y) > 0 && scroll.contentOffset().y == std::stod(y);
  })) << "the scroll view follows the page";
  const CGFloat scrolled = scroll.contentOffset().y;
  EXPECT_DOUBLE_EQ(header->convertRectToView(header->bounds(), web.get()).origin.y, -scrolled)
      << "the header moved up with the article";
  EXPECT_DOUBLE_EQ(surface->convertRectToView(surface->bounds(), web.get()).origin.y, 0)
      << "the picture stays over the web view";
  EXPECT_FALSE(scroll.isScrollEnabled()) << "the page scrolls itself";

  // A new document starts at the top again.
  service.on("/short", enginePage("<html><body>short</body></html>"));
  web->loadRequest(NSURLRequest::requestWithURL(service.url("/short")));
  ASSERT_TRUE(await([&] { return !web->isLoading() && host->pageFinished() && scroll.contentOffset().y == 0; }));
  EXPECT_DOUBLE_EQ(surface->convertRectToView(surface->bounds(), web.get()).origin.y, 0);
}

// A drag on the native header above the document scrolls the page by as much, as
// the phone's web view scrolls its header with the page, and so does the desktop's
// wheel over it; a tap there is the header's own and no tap on the page.
TEST_F(WebEnginePageHostTest, ADragOrTheWheelOnTheNativeHeaderScrollsThePage) {
  service.on("/article", enginePage("<html><body style=\"margin:0\" onclick=\"document.title='tapped'\">"
                                    "<div style=\"height:3000px\">article</div></body></html>"));
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
  web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  web->setDocumentTopInset(95);
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, 320, 95));
  web->scrollView()->addSubview(header);
  window->addSubview(web);
  window->makeKeyAndVisible();
  open("/article");
  ASSERT_TRUE(await([&] { return web->scrollView()->contentSize().height >= 3095; }));
  ASSERT_TRUE(awaitFirstPicture());
  auto scrolled = [&] {
    const std::string y = web->stringByEvaluatingJavaScriptFromString("window.scrollY");
    return y.empty() ? 0.0 : std::stod(y);
  };
  UITouchInjector& fingers = UITouchInjector::shared();
  const int tap = fingers.touchDown(CGPointMake(160, 50));
  fingers.touchUp(tap, CGPointMake(160, 50));
  const int finger = fingers.touchDown(CGPointMake(160, 90));
  for (CGFloat y = 80; y >= 10; y -= 10) {
    fingers.touchMove(finger, CGPointMake(160, y));
    RunLoop::main().runFor(0.02);
  }
  fingers.touchUp(finger, CGPointMake(160, 10));
  ASSERT_TRUE(await([&] { return std::abs(scrolled() - 80) <= 1; })) << scrolled();
  EXPECT_TRUE(await([&] { return web->scrollView()->contentOffset().y == scrolled(); })) << "the header follows";
  EXPECT_NE(web->stringByEvaluatingJavaScriptFromString("document.title"), "tapped");
  // The desktop's wheel over the header scrolls the page too.
  const double dragged = scrolled();
  EXPECT_TRUE(UIWheelScroll(*window, CGPointMake(160, 10), 40));
  ASSERT_TRUE(await([&] { return std::abs(scrolled() - dragged - 40) <= 1; })) << scrolled();
  window->setHidden(true);
}

// A frame a script adds once the page has loaded loads inside the page, after the
// delegate allowed it as a frame's; the page's own location set by a script loads
// a new document, as a link does. The engine says which is which.
TEST_F(WebEnginePageHostTest, AScriptsLateFrameStaysInThePageAndItsLocationReplacesIt) {
  // The page's own timer acts on what the test asks (a script the client runs counts
  // as a person's gesture, whose loads are the page's own).
  service.on("/page", enginePage("<html><head><title>page</title></head><body>page<script>"
                                 "setInterval(function () {"
                                 "  if (window.addFrame) { window.addFrame = false;"
                                 "    var f = document.createElement('iframe'); f.id = 'late'; f.src = '/late';"
                                 "    document.body.appendChild(f); }"
                                 "  if (window.goOn) { window.goOn = false; location.href = '/next'; }"
                                 "}, 20);</script></body></html>"));
  service.on("/late", enginePage("<html><body>late frame</body></html>"));
  service.on("/next", enginePage("<html><head><title>next</title></head><body>next</body></html>"));
  open("/page");
  auto asked = [&](const std::string& path) {
    return std::count(recorder->loads.begin(), recorder->loads.end(), service.url(path));
  };
  web->stringByEvaluatingJavaScriptFromString("window.addFrame = true");
  ASSERT_TRUE(await([&] {
    return web->stringByEvaluatingJavaScriptFromString(
               "(function () { var f = document.getElementById('late');"
               " return f && f.contentDocument && f.contentDocument.body ? f.contentDocument.body.textContent : ''; })()") ==
           "late frame";
  })) << "the frame's document is in the page, not instead of it: " << web->request().URL;
  EXPECT_EQ(asked("/late"), 1) << "the delegate allowed the frame";
  EXPECT_EQ(web->request().URL, service.url("/page"));
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "page");

  web->stringByEvaluatingJavaScriptFromString("window.goOn = true");
  ASSERT_TRUE(await([&] {
    return !web->isLoading() && host->pageFinished() && web->request().URL == service.url("/next");
  })) << "the page's own location loads a new document";
  EXPECT_TRUE(await([&] { return web->stringByEvaluatingJavaScriptFromString("document.title") == "next"; }));
  EXPECT_EQ(asked("/next"), 1) << "the delegate is asked once, as for the page's";
}

// A script's location that the engine is still asking the network for when the
// next document is handed over is cut short by it. The end of that navigation is
// not the new document's: the page is finished only once its own load ends.
TEST_F(WebEnginePageHostTest, TheNavigationTheNextDocumentCutsShortDoesNotFinishIt) {
  HeldAnswers script;
  service.on("/page", enginePage("<html><body>first<script>"
                                 "setInterval(function () {"
                                 "  if (window.goOn) { window.goOn = false; location.href = '/elsewhere'; }"
                                 "}, 20);</script></body></html>"));
  FakeService::Answer neverAnswered = enginePage("<html><body>elsewhere</body></html>");
  neverAnswered.stall = true;
  service.on("/elsewhere", neverAnswered);
  FakeService::Answer scriptFile;
  scriptFile.body = "document.title = 'second';";
  scriptFile.contentType = "text/javascript";
  service.on("/second.js", script.answering(scriptFile));
  service.on("/second", enginePage("<html><head><script src=\"/second.js\"></script></head>"
                                   "<body>second</body></html>"));
  open("/page");
  web->stringByEvaluatingJavaScriptFromString("window.goOn = true");
  ASSERT_TRUE(await([&] { return service.requestCount("/elsewhere") == 1; })) << "the engine asks for the location";

  web->loadRequest(NSURLRequest::requestWithURL(service.url("/second")));
  ASSERT_TRUE(await([&] { return service.requestCount("/second.js") == 1; })) << "the next document commits";
  // Two frames asked for after that: whatever the host said before them has arrived.
  for (int round = 0; round < 2; ++round) {
    const long drawn = host->framesDrawn();
    host->pageDidRepaint();
    ASSERT_TRUE(await([&] { return host->framesDrawn() > drawn; }));
  }
  EXPECT_FALSE(host->pageFinished()) << "finished while the document's own script is still out";

  script.release();
  ASSERT_TRUE(await([&] { return !web->isLoading() && host->pageFinished(); }));
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "second");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "second");
}

// A page loaded from a file reads what lies below its folder, nothing beside it.
TEST_F(WebEnginePageHostTest, AFilePageReadsOnlyBelowItsFolder) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("qm-engine-files-" + std::to_string(::getpid()));
  fs::create_directories(root / "page" / "img");
  const std::vector<uint8_t> png = UIImagePNGRepresentation(*UIImage::imageWithPixelSize(2, 2));
  for (const fs::path& picture : {root / "page" / "img" / "inside.png", root / "outside.png"}) {
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  }
  std::ofstream(root / "page" / "index.html") << R"html(<html><body><script>
    var seen = {};
    function done(name, how) {
      seen[name] = how;
      if (seen.inside && seen.outside) document.title = seen.inside + ',' + seen.outside;
    }
  </script>
  <img src="img/inside.png" onload="done('inside', 'read')" onerror="done('inside', 'refused')">
  <img src="../outside.png" onload="done('outside', 'read')" onerror="done('outside', 'refused')">
  </body></html>)html";
  web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  host = WebEnginePageHost::make(*web);
  web->setPageHost(host);
  web->loadRequest(NSURLRequest::requestWithURL("file://" + (root / "page" / "index.html").string()));
  ASSERT_TRUE(await([&] { return web->stringByEvaluatingJavaScriptFromString("document.title").find(',') != std::string::npos; }));
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "read,refused");
  fs::remove_all(root);
}

// What the page loads itself carries the shared cookies and the client's agent.
TEST_F(WebEnginePageHostTest, ThePagesOwnLoadsCarryTheSharedCookiesAndTheAgent) {
  HttpCookie session;
  session.name = "qm_session";
  session.value = "s-42";
  session.domain = "127.0.0.1";
  HttpCookieStorage::sharedHTTPCookieStorage().setCookie(session);
  NSUserDefaults::standardUserDefaults().setString("QMClient/7.2 (test)", UIWebView::kUserAgentDefaultsKey);
  service.on("/echo", enginePage("ok"));
  service.on("/fetches", enginePage("<html><body><script>fetch('/echo', {credentials: 'include'})"
                                    ".then(function () { document.title = 'fetched'; });</script></body></html>"));
  open("/fetches");
  ASSERT_TRUE(await([&] { return web->stringByEvaluatingJavaScriptFromString("document.title") == "fetched"; }));
  HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
  NSUserDefaults::standardUserDefaults().removeObjectForKey(UIWebView::kUserAgentDefaultsKey);
  const FakeService::Request echo = service.lastRequest("/echo");
  EXPECT_EQ(echo.cookie("qm_session"), "s-42");
  EXPECT_EQ(echo.header("User-Agent"), "QMClient/7.2 (test)");
  EXPECT_EQ(service.lastRequest("/fetches").header("User-Agent"), "QMClient/7.2 (test)") << "the document too";
}

// A page kept off the network: its picture, script, style, fetch and frame over http
// are refused before they reach the server and reported; a data: picture still shows.
TEST_F(WebEnginePageHostTest, APageKeptOffTheNetworkReportsAndNeverFetchesItsSubresources) {
  const std::vector<std::string> subresources = {"/pic.png", "/code.js", "/look.css", "/data.json", "/frame.html"};
  for (const std::string& path : subresources) service.on(path, enginePage("x"));
  const std::string dot =
      "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";
  service.on("/offline", enginePage("<html><head><link rel=\"stylesheet\" href=\"/look.css\"><script src=\"/code.js\"></script>"
                                    "</head><body><img src=\"/pic.png\"><img id=\"dot\" src=\"" + dot + "\">"
                                    "<iframe src=\"" + service.url("/frame.html") + "\"></iframe>"
                                    "<script>fetch('/data.json').catch(function () { document.title = 'refused'; });</script>"
                                    "</body></html>"));
  web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  web->setKeepsOffNetwork(true);
  auto refusals = std::make_shared<EnginePageRecorder>();
  host = WebEnginePageHost::make(*web);
  ASSERT_NE(host, nullptr);
  web->setPageHost(host);
  web->setDelegate(refusals);
  web->loadRequest(NSURLRequest::requestWithURL(service.url("/offline")));
  ASSERT_TRUE(await([&] { return !web->isLoading() && host->pageFinished(); })) << "the page loads";
  auto reported = [&](const std::string& path) {
    const std::string address = service.url(path);
    return std::find(refusals->refused.begin(), refusals->refused.end(), address) != refusals->refused.end();
  };
  for (const std::string& path : subresources) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(await([&] { return reported(path); })) << "reported";
    EXPECT_EQ(service.requestCount(path), 0u) << "never fetched";
  }
  EXPECT_TRUE(await([&] { return web->stringByEvaluatingJavaScriptFromString("document.title") == "refused"; }));
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("String(document.getElementById('dot').naturalWidth)"), "1");
  EXPECT_EQ(service.requestCount("/offline"), 1u) << "the document itself is the web view's load";
  EXPECT_EQ(web->refusedNetworkLoads(), refusals->refused);

  // The same view back on the network loads what the page asks for.
  web->setKeepsOffNetwork(false);
  web->setDelegate(bridge);
  web->loadRequest(NSURLRequest::requestWithURL(service.url("/offline")));
  ASSERT_TRUE(await([&] { return service.requestCount("/pic.png") == 1u; }));
}

// What goes wrong shows as a message in the host, and the client runs on.
TEST_F(WebEnginePageHostTest, ACrashAFailedLoadAndAHugePageShowAMessage) {
  service.on("/page", enginePage("<html><body>fine</body></html>"));
  service.on("/huge", enginePage("<html><body>" + std::string(20u * 1024 * 1024, 'x') + "</body></html>"));
  open("/page");
  const pid_t child = engineWebProcess();
  ASSERT_NE(child, 0);
  ::kill(child, SIGKILL);
  ASSERT_TRUE(await([&] { return host->message() == "网页进程崩溃"; }));
  EXPECT_TRUE(await([&] { return host->pageFinished(); })) << "the message is drawn by a new web process";

  web->loadRequest(NSURLRequest::requestWithURL("http://127.0.0.1:1/nothing-listens"));
  ASSERT_TRUE(await([&] { return recorder->failures > 0; }));
  EXPECT_EQ(host->message(), "网页无法打开");

  web->loadRequest(NSURLRequest::requestWithURL(service.url("/huge")));
  ASSERT_TRUE(await([&] { return !web->isLoading() && !host->message().empty() && host->message() != "网页无法打开"; }));
  EXPECT_EQ(host->message(), "网页太大，无法显示");
  ASSERT_TRUE(await([&] { return host->pageFinished(); }));
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "网页太大，无法显示");

  // The page host itself ends: the page says so, drawn by a new host, which then
  // shows the next document. The new host keeps none of the client's descriptors
  // (a connection of the client's would stay open in it).
  int clientPipe[2];
  ASSERT_EQ(::pipe(clientPipe), 0);
  struct stat pipeInfo {};
  ASSERT_EQ(::fstat(clientPipe[0], &pipeInfo), 0);
  const pid_t pageHost = enginePageHostProcess();
  ASSERT_NE(pageHost, 0);
  ::kill(pageHost, SIGKILL);
  ASSERT_TRUE(await([&] { return host->message() == "网页进程崩溃" && host->pageFinished(); }));
  const pid_t newHost = enginePageHostProcess();
  ASSERT_NE(newHost, 0);
  EXPECT_NE(newHost, pageHost);
  const std::string pipeName = "pipe:[" + std::to_string(pipeInfo.st_ino) + "]";
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(newHost) + "/fd")) {
    std::error_code error;
    EXPECT_NE(std::filesystem::read_symlink(fd.path(), error).string(), pipeName) << fd.path();
  }
  ::close(clientPipe[0]);
  ::close(clientPipe[1]);
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "网页进程崩溃");
  web->loadRequest(NSURLRequest::requestWithURL(service.url("/page")));
  ASSERT_TRUE(await([&] { return !web->isLoading() && host->pageFinished(); }));
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "fine");
}

// Two pages open at once run in engine processes of their own (a page's script
// dialog or endless loop holds its process), each page's script talking to its own
// view; a page opened after they closed runs in one of their processes, kept for it,
// rather than starting one.
TEST_F(WebEnginePageHostTest, OpenPagesHaveTheirOwnEngineProcessesAndALaterPageTakesAKeptOne) {
  const auto posting = [](const char* name) {
    return enginePage(std::string(R"(<html><body><script>
      window.jsBridge = {popNotificationObject: function (id) {
        return id === 17 ? JSON.stringify({name: ')") + name + R"(', userInfo: {}}) : '';
      }, setDevice: function () {}, trigger: function () {}};
      setTimeout(function () { location.href = 'jsbridge://PostNotificationWithId-17'; }, 0);
    </script></body></html>)");
  };
  service.on("/first", posting("FIRST_PAGE"));
  service.on("/second", posting("SECOND_PAGE"));
  open("/first");
  auto secondRecorder = std::make_shared<EnginePageRecorder>();
  auto secondBridge = QMJSBridge::jsBridgeWithDelegate(secondRecorder);
  secondBridge->trust().addTrustedLink(service.baseUrl() + "/");
  auto second = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
  auto secondHost = WebEnginePageHost::make(*second);
  ASSERT_NE(secondHost, nullptr);
  second->setPageHost(secondHost);
  second->setDelegate(secondBridge);
  second->loadRequest(NSURLRequest::requestWithURL(service.url("/second")));
  ASSERT_TRUE(await([&] { return !second->isLoading() && secondHost->pageFinished(); }));
  ASSERT_TRUE(await([&] { return !recorder->calls.empty() && !secondRecorder->calls.empty(); }));
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].name, "FIRST_PAGE");
  ASSERT_EQ(secondRecorder->calls.size(), 1u);
  EXPECT_EQ(secondRecorder->calls[0].name, "SECOND_PAGE");
  const std::vector<pid_t> both = engineWebProcesses();
  EXPECT_EQ(both.size(), 2u);

  second.reset();
  secondHost.reset();
  web.reset();
  host.reset();
  recorder->calls.clear();
  open("/second");
  ASSERT_TRUE(await([&] { return !recorder->calls.empty(); }));
  EXPECT_EQ(recorder->calls[0].name, "SECOND_PAGE");
  const std::vector<pid_t> later = engineWebProcesses();
  EXPECT_FALSE(later.empty());
  for (const pid_t each : later) EXPECT_NE(std::find(both.begin(), both.end(), each), both.end()) << each;
}

// The engine runs in the page host: none of its libraries is in this process.
TEST_F(WebEnginePageHostTest, TheEngineStaysOutOfTheClientsProcess) {
  service.on("/page", enginePage("<html><body>fine</body></html>"));
  open("/page");
  ASSERT_TRUE(await([&] { return host->lastFrame() != nullptr; }));
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    EXPECT_EQ(line.find("libwebkit2gtk"), std::string::npos) << line;
    EXPECT_EQ(line.find("libjavascriptcoregtk"), std::string::npos) << line;
  }
}


// The client's pages of the local service, by their hosts' names: the engine's own
// loads reach the service as the client's requests do, with the same cookie jar.
class WebEngineLocalServiceTest : public WebEnginePageHostTest {
 protected:
  void SetUp() override {
    WebEnginePageHostTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(local.ok()) << local.error();
  }
  void TearDown() override {
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    WebEnginePageHostTest::TearDown();
  }
  void openAddress(const std::string& address) {
    if (!web) web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
    if (!host) {
      host = WebEnginePageHost::make(*web);
      ASSERT_NE(host, nullptr);
      web->setPageHost(host);
    }
    web->loadRequest(NSURLRequest::requestWithURL(address));
    ASSERT_TRUE(await([&] { return !web->isLoading() && host->pageFinished(); })) << address;
  }
  std::string js(const std::string& script) { return web->stringByEvaluatingJavaScriptFromString(script); }
  // Whether the page's script, style sheet and pictures came from its host.
  void expectItsOwnFiles(const std::string& address, const std::string& styledElement, const std::string& fontSize) {
    SCOPED_TRACE(address);
    openAddress(address);
    EXPECT_EQ(js("location.href"), address) << "the document shown is the one loaded";
    ASSERT_TRUE(await([&] {
      return js("Array.prototype.every.call(document.images, function (i) { return i.complete; })") == "true";
    }));
    EXPECT_EQ(js("typeof jsBridge"), "object") << "the bridge's script ran";
    EXPECT_EQ(js("String(document.scripts.length > 0 && document.scripts[0].src.indexOf('/assets/bridge.js') > 0)"),
              "true");
    EXPECT_EQ(js("getComputedStyle(document.querySelector('" + styledElement + "')).fontSize"), fontSize)
        << "the style sheet applies";
    EXPECT_EQ(js("String(document.styleSheets.length === 1 && !!document.styleSheets[0].href)"), "true");
    EXPECT_EQ(js("String(document.images.length > 0)"), "true");
    EXPECT_EQ(js("String(Array.prototype.every.call(document.images, function (i) { return i.naturalWidth > 0; }))"),
              "true")
        << "every picture drew";
  }

  LocalServiceFixture local{"qm-engine-local"};
};

// Three of the service's pages load their script, style sheet and pictures as
// separate files from their own hosts, which the engine reaches at the local service.
TEST_F(WebEngineLocalServiceTest, PagesLoadTheirScriptStyleAndPicturesFromTheirOwnHost) {
  expectItsOwnFiles("http://home.client.test/home/getHomePage?incode=", "h1", "18px");
  expectItsOwnFiles("http://m.client.test/apps/timetable", "header h1", "20px");
  expectItsOwnFiles("http://m.client.test/course/teach?courseid=c-903", "li b", "16px");
}

// One jar, both ways: the engine's loads carry the login's session, a page reads the
// cookies the client holds and the client's next request carries the one the page
// set; emptied at logout, the engine's jar is empty too.
TEST_F(WebEngineLocalServiceTest, TheClientAndThePagesShareOneCookieJar) {
  ASSERT_TRUE(local.logIn());
  HttpCookie unit;
  unit.name = "qm_unit";
  unit.value = "8001";
  unit.domain = "client.test";
  unit.hostOnly = false;
  HttpCookieStorage::sharedHTTPCookieStorage().setCookie(unit);
  openAddress("http://home.client.test/home/getHomePage?incode=");
  EXPECT_NE(js("document.cookie").find("qm_unit=8001"), std::string::npos) << "the page reads the client's cookie";
  EXPECT_EQ(js("document.cookie").find("qm_session"), std::string::npos) << "the session is HttpOnly";
  // The page's own request carries the login's session: the service answers the signed-in page.
  const std::string askHome =
      "window.signedIn = ''; fetch('/home/getHomePage?incode=', {credentials: 'include'})"
      ".then(function (r) { return r.text(); })"
      ".then(function (t) { window.signedIn = t.indexOf('CLIENT_OPEN_GROUPLIST') >= 0 ? 'yes' : 'no'; }); ''";
  js(askHome);
  ASSERT_TRUE(await([&] { return !js("window.signedIn").empty(); }));
  EXPECT_EQ(js("window.signedIn"), "yes");

  HttpCookieStorage& jar = HttpCookieStorage::sharedHTTPCookieStorage();
  js("document.cookie = 'page_note=from-page; path=/; max-age=3600'");
  ASSERT_TRUE(await([&] {
    return jar.cookieHeaderForURL("http://home.client.test/apis/x").find("page_note=from-page") != std::string::npos;
  })) << "the client's next request to the host carries the page's cookie";
  EXPECT_EQ(jar.cookieHeaderForURL("http://apps.client.test/").find("page_note"), std::string::npos)
      << "a host-only cookie of the page's host";
  // A cookie the client's next answer sets reaches the page without a new document.
  unit.value = "8002";
  jar.setCookie(unit);
  ASSERT_TRUE(await([&] { return js("document.cookie").find("qm_unit=8002") != std::string::npos; }));
  EXPECT_NE(js("document.cookie").find("page_note=from-page"), std::string::npos) << "the page's own stays";

  // Logout empties the one jar: the page holds no cookie and its requests no session.
  jar.removeAllCookies();
  ASSERT_TRUE(await([&] { return js("document.cookie").empty(); })) << "the engine's jar is emptied";
  js(askHome);
  ASSERT_TRUE(await([&] { return !js("window.signedIn").empty(); }));
  EXPECT_EQ(js("window.signedIn"), "no");
  EXPECT_TRUE(jar.cookies().empty()) << "nothing came back from the engine";
}

// The page's alert, confirm and prompt are the client's alerts; the answers go back
// to the page's script, which waits for them. Scripts the client runs meanwhile
// get nothing at once, and the page is not ended for it.
TEST_F(WebEnginePageHostTest, AlertConfirmAndPromptAreTheClientsAlerts) {
  service.on("/ask", enginePage("<html><body><script>"
                                "function ask() { var answers = [];"
                                "  answers.push(confirm('确认删除这条笔记？'));"
                                "  answers.push(prompt('小组名称', '读书角'));"
                                "  answers.push(confirm('再确认一次？'));"
                                "  answers.push(prompt('备注'));"
                                "  alert('已完成');"
                                "  document.title = JSON.stringify(answers); }"
                                "</script></body></html>"));
  open("/ask");
  web->stringByEvaluatingJavaScriptFromString("setTimeout(ask, 0); 'started'");
  auto shown = [&](const std::string& message) {
    return await([&] { return UIAlertView::visibleAlert() && UIAlertView::visibleAlert()->message() == message; });
  };
  const struct {
    const char* message;
    bool question;
    const char* shownText;  // a prompt's field; nullptr for no field
    const char* typed;
    bool confirm;
  } steps[] = {
      {"确认删除这条笔记？", true, nullptr, nullptr, true},
      {"小组名称", true, "读书角", "读书角二组", true},
      {"再确认一次？", true, nullptr, nullptr, false},
      {"备注", true, "", "不会送出", false},
      {"已完成", false, nullptr, nullptr, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.message);
    ASSERT_TRUE(shown(step.message));
    UIAlertView& alert = *UIAlertView::visibleAlert();
    EXPECT_EQ(alert.title(), "");
    EXPECT_EQ(alert.buttonTitleAtIndex(alert.firstOtherButtonIndex()), "确定");
    if (step.question) {
      EXPECT_EQ(alert.buttonTitleAtIndex(alert.cancelButtonIndex()), "取消");
    } else {
      EXPECT_EQ(alert.numberOfButtons(), 1);
    }
    ASSERT_EQ(alert.textFieldAtIndex(0) != nullptr, step.shownText != nullptr);
    if (step.shownText) {
      EXPECT_EQ(alert.textFieldAtIndex(0)->text(), step.shownText);
      alert.textFieldAtIndex(0)->setText(step.typed);
    }
    if (&step == &steps[0]) {
      // The page waits: a script of the client's gets nothing, and the page runs on.
      EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "");
      EXPECT_TRUE(host->message().empty());
    }
    alert.tapButtonAtIndex(step.confirm ? alert.firstOtherButtonIndex() : alert.cancelButtonIndex());
  }
  ASSERT_TRUE(await([&] { return !web->stringByEvaluatingJavaScriptFromString("document.title").empty(); }));
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), R"([true,"读书角二组",false,null])");
  EXPECT_TRUE(host->message().empty());
}

}  // namespace
