/*
 * Drives a launched app delegate from outside, by opening URLs, sending pushes and changing the
 * application state, then checks the top screen, the alert, the hint or the broadcasts. A push
 * travels from the fake gateway through the push kit to the delegate, which raises an alert;
 * answering View opens a screen at once or after a detail request to the fake service. Nearly
 * everything is asynchronous, so the tests turn the main run loop until a condition holds. The
 * gateway must exist before launch, since its address is read from the vendor settings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <set>

#include "app/me/data/records/MeScreenRequests.h"
#include "app/me/screens/QMRichTextMessageBrowser.h"
#include "app/shell/KitKeys.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIWebView.h"
#include "app/shell/push/ContentScreens.h"
#include "app/shell/push/PushAPI.h"
#include "app/shell/root/RootShareLinks.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/UINavigationViewController.h"
#include "app/account/data/AccountStore.h"
#include "app/shell/AppPush.h"
#include "platform/core/Strings.h"
#include "tests/app/shell/LaunchFixture.h"
#include "tests/support/FakePushGateway.h"
#include "tests/support/UIPanelDriver.h"

// The delegate's URLs and pushes. Pushes come through the push kit from a fake
// gateway that knows the client's access id and key; message details come from
// the fake group service.
class AppDelegatePushTest : public LaunchFixture {
 protected:
  void SetUp() override {
    LaunchFixture::SetUp();
    // The gateway gets the same access id and key that the client reads from its kit keys, so that
    // the two sides agree; the id is kept as text and has to be turned into a number first.
    gateway = std::make_unique<FakePushGateway>(
        static_cast<unsigned>(Strings::integerValue(KitKeys::text(KitKeys::kPushAccessId))),
        KitKeys::text(KitKeys::kPushAccessKey), 1);
    VendorKitSettings::setValue("push", "gatewayURL", gateway->baseUrl());
  }
  void TearDown() override {
    // An alert left open by a test would still be visible to the next one. Dismissing one may
    // bring up another, so this repeats, but at most five times so that a stream of alerts cannot
    // hang the teardown.
    for (int i = 0; i < 5 && UIAlertView::visibleAlert(); ++i) UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    RootShareLinks::setDudaBookLookup(nullptr);
    // Bindings run in the background and use the fixture's service, so they get up to 20 seconds
    // to finish before the base class takes it down.
    RunLoop::main().runUntil([] { return AppPush::runningBindings() == 0; }, 20);
    LaunchFixture::TearDown();
    // Goes last, so that the gateway still answers while the base teardown runs.
    gateway.reset();
  }

  // Launched, with the device registered at the gateway and polling it.
  void launchAndRegister(const Json& launchOptions = Json::object()) {
    launch(launchOptions);
    // A push sent before registration would have no device to reach, so both conditions must hold:
    // a token is known and at least one poll has come in.
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !gateway->registeredTokens().empty() && gateway->polls() > 0; }, 20));
  }
  // A push through the gateway; waits until the kit has acknowledged it (or, for a
  // chat push, which the kit never sees, a moment).
  void push(const Json& payload) {
    // Counted before the push is sent; an acknowledgement that came in quickly would otherwise be
    // part of the starting count and the wait below would time out.
    const size_t acks = gateway->acknowledgedIds().size();
    ASSERT_FALSE(gateway->push(payload).empty());
    if (AppPush::isChatPush(payload)) {
      RunLoop::main().runFor(1);
      return;
    }
    ASSERT_TRUE(RunLoop::main().runUntil([this, acks] { return gateway->acknowledgedIds().size() > acks; }, 20));
  }
  // The type travels as text and the message id as a number, here 88, which comes back as the id
  // in the detail request. An empty alert text is allowed and is a case of its own.
  static Json payload(int64_t type, const std::string& alert = "有一条新消息") {
    return Json{{"aps", {{"alert", alert}}}, {"typeid", std::to_string(type)}, {"messageID", 88}, {"cataname", "通知"}};
  }
  std::string topScreen() const {
    // An empty navigation stack gives an empty name, so a comparison with a screen name fails
    // instead of dereferencing null.
    auto* top = delegate->navHomepage()->topViewController();
    return top ? ScreenMakers::nameOf(*top) : "";
  }
  Json topArguments() const {
    auto* top = delegate->navHomepage()->topViewController();
    return top ? ScreenMakers::argumentsOf(*top) : Json();
  }
  bool waitForScreen(const std::string& name) {
    return RunLoop::main().runUntil([&] { return topScreen() == name; }, 20);
  }
  std::string hintText() const {
    const auto hint = delegate->hints().hintView();
    // A faded hint view may still hold its last message, so its text counts only while the view
    // has some opacity.
    return hint->alpha() > 0 ? hint->message() : "";
  }
  bool openURL(const std::string& url) { return delegate->openURL(UIApplication::sharedApplication(), url, ""); }

  std::unique_ptr<FakePushGateway> gateway;
};

TEST_F(AppDelegatePushTest, TheUrlTableHandsKioskCodesOnAndRefusesTheRest) {
  launch();
  std::vector<std::string> lookedUp;
  // The lookup may be called on another thread than the test's, so the list of addresses is
  // guarded.
  std::mutex mutex;
  RootShareLinks::setDudaBookLookup([&](const std::string& address) {
    std::lock_guard lock(mutex);
    lookedUp.push_back(address);
    return RootShareLinks::DudaBookResult{};
  });
  struct Case {
    std::string url;
    bool answer;
    std::string handedOn;
  } cases[] = {
      {"DireruDore://BORROWMACHINE:ab%2Fc", true, "ab%2Fc"},  // as it stands
      {"direrudore://x?DUDA:lib.test%2Fbooks%3Fid%3D7", true, "http://lib.test/books?id=7"},
      {"DireruDore://nothing-known", false, ""},
      {"http://www.client.test/", false, ""},
      {"otherapp://BORROWMACHINE:1", false, ""},
  };
  for (const auto& c : cases) {
    {
      // The inner block releases the lock before openURL; a lookup made directly from that call
      // would otherwise block on a mutex this thread already holds.
      std::lock_guard lock(mutex);
      lookedUp.clear();
    }
    EXPECT_EQ(openURL(c.url), c.answer) << c.url;
    if (c.handedOn.empty()) continue;
    // The lock is taken anew for each check, which leaves the lookup free to add its address
    // between two turns of the run loop.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { std::lock_guard lock(mutex); return !lookedUp.empty(); }, 10)) << c.url;
    std::lock_guard lock(mutex);
    EXPECT_EQ(lookedUp, std::vector<std::string>{c.handedOn}) << c.url;
  }
  // The lookups' failure alerts.
  RunLoop::main().runFor(1);
}

TEST_F(AppDelegatePushTest, TheShareSchemeOpensTheSharedItem) {
  launch();
  const std::string json = "%257B%2522bookName%2522%253A%2522%25E5%25B1%25B1%2522%257D";  // {"bookName":"山"}, twice
  // The outer parameters are escaped once and the JSON twice. The first decoding yields
  // shareMediaType=3&json=%7B...&source=, where the JSON's own punctuation is still escaped and
  // cannot split the query; the second turns %7B into a brace and %E5%B1%B1 into 山.
  openURL("quillmarshare://info?shareMediaType%3D3%26json%3D" + json + "%26source%3D");
  RunLoop::main().runFor(1);
  ASSERT_EQ(topScreen(), ContentScreens::kStoreBookDetail);
  EXPECT_EQ(topArguments()["bookInfo"]["bookName"], "山");
}

TEST_F(AppDelegatePushTest, AChatPushShowsNoAlertAndABusyRecorderHoldsPushesBack) {
  launchAndRegister();
  push(Json{{"f", "a"}, {"t", "b"}, {"aps", {{"alert", "聊天"}}}});
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);

  // While the busy count is above zero a push is still acknowledged to the gateway, but raises no
  // alert.
  AppPush::retainBusyEvent();
  push(payload(31));
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "no alert while a voice message is recorded";
  AppPush::releaseBusyEvent();
  // One release more than there were retains: the count stops at 0 and does not go to -1, which
  // would upset the next retain.
  AppPush::releaseBusyEvent();
  EXPECT_EQ(AppPush::busyEventCount(), 0);

  push(payload(31, ""));
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "no alert without a text";
  EXPECT_EQ(delegate->pushMessages().currentMessage().messageTypeId, 31) << "the message is still recorded";
}

TEST_F(AppDelegatePushTest, ViewOpensTheMessageAndCancelOnlyDismisses) {
  launchAndRegister();
  push(payload(31));
  auto* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "通知");
  EXPECT_EQ(alert->message(), "有一条新消息");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
  EXPECT_EQ(alert->buttonTitleAtIndex(1), "查看");
  // Button 0 is cancel and button 1 is view, as the titles above establish; the other tests rely
  // on these indexes.
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  RunLoop::main().runFor(1);
  EXPECT_EQ(topScreen(), ScreenMakers::kHomepage);
  EXPECT_EQ(delegate->hints().hintView()->superview(), delegate->mainWindow().get()) << "the hint view joins the window";

  push(payload(31));
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  ASSERT_TRUE(waitForScreen(ContentScreens::kFriendCheckList));
  EXPECT_TRUE(service->requestsTo(PushAPI::kMessageDetailPath).empty()) << "friend requests need no detail";
}

TEST_F(AppDelegatePushTest, PushesTakenInOnePollEachOpenTheirOwnMessage) {
  launchAndRegister();
  const size_t acks = gateway->acknowledgedIds().size();
  ASSERT_EQ(gateway->pushTogether({payload(31, "好友请求"), payload(32, "入组请求")}).size(), 2u);
  // Both messages must be acknowledged before the first alert is read, hence two more than at the
  // start.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return gateway->acknowledgedIds().size() >= acks + 2; }, 20));
  // The order of the two alerts is not fixed, so the text of the alert on show decides which
  // screen has to follow. Opening the most recent message for both would fail here.
  const std::map<std::string, std::string> screenOfAlert = {{"好友请求", ContentScreens::kFriendCheckList},
                                                            {"入组请求", ContentScreens::kGroupCheckList}};
  std::set<std::string> opened;
  for (int i = 0; i < 2; ++i) {
    auto* alert = UIAlertView::visibleAlert();
    ASSERT_NE(alert, nullptr) << i;
    const std::string text = alert->message();
    ASSERT_TRUE(screenOfAlert.count(text)) << text;
    ASSERT_TRUE(UIPanelDriver::answerPanel(1));
    EXPECT_TRUE(waitForScreen(screenOfAlert.at(text))) << text << " opens its own message";
    opened.insert(text);
  }
  // The set drops duplicates, so a size of 2 means that two different messages were shown, not one
  // of them twice.
  EXPECT_EQ(opened.size(), 2u) << "one alert each";
}

TEST_F(AppDelegatePushTest, TheNoticePushOpensItsNoticeFromTheDetail) {
  AppDelegate::sharedDelegate().updateUserInfor([](User_Infor& user) { user.uuid = "uu-1"; });
  // The detail is held back until the hint has been looked at: a quick answer takes it away.
  std::promise<void> hintSeen;
  // The shared future makes the handler copyable and keeps the state alive inside it. The wait
  // ends after 10 seconds at the latest, and also when the promise is destroyed by an early
  // return, so a failed check does not block the service for good.
  service->on(PushAPI::kMessageDetailPath, [seen = hintSeen.get_future().share()](const FakeService::Request&) {
    seen.wait_for(std::chrono::seconds(10));
    FakeService::Answer answer;
    // The body is JSON carried as a string inside the JSON reply, so it is parsed a second time;
    // its number 42 arrives at the screen as the text "42".
    answer.body = Json{{"result", 1}, {"msg", {{"body", R"({"noticeId": 42})"}}}}.dump();
    answer.contentType = "application/json; charset=utf-8";
    return answer;
  });
  launchAndRegister();
  push(payload(30));
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  EXPECT_EQ(hintText(), AppDelegate::kFetchingText);
  // Lets the held reply go; from here on the fetching hint may vanish at any moment.
  hintSeen.set_value();
  ASSERT_TRUE(waitForScreen(ContentScreens::kNoticeReplyList));
  EXPECT_EQ(topArguments()["noticeId"], "42");
  const auto request = service->lastRequest(PushAPI::kMessageDetailPath);
  EXPECT_EQ(request.queryValue("id"), "88");
  EXPECT_FALSE(request.queryValue("inf_enc").empty());
}

// A rich-text message's push, viewed: its page is titled with the push's category and
// shows the message's text as the detail carries it.
TEST_F(AppDelegatePushTest, TheRichTextPushShowsItsTextUnderItsCategory) {
  const std::string text = "<p>本周日图书馆三楼闭馆，借还请到一楼。</p>";
  service->onJson(PushAPI::kMessageDetailPath, Json{{"result", 1}, {"msg", {{"body", Json{{"content", text}}.dump()}}}});
  launchAndRegister();
  QMRichTextMessageBrowser::install();
  Json rich = payload(8, "闭馆通知");
  // Category and alert text differ on purpose: the page title must come from the category, not
  // from 闭馆通知.
  rich["cataname"] = "系统消息";
  push(rich);
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  ASSERT_TRUE(RunLoop::main().runUntil([this] {
    return dynamic_cast<QMRichTextMessageBrowser*>(delegate->navHomepage()->topViewController()) != nullptr;
  }, 20)) << topScreen() << " " << topArguments().dump() << " " << hintText();
  auto* page = dynamic_cast<QMRichTextMessageBrowser*>(delegate->navHomepage()->topViewController());
  // The toolbar and the web view are read directly, so the page's view has to be loaded first.
  page->loadViewIfNeeded();
  EXPECT_EQ(page->toolbar().title(), "系统消息");
  // The page fills its document some time after it appears; an empty body here means not loaded
  // yet.
  ASSERT_TRUE(RunLoop::main().runUntil([page] { return !page->webView().document().body.empty(); }, 20));
  EXPECT_NE(page->webView().document().body.find("本周日图书馆三楼闭馆，借还请到一楼。"), std::string::npos)
      << page->webView().document().body;
  // The maker registry is shared by the whole process, so the rich-text screen is taken out again
  // for the tests that follow.
  ScreenMakers::removeMaker(RichTextMessageRequest::kScreen);
}

TEST_F(AppDelegatePushTest, AFailedDetailShowsTheFailureForTwoSecondsAndAListBodyOpensNothing) {
  // The body parses well, so it is the result of 0 alone that makes this a failure.
  service->onJson(PushAPI::kMessageDetailPath, Json{{"result", 0}, {"msg", {{"body", "{}"}}}});
  launchAndRegister();
  push(payload(6));
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return hintText() == AppDelegate::kFetchFailedText; }, 20));
  RunLoop::main().runFor(1.5);
  EXPECT_EQ(hintText(), AppDelegate::kFetchFailedText);
  // With the 1.5 seconds above this makes 3.5 since the failure text was seen, well past the 2
  // seconds it stays.
  RunLoop::main().runFor(2);
  EXPECT_EQ(hintText(), "") << "it fades after 2 seconds";
  EXPECT_EQ(topScreen(), ScreenMakers::kHomepage);

  // A successful reply whose body is a list instead of an object: there are no fields to open a
  // screen with, yet the failure text is not shown either.
  service->onJson(PushAPI::kMessageDetailPath, Json{{"result", 1}, {"msg", {{"body", R"(["http://x"])"}}}});
  push(payload(7));
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return hintText() != AppDelegate::kFetchingText; }, 20));
  RunLoop::main().runFor(3);
  EXPECT_EQ(topScreen(), ScreenMakers::kHomepage);
  EXPECT_NE(hintText(), AppDelegate::kFetchFailedText);
}

TEST_F(AppDelegatePushTest, ALaunchFromAPushOpensItsMessageWithoutAnAlert) {
  // The launch options carry the push, as when the user taps a notification while the app is not
  // running. Having tapped it already, the user is not asked again.
  launch(Json{{UIApplication::kLaunchOptionsRemoteNotificationKey, payload(31)}});
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(topScreen(), ContentScreens::kFriendCheckList);
}

TEST_F(AppDelegatePushTest, AReturningNetworkBindsTheStoredTokenEvenWithoutAUnit) {
  service->onJson(PushManager::kRegisterPath, Json{{"result", 1}});
  launch();
  // The launch may start a binding of its own. It has to end before the request log is cleared, or
  // its late request could pass for the one under test.
  RunLoop::main().runUntil([] { return AppPush::runningBindings() == 0; }, 20);
  service->clearRequests();
  defaults().setString("token-9", AccountStore::kDeviceTokenKey);
  AppPush::checkRemoteNotificationBind();
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return !service->requestsTo(PushManager::kRegisterPath).empty(); }, 20));
  const auto request = service->lastRequest(PushManager::kRegisterPath);
  EXPECT_EQ(request.queryValue("m_token"), "token-9");
  EXPECT_EQ(request.queryValue("schoolId"), "");
}

TEST_F(AppDelegatePushTest, LifeCycleEventsBecomeBroadcasts) {
  launch();
  std::vector<std::string> heard;
  const auto pause = center().addObserverForName(AppDelegate::kMediaShouldNotPlay, nullptr,
                                                 [&](const NSNotification& n) { heard.push_back(n.name); });
  const auto back = center().addObserverForName(AppDelegate::kSwitchToForeground, nullptr,
                                                [&](const NSNotification& n) { heard.push_back(n.name); });
  UIApplication& application = UIApplication::sharedApplication();
  // Going to the background pauses media and starts remote control events; becoming active ends
  // them and announces the foreground. The list of names checks the order as well.
  application.simulateStateChange(UIApplicationStateBackground);
  EXPECT_TRUE(application.isReceivingRemoteControlEvents());
  application.simulateStateChange(UIApplicationStateActive);
  EXPECT_FALSE(application.isReceivingRemoteControlEvents());
  EXPECT_EQ(heard, (std::vector<std::string>{AppDelegate::kMediaShouldNotPlay, AppDelegate::kSwitchToForeground}));
  // The observers write to a local vector through a reference, so they must be gone before the
  // test returns.
  center().removeObserver(pause);
  center().removeObserver(back);
}
