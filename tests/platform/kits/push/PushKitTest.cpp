/*
 * Drives the push kit end to end against a fake gateway, with PushDelegate playing the application
 * and PushKitTest building the surroundings for each test. A registration goes from registerPush
 * to the re-register hook, on to the platform's token request, back to the delegate with the token
 * bytes, and from there to XGPush::registerDevice. Once the gateway is polled, a pushed payload
 * goes to the delegate or to a banner, depending on the application state. The kit, the
 * application, the run loop, the clock and the settings are process-wide, so the fixture resets
 * them around each test. Effects show up only as the main run loop turns, which is why the tests
 * mostly wait on conditions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/NSBundle.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/kits/push/PushDeviceTokenSource.h"
#include "platform/kits/push/PushGateway.h"
#include "platform/kits/push/XGPush.h"
#include "platform/system/DeviceIdentifier.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIUserNotificationSettings.h"
#include "tests/support/FakePushGateway.h"
#include "tests/support/FakeService.h"
#include "tests/support/RecordingNotificationPresenter.h"
#include "tests/support/ScratchAppHome.h"

namespace push_kit_test {

constexpr uint32_t kAccessId = 2200123456u;
constexpr const char* kAccessKey = "I6AB12CD34EF";
constexpr const char* kCategory = "INVITE_CATEGORY";
constexpr const char* kAccept = "ACCEPT_IDENTIFIER";

// The application's side of push as the client's delegate does it: start the kit,
// ask for notifications from the re-register hook, hand tokens and payloads on.
class PushDelegate : public UIApplicationDelegate {
 public:
  // The state is stored with the payload because it can change right after delivery: a tapped
  // banner hands over while inactive and the application is active a moment later.
  struct Arrival {
    Json payload;
    UIApplicationState state;
  };

  // startApp comes first so that the id and key are set when the hook asks for a token. All asking
  // happens inside the hook, so a first registration and one after the gateway forgot the device
  // take the same path. The hook holds a plain this, so the delegate must outlive its runs; the
  // fixture keeps it until the kit has been reset.
  void registerPush() {
    XGPush::startApp(kAccessId, kAccessKey);
    XGPush::initForReregister([this] {
      // Counted before the early return, so a run that registers nothing still shows.
      ++hookRuns;
      // After a log-off the hook may still run, and without this return it would register the
      // device again.
      if (XGPush::isUnRegisterStatus()) return;
      auto accept = std::make_shared<UIMutableUserNotificationAction>();
      accept->setIdentifier(kAccept);
      accept->setTitle("Accept");
      accept->setActivationMode(UIUserNotificationActivationModeForeground);
      auto category = std::make_shared<UIMutableUserNotificationCategory>();
      // A payload finds its buttons by this name: the background test sends it as the category and
      // expects the action above on the banner.
      category->setIdentifier(kCategory);
      category->setActions({accept}, UIUserNotificationActionContextDefault);
      category->setActions({accept}, UIUserNotificationActionContextMinimal);
      UIApplication& app = UIApplication::sharedApplication();
      app.registerUserNotificationSettings(UIUserNotificationSettings::settingsForTypes(
          UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert, {category}));
      app.registerForRemoteNotifications();
    });
  }

  void didRegisterForRemoteNotificationsWithDeviceToken(UIApplication&, const std::vector<uint8_t>& token) override {
    // The token text comes back from the call itself, while the callback counts only a
    // registration that went through. The two can therefore differ for a while, and with a stalled
    // gateway registered stays 0.
    tokens.push_back(XGPush::registerDevice(token, [this] { ++registered; }));
  }
  void didFailToRegisterForRemoteNotificationsWithError(UIApplication&, const NSError& error) override {
    failures.push_back(error.code);
  }
  void didReceiveRemoteNotification(UIApplication& app, const Json& payload) override {
    // The state is read before the kit sees the payload, so it is the one at the moment of
    // delivery.
    arrivals.push_back({payload, app.applicationState()});
    XGPush::handleReceiveNotification(payload);
  }
  void handleActionWithIdentifier(UIApplication& app, const std::string& identifier, const Json&,
                                  std::function<void()> completion) override {
    actions.push_back(identifier);
    actionStates.push_back(app.applicationState());
    // A careless handler: the completion runs twice.
    completion();
    completion();
  }

  // Also raised by the replacement hook in the log-off test, which sets it back to 0 first.
  int hookRuns = 0;
  // Counts successful answers to registerDevice, not requests at the gateway: the same token
  // delivered twice gives 2 here and 1 there.
  int registered = 0;
  std::vector<std::string> tokens;
  std::vector<int> failures;
  std::vector<Arrival> arrivals;
  std::vector<std::string> actions;
  std::vector<UIApplicationState> actionStates;
};

class PushKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is switched first here and switched back last in TearDown, so all that lies
    // between runs on the same clock.
    Clock::useVirtual();
    RunLoop::main().reset();
    app().reset();
    home = std::make_unique<ScratchAppHome>("qm-push");
    // A failure here ends SetUp, and gtest then skips the test body but still runs TearDown, where
    // resetting the still null gateway does nothing.
    ASSERT_TRUE(home->ok());
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    gateway = std::make_unique<FakePushGateway>(kAccessId, kAccessKey);
    // The gateway must exist before this line, since its address goes into the settings the kit
    // reads.
    VendorKitSettings::setOverride(Json{{"push", {{"gatewayURL", gateway->baseUrl()}, {"pollSeconds", 2}}}});
    presenter = std::make_shared<RecordingNotificationPresenter>();
    app().setNotificationPresenter(presenter);
    delegate = std::make_shared<PushDelegate>();
    app().setDelegate(delegate);
  }
  void TearDown() override {
    // The kit is reset first, while the gateway, the settings and the scratch home it works with
    // still exist.
    XGPush::reset();
    app().reset();
    gateway.reset();
    VendorKitSettings::setOverride(std::nullopt);
    RunLoop::main().reset();
    home.reset();
    Clock::useReal();
  }
  static UIApplication& app() { return UIApplication::sharedApplication(); }
  // Gives false if the condition does not hold within the limit of 10. Callers wrap it in
  // ASSERT_TRUE because the lines after it index into what was waited for.
  static bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 10); }

  // Starts the kit and waits until the gateway is polled for the device.
  void startAndRegister() {
    // Two waits, because a successful registration does not yet mean that polling has begun, and a
    // test comparing poll counts or pushing a payload needs the receiver running.
    delegate->registerPush();
    ASSERT_TRUE(waitFor([&] { return delegate->registered == 1; }));
    ASSERT_TRUE(waitFor([&] { return gateway->polls() > 0; }));
  }

  std::unique_ptr<ScratchAppHome> home;
  std::unique_ptr<FakePushGateway> gateway;
  std::shared_ptr<RecordingNotificationPresenter> presenter;
  std::shared_ptr<PushDelegate> delegate;
};

}  // namespace push_kit_test

using push_kit_test::PushKitTest;

TEST_F(PushKitTest, TheDeviceTokenIsRegisteredOnceAndAPayloadPushedWhileInactiveArrivesWithThatState) {
  startAndRegister();
  // The chat kit asks the platform again at start: a second token delivery.
  app().registerForRemoteNotifications();
  ASSERT_TRUE(waitFor([&] { return delegate->tokens.size() == 2 && delegate->registered == 2; }));

  const std::vector<uint8_t> expected = PushDeviceTokenSource::tokenFor(
      DeviceIdentifier::persistentIdentifier(), NSBundle::mainBundle().bundleIdentifier());
  ASSERT_EQ(expected.size(), 32u);
  // The text has two characters for each byte of the token, so 32 bytes give 64.
  EXPECT_EQ(delegate->tokens[0].size(), 64u);
  EXPECT_EQ(delegate->tokens[0], delegate->tokens[1]);
  // The second delivery carried the same token, so the kit answered its callback without a second
  // registration at the gateway.
  EXPECT_EQ(gateway->registrations(), 1u);
  EXPECT_EQ(gateway->registeredTokens(), std::set<std::string>{delegate->tokens[0]});
  EXPECT_EQ(XGPush::deviceTokenText(), delegate->tokens[0]);
  EXPECT_EQ(gateway->refusedRequests(), 0u);

  app().simulateStateChange(UIApplicationStateInactive);
  // The fields beside aps belong to the application and must reach the delegate unchanged, as
  // messageID shows below.
  const std::string id = gateway->push(Json{{"aps", {{"alert", "新的通知"}}}, {"typeid", 3}, {"messageID", "77"}});
  ASSERT_TRUE(waitFor([&] { return delegate->arrivals.size() == 1; }));
  EXPECT_EQ(delegate->arrivals[0].state, UIApplicationStateInactive);
  EXPECT_EQ(delegate->arrivals[0].payload["messageID"], "77");
  // Inactive is not background: the payload goes straight to the delegate and no banner is shown.
  EXPECT_TRUE(presenter->shown.empty());
  // The acknowledgement reaches the gateway separately from the delivery, so it has its own wait,
  // and it must carry the id that push returned.
  ASSERT_TRUE(waitFor([&] { return gateway->acknowledgedIds().size() == 1; }));
  EXPECT_EQ(gateway->acknowledgedIds()[0], id);

  app().simulateStateChange(UIApplicationStateActive);
  gateway->push(Json{{"aps", {{"alert", "第二条"}}}});
  ASSERT_TRUE(waitFor([&] { return delegate->arrivals.size() == 2; }));
  EXPECT_EQ(delegate->arrivals[1].state, UIApplicationStateActive);
}

TEST_F(PushKitTest, InTheBackgroundABannerShowsAndItsTapOrActionBringsThePayload) {
  startAndRegister();
  app().simulateStateChange(UIApplicationStateBackground);
  gateway->push(Json{{"aps", {{"alert", "小组邀请"}, {"badge", 4}, {"category", push_kit_test::kCategory}}}});
  ASSERT_TRUE(waitFor([&] { return presenter->shown.size() == 1; }));
  // In the background the payload is held back until the user answers the banner; only the banner
  // and the badge show so far.
  EXPECT_TRUE(delegate->arrivals.empty());
  EXPECT_EQ(app().applicationIconBadgeNumber(), 4);
  // A reference into the presenter's list, which grows with the second push below, so it is read
  // only before that push.
  const UINotificationBanner& banner = presenter->shown[0].banner;
  EXPECT_EQ(banner.body, "小组邀请");
  // The payload names no title, so the application's display name is used.
  EXPECT_EQ(banner.title, NSBundle::mainBundle().displayName());
  ASSERT_EQ(banner.actions.size(), 1u);
  EXPECT_EQ(banner.actions[0].identifier, push_kit_test::kAccept);
  EXPECT_EQ(banner.actions[0].title, "Accept");

  // A tap: handed over while still inactive, then the application is active.
  presenter->answerLast();
  // No wait is needed: the payload has reached the delegate by the time answerLast returns.
  ASSERT_EQ(delegate->arrivals.size(), 1u);
  EXPECT_EQ(delegate->arrivals[0].state, UIApplicationStateInactive);
  EXPECT_EQ(app().applicationState(), UIApplicationStateActive);
  // A banner answers once.
  presenter->answerLast();
  EXPECT_EQ(delegate->arrivals.size(), 1u);

  app().simulateStateChange(UIApplicationStateBackground);
  gateway->push(Json{{"aps", {{"alert", "再次邀请"}, {"category", push_kit_test::kCategory}}}});
  ASSERT_TRUE(waitFor([&] { return presenter->shown.size() == 2; }));
  std::vector<std::string> warnings;
  // Installed just around the answer, so that earlier warnings are not counted, and removed before
  // the vector it writes to goes out of scope.
  Log::setSink([&](Log::Level level, const std::string& line) {
    if (level >= Log::Level::Warning) warnings.push_back(line);
  });
  presenter->answerLast(push_kit_test::kAccept);
  Log::setSink(nullptr);
  EXPECT_EQ(delegate->actions, std::vector<std::string>{push_kit_test::kAccept});
  // The action opens the application in the foreground.
  EXPECT_EQ(delegate->actionStates, std::vector<UIApplicationState>{UIApplicationStateInactive});
  EXPECT_EQ(app().applicationState(), UIApplicationStateActive);
  // An action goes to handleActionWithIdentifier alone; the count is still the 1 from the tap.
  EXPECT_EQ(delegate->arrivals.size(), 1u);
  // The second call of the completion did nothing but say so.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("completion"), std::string::npos);
}

TEST_F(PushKitTest, NothingArrivesAfterLogOffAndTheHookNoLongerRegisters) {
  startAndRegister();
  bool withdrawn = false;
  // The withdrawal is finished only when its callback runs, so the status and the gateway's counts
  // are read after the wait.
  XGPush::unRegisterDevice([&] { withdrawn = true; });
  ASSERT_TRUE(waitFor([&] { return withdrawn; }));
  EXPECT_TRUE(XGPush::isUnRegisterStatus());
  EXPECT_EQ(gateway->unregistrations(), 1u);
  EXPECT_TRUE(gateway->registeredTokens().empty());
  EXPECT_EQ(XGPush::deviceTokenText(), "");

  const size_t pollsBefore = gateway->polls();
  EXPECT_EQ(gateway->push(Json{{"aps", {{"alert", "退出后的消息"}}}}), "");
  // The condition must stay false, so the loop is run for a short fixed time instead of the full
  // waitFor limit.
  EXPECT_FALSE(RunLoop::main().runUntil([&] { return !delegate->arrivals.empty(); }, 0.5));
  EXPECT_EQ(gateway->polls(), pollsBefore);

  // A later token delivery after log-off registers only when the application asks.
  delegate->hookRuns = 0;
  // Setting a hook runs it even while the device is logged off; whether to ask for a token is left
  // to the hook, which declines here, so registrations stays at 1.
  XGPush::initForReregister([&] {
    ++delegate->hookRuns;
    if (!XGPush::isUnRegisterStatus()) app().registerForRemoteNotifications();
  });
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(delegate->hookRuns, 1);
  EXPECT_EQ(gateway->registrations(), 1u);
}

TEST_F(PushKitTest, TheReceiverEndsWhenTheApplicationTerminates) {
  startAndRegister();
  app().terminate();
  const size_t pollsBefore = gateway->polls();
  // The gateway still knows the device and gives the message an id, unlike after a log-off.
  // Delivery stops because polling has ended.
  EXPECT_NE(gateway->push(Json{{"aps", {{"alert", "结束后的消息"}}}}), "");
  EXPECT_FALSE(RunLoop::main().runUntil([&] { return !delegate->arrivals.empty(); }, 0.5));
  EXPECT_EQ(gateway->polls(), pollsBefore);
}

// A binding that a gateway which stopped answering holds ends with the shutdown, within its
// wait, and so does the launch report queued behind it (never sent); no receiver starts.
TEST_F(PushKitTest, TheShutdownEndsABindingAStalledGatewayHolds) {
  FakeService::Answer stalled;
  stalled.stall = true;
  // Must be in place before registerPush, or the gateway would answer the binding.
  gateway->service().on(PushGateway::kRegisterPath, stalled);
  delegate->registerPush();
  // The test waits for the request to arrive, since its answer never comes and registered would
  // stay 0.
  ASSERT_TRUE(waitFor([&] { return gateway->service().requestCount(PushGateway::kRegisterPath) == 1; }));
  // Both callbacks raise the same counter, so 1 means that exactly one of them ran, once.
  int launchAnswers = 0;
  XGPush::handleLaunching(Json::object(), [&] { ++launchAnswers; }, [&] { ++launchAnswers; });

  EXPECT_TRUE(Shutdown::run()) << "the kit's queue ended within the shutdown";
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(gateway->service().requestCount(PushGateway::kLaunchPath), 0u);
  EXPECT_EQ(launchAnswers, 1) << "the report answered, as failed";
  EXPECT_EQ(delegate->registered, 0);
  EXPECT_EQ(XGPush::deviceTokenText(), "");
  EXPECT_EQ(gateway->polls(), 0u);
}

TEST_F(PushKitTest, AGatewayThatForgotTheDeviceRunsTheReregisterHookAgain) {
  startAndRegister();
  EXPECT_EQ(delegate->hookRuns, 1);
  gateway->forgetDevices();
  // The test makes no call to the kit here. The hook runs again by itself, and the new token
  // delivery takes registered from 1 to 2.
  ASSERT_TRUE(waitFor([&] { return delegate->registered == 2; }));
  EXPECT_EQ(delegate->hookRuns, 2);
  EXPECT_EQ(gateway->registrations(), 2u);
  // Shows that delivery and acknowledgement work again after the new registration, not just the
  // registration itself.
  gateway->push(Json{{"aps", {{"alert", "重新注册后"}}}});
  ASSERT_TRUE(waitFor([&] { return delegate->arrivals.size() == 1; }));
  ASSERT_TRUE(waitFor([&] { return gateway->acknowledgedIds().size() == 1; }));
}

TEST_F(PushKitTest, LaunchesAreReportedWithTheirMessageAndNoTokenOrKeyIsLogged) {
  std::vector<std::string> lines;
  Log::setLevel(Log::Level::Debug);
  // Set before the kit starts, at debug level, so that the lines written during registration are
  // caught as well.
  Log::setSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
  startAndRegister();
  bool launched = false;
  // The launch options carry the whole payload under the platform's key, and the reported id is
  // taken from msgid inside xg, here 42.
  XGPush::handleLaunching(
      Json{{UIApplication::kLaunchOptionsRemoteNotificationKey, {{"aps", {{"alert", "x"}}}, {"xg", {{"msgid", "42"}}}}}},
      [&] { launched = true; });
  ASSERT_TRUE(waitFor([&] { return launched; }));
  EXPECT_EQ(gateway->launchMessageIds(), std::vector<std::string>{"42"});
  Log::setSink(nullptr);
  Log::setLevel(Log::Level::Info);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(delegate->tokens[0]), std::string::npos) << line;
    EXPECT_EQ(line.find(push_kit_test::kAccessKey), std::string::npos) << line;
  }
}

TEST_F(PushKitTest, AWrongKeyIsRefusedAndWithoutAGatewayThereIsNoToken) {
  // The new gateway expects another key than the one the kit starts with. Its address has to be
  // written to the settings again, because they still name the gateway being replaced.
  gateway = std::make_unique<FakePushGateway>(push_kit_test::kAccessId, "another-key");
  VendorKitSettings::setValue("push", "gatewayURL", gateway->baseUrl());
  XGPush::startApp(push_kit_test::kAccessId, push_kit_test::kAccessKey);
  bool failed = false;
  // Called directly, without the delegate. The token has the usual 32 bytes, so its length gives
  // no cause for the refusal.
  XGPush::registerDevice(std::vector<uint8_t>(32, 7), {}, [&] { failed = true; });
  ASSERT_TRUE(waitFor([&] { return failed; }));
  EXPECT_EQ(gateway->refusedRequests(), 1u);
  EXPECT_TRUE(gateway->registeredTokens().empty());

  VendorKitSettings::setValue("push", "gatewayURL", "");
  app().registerForRemoteNotifications();
  ASSERT_TRUE(waitFor([&] { return !delegate->failures.empty(); }));
  // This failure comes from the platform's token request and reaches the delegate as an error
  // code, before registerDevice is involved.
  EXPECT_EQ(delegate->failures[0], PushDeviceTokenSource::kNoGatewayErrorCode);
  EXPECT_EQ(XGPush::registerDevice({}), "");
}
