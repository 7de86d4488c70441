/*
 * Drives the shared UIApplication through launch, state changes, opened URLs, termination,
 * background tasks, remote-control events and clock changes, and checks what comes out. The
 * fixture's delegate and notification observers append to one log, so comparing that log checks
 * the order of calls and notices as well as their content. Hours pass at once, because the tests
 * move a virtual clock by running the main loop for a given time. The tests of handed-over URLs
 * also go through a socket file in a scratch home.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/InboundURLChannel.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIApplicationLaunchArguments.h"
#include "platform/ui/UIView.h"
#include "tests/platform/ui/UIFixture.h"
#include "tests/support/ScratchAppHome.h"

namespace {

// Writes every call it gets, and every application notice, into one log.
class RecordingDelegate : public UIApplicationDelegate {
 public:
  // Keeps a reference, so the log must outlive the delegate. The fixture declares log before
  // delegate, which makes log the later one to be destroyed.
  explicit RecordingDelegate(std::vector<std::string>& log) : log_(log) {}
  bool didFinishLaunchingWithOptions(UIApplication&, const Json& options) override {
    // Logged as JSON text, so a test can build the expected entry with the same dump() call.
    log_.push_back("didFinishLaunching " + options.dump());
    return launchAnswer;
  }
  void applicationWillResignActive(UIApplication&) override { log_.emplace_back("willResignActive"); }
  void applicationDidEnterBackground(UIApplication&) override { log_.emplace_back("didEnterBackground"); }
  void applicationWillEnterForeground(UIApplication&) override { log_.emplace_back("willEnterForeground"); }
  void applicationDidBecomeActive(UIApplication&) override { log_.push_back("didBecomeActive"); }
  void applicationWillTerminate(UIApplication&) override { log_.push_back("willTerminate"); }
  // The entry ends with the state as a number: 0 while active, 1 while inactive. An empty source
  // leaves two spaces, as in "from  while 0". The thread check matters because a URL may also come
  // in through InboundURLChannel, and the log written here has no lock.
  bool openURL(UIApplication& app, const std::string& url, const std::string& source) override {
    EXPECT_TRUE(RunLoop::isMainThread());
    log_.push_back("openURL " + url + " from " + source + " while " + std::to_string(app.applicationState()));
    return true;
  }
  // The answer to the launch; a test sets it to false to refuse one.
  bool launchAnswer = true;

 private:
  std::vector<std::string>& log_;
};

class ApplicationLifecycleTest : public UIWindowFixture {
 protected:
  void SetUp() override {
    UIWindowFixture::SetUp();
    delegate = std::make_shared<RecordingDelegate>(log);
    app().setDelegate(delegate);
    // Only these five notices are logged. kSignificantTimeChangeNotification is not among them, so
    // its test adds an observer of its own.
    const char* notices[] = {UIApplication::kWillResignActiveNotification,
                             UIApplication::kDidEnterBackgroundNotification,
                             UIApplication::kWillEnterForegroundNotification,
                             UIApplication::kDidBecomeActiveNotification,
                             UIApplication::kWillTerminateNotification};
    for (const char* name : notices) {
      // The block captures this and the centre is shared, so each token is kept for TearDown: a
      // block left registered would write into the log of a destroyed fixture.
      observers.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
          name, &app(), [this](const NSNotification& n) { log.push_back(n.name); }));
    }
  }
  void TearDown() override {
    // Done before the base tear-down, so that a notice posted there no longer reaches the log.
    for (auto& token : observers) NSNotificationCenter::defaultCenter().removeObserver(token);
    UIWindowFixture::TearDown();
  }
  static UIApplication& app() { return UIApplication::sharedApplication(); }

  std::vector<std::string> log;
  std::shared_ptr<RecordingDelegate> delegate;
  std::vector<NSNotificationCenter::ObserverToken> observers;
};

}  // namespace

TEST_F(ApplicationLifecycleTest, StatesMoveInThePlatformsOrderEachCallBeforeItsNotice) {
  // One jump from active to background has to pass through inactive, so it gives four entries: the
  // resign pair and the background pair. The way back gives the other four.
  app().simulateStateChange(UIApplicationStateBackground);
  EXPECT_EQ(app().applicationState(), UIApplicationStateBackground);
  app().simulateStateChange(UIApplicationStateActive);
  EXPECT_EQ(app().applicationState(), UIApplicationStateActive);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "willResignActive", UIApplication::kWillResignActiveNotification,
                     "didEnterBackground", UIApplication::kDidEnterBackgroundNotification,
                     "willEnterForeground", UIApplication::kWillEnterForegroundNotification,
                     "didBecomeActive", UIApplication::kDidBecomeActiveNotification}));

  // Losing and regaining focus only resigns and becomes active again; a state the
  // application is in already changes nothing.
  log.clear();
  // The second of these three calls repeats the state and adds nothing, which leaves two entries
  // for resigning and two for becoming active.
  app().simulateStateChange(UIApplicationStateInactive);
  app().simulateStateChange(UIApplicationStateInactive);
  app().simulateStateChange(UIApplicationStateActive);
  EXPECT_EQ(log, (std::vector<std::string>{"willResignActive", UIApplication::kWillResignActiveNotification,
                                           "didBecomeActive", UIApplication::kDidBecomeActiveNotification}));
}

TEST_F(ApplicationLifecycleTest, LaunchGivesTheOptionsThenTheLaunchURLThenBecomesActive) {
  const char* argv[] = {"client", "--open-url", "quillmarshare://info?a=1"};
  auto arguments = UIApplicationLaunchArguments::parse(3, argv);
  Json options = arguments.launchOptionsWithURL();
  // A second key beside the launch URL shows that the delegate gets the options whole and that
  // openURL still follows.
  options[UIApplication::kLaunchOptionsRemoteNotificationKey] = Json{{"typeid", 3}};
  EXPECT_TRUE(app().finishLaunching(options));
  // Asserted because the entries are indexed next. The fourth one is the notice that follows
  // didBecomeActive.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "didFinishLaunching " + options.dump());
  EXPECT_EQ(log[1], "openURL quillmarshare://info?a=1 from  while 1");  // still inactive
  EXPECT_EQ(log[2], "didBecomeActive");

  // A launch the delegate refuses opens no launch URL.
  log.clear();
  delegate->launchAnswer = false;
  // Refusing drops the URL and turns the result false, but the application still becomes active,
  // so that call and its notice are logged again.
  EXPECT_FALSE(app().finishLaunching(options));
  EXPECT_EQ(log, (std::vector<std::string>{"didFinishLaunching " + options.dump(), "didBecomeActive",
                                           UIApplication::kDidBecomeActiveNotification}));
}

TEST_F(ApplicationLifecycleTest, OnlyTheClientsOwnSchemesReachTheDelegate) {
  // Launching makes the application active, which is why the entries expected below end in 0.
  app().finishLaunching(Json::object());
  log.clear();
  // A scheme can be added while the application runs. The other two accepted below need no such
  // call here.
  app().inboundURLRouter().addScheme("wb2045436852");
  EXPECT_TRUE(app().handleOpenURL("quillmarshare://info?a=1", "wechat"));
  EXPECT_TRUE(app().handleOpenURL("direrudore://BORROWMACHINE:x", ""));  // scheme letter case does not count
  EXPECT_TRUE(app().handleOpenURL("wb2045436852://response?id=1", ""));
  // The first URL has an unknown scheme, the second is a known scheme's name without "://". Both
  // are refused, and the log shows that neither got to the delegate.
  EXPECT_FALSE(app().handleOpenURL("evil://x", ""));
  EXPECT_FALSE(app().handleOpenURL("quillmarshare", ""));
  EXPECT_EQ(log, (std::vector<std::string>{"openURL quillmarshare://info?a=1 from wechat while 0",
                                           "openURL direrudore://BORROWMACHINE:x from  while 0",
                                           "openURL wb2045436852://response?id=1 from  while 0"}));
}

TEST_F(ApplicationLifecycleTest, TerminateRunsWillTerminateOnceAndEndsTheMainLoop) {
  // Posted, so that terminate() runs inside run(), which it has to end. The second call must not
  // log a second pair.
  RunLoop::main().post([] {
    app().terminate();
    app().terminate();
  });
  RunLoop::main().run();  // returns only because the loop was stopped
  EXPECT_TRUE(app().isTerminating());
  EXPECT_EQ(log, (std::vector<std::string>{"willTerminate", UIApplication::kWillTerminateNotification}));

  // A host ends its own loop instead.
  app().reset();
  // The reset() above has to clear the terminating state: a repeated terminate() has no further
  // effect, and hostQuits would stay 0.
  int hostQuits = 0;
  app().setTerminationHandler([&] { ++hostQuits; });
  app().terminate();
  EXPECT_EQ(hostQuits, 1);
}

// --- Background tasks -------------------------------------------------------------

TEST_F(ApplicationLifecycleTest, BackgroundTasksExpireAfter180SecondsUnlessEnded) {
  // The foreground has no limit, which is reported as the largest double.
  EXPECT_EQ(app().backgroundTimeRemaining(), std::numeric_limits<double>::max());
  // The allowance starts on entering the background. No time passes before the tasks begin, so the
  // full 180 seconds are still there.
  app().simulateStateChange(UIApplicationStateBackground);
  int expiredA = 0, expiredB = 0;
  UIBackgroundTaskIdentifier a = app().beginBackgroundTaskWithExpirationHandler([&] { ++expiredA; });
  UIBackgroundTaskIdentifier b = app().beginBackgroundTaskWithExpirationHandler([&] { ++expiredB; });
  ASSERT_NE(a, UIBackgroundTaskInvalid);
  ASSERT_NE(a, b);
  EXPECT_DOUBLE_EQ(app().backgroundTimeRemaining(), 180);

  // 180 - 179 leaves 1 second. Task a is ended within it, so when that second runs out only the
  // handler of b is called.
  RunLoop::main().runFor(179);
  EXPECT_DOUBLE_EQ(app().backgroundTimeRemaining(), 1);
  app().endBackgroundTask(a);
  RunLoop::main().runFor(1);
  EXPECT_EQ(expiredA, 0);
  EXPECT_EQ(expiredB, 1);
  EXPECT_DOUBLE_EQ(app().backgroundTimeRemaining(), 0);
  // A long wait shows that the handler of an expired task does not run again.
  RunLoop::main().runFor(600);
  EXPECT_EQ(expiredB, 1);
  // The allowance is used up: no more tasks until the next visit to the background.
  EXPECT_EQ(app().beginBackgroundTaskWithExpirationHandler([] {}), UIBackgroundTaskInvalid);
}

TEST_F(ApplicationLifecycleTest, ReturningToTheForegroundStopsTheCountdown) {
  int expired = 0;
  app().beginBackgroundTaskWithExpirationHandler([&] { ++expired; });  // begun in the foreground
  app().simulateStateChange(UIApplicationStateBackground);
  RunLoop::main().runFor(100);
  app().simulateStateChange(UIApplicationStateActive);
  // 100 seconds in the background and 200 in the foreground make 300, more than the 180 allowed,
  // but the foreground time does not count.
  RunLoop::main().runFor(200);
  EXPECT_EQ(expired, 0);

  // A new visit to the background starts a new allowance.
  app().simulateStateChange(UIApplicationStateBackground);
  // The task from the start was never ended and now gets a full 180 seconds. Had the earlier 100
  // been carried over, it would expire after 80 and the check at 179 would fail.
  RunLoop::main().runFor(179);
  EXPECT_EQ(expired, 0);
  RunLoop::main().runFor(1);
  EXPECT_EQ(expired, 1);
}

// --- Remote-control events ----------------------------------------------------------

namespace {
// Takes first-responder status and keeps the subtypes in order of arrival, so a test sees exactly
// which events got through.
class MediaView : public UIView {
 public:
  // Needed for becomeFirstResponder() to succeed, since a responder declines by default.
  bool canBecomeFirstResponder() const override { return true; }
  void remoteControlReceivedWithEvent(UIEvent* event) override {
    EXPECT_EQ(event->type(), UIEventTypeRemoteControl);
    received.push_back(event->subtype());
  }
  std::vector<UIEventSubtype> received;
};
}  // namespace

TEST_F(ApplicationLifecycleTest, RemoteControlEventsReachTheFirstResponderWhileReceiving) {
  auto player = std::make_shared<MediaView>();
  window->addSubview(player);
  ASSERT_TRUE(player->becomeFirstResponder());

  // The player is first responder already, so this refusal comes from receiving not having begun.
  EXPECT_FALSE(app().sendRemoteControlEvent(UIEventSubtypeRemoteControlTogglePlayPause));
  app().beginReceivingRemoteControlEvents();
  EXPECT_TRUE(app().sendRemoteControlEvent(UIEventSubtypeRemoteControlTogglePlayPause));
  EXPECT_TRUE(app().sendRemoteControlEvent(UIEventSubtypeRemoteControlNextTrack));
  app().endReceivingRemoteControlEvents();
  EXPECT_FALSE(app().sendRemoteControlEvent(UIEventSubtypeRemoteControlPlay));
  EXPECT_EQ(player->received, (std::vector<UIEventSubtype>{UIEventSubtypeRemoteControlTogglePlayPause,
                                                           UIEventSubtypeRemoteControlNextTrack}));
  // Gives the status up while player is still alive.
  player->resignFirstResponder();
}

// --- Time changes ---------------------------------------------------------------------

TEST_F(ApplicationLifecycleTest, SignificantTimeChangeAtLocalMidnightAndWhenTheClockIsSetAhead) {
  int changes = 0;
  // The block refers to the local counter, so the observer has to be removed before the test body
  // ends.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      UIApplication::kSignificantTimeChangeNotification, &app(), [&](const NSNotification&) { ++changes; });
  // The virtual clock starts at 08:00 in Shanghai: local midnight is 16 hours on.
  app().finishLaunching(Json::object());
  // Stops one second short of midnight, 57599 seconds on, so that the next second alone has to
  // bring the notice.
  RunLoop::main().runFor(16 * 3600 - 1);
  EXPECT_EQ(changes, 0);
  RunLoop::main().runFor(1);
  EXPECT_EQ(changes, 1);
  // On to 03:00: the same midnight is not reported twice.
  RunLoop::main().runFor(3 * 3600);
  EXPECT_EQ(changes, 1);

  // The clock jumps from 03:00 to 05:00 without crossing midnight, so a second notice can only
  // come from the jump. The watch looks at intervals, hence the wait of one interval.
  Clock::setVirtual(Clock::nowSeconds() + 2 * 3600);  // the clock is set two hours ahead
  RunLoop::main().runFor(UISignificantTimeWatch::kLookIntervalSeconds);
  EXPECT_EQ(changes, 2);
  RunLoop::main().runFor(3600);
  EXPECT_EQ(changes, 2);
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

// --- URLs handed over by a later start ----------------------------------------------

TEST_F(ApplicationLifecycleTest, ALaterStartHandsItsURLToTheRunningClient) {
  // The socket belongs to the app home, so the scratch home has to be in place before the first
  // send. NoListener shows that nothing answers there yet.
  ScratchAppHome home;
  ASSERT_TRUE(home.ok());
  EXPECT_EQ(InboundURLChannel::send("quillmarshare://info?a=1", "client"),
            InboundURLChannel::SendResult::NoListener);

  app().finishLaunching(Json::object());
  // The launch entries must go, because the wait below ends as soon as the log holds anything.
  log.clear();
  ASSERT_TRUE(app().startAcceptingHandedOverURLs());
  struct stat info {};
  ASSERT_EQ(stat(InboundURLChannel::socketPath().c_str(), &info), 0);
  // The mask strips the file-type bits; 0600 lets only the owner read and write the socket.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // What "client --open-url URL" does.
  EXPECT_EQ(InboundURLChannel::send("quillmarshare://info?a=1", "client"), InboundURLChannel::SendResult::Accepted);
  EXPECT_EQ(InboundURLChannel::send("evil://x", "client"), InboundURLChannel::SendResult::Refused);
  // Accepted does not prove that the delegate was called, so the loop runs until its entry
  // appears.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !log.empty(); }));
  // Lets remaining work finish, so that an entry for the refused URL would show up too.
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"openURL quillmarshare://info?a=1 from client while 0"}));

  // A second client of the same home does not take the socket away.
  InboundURLChannel second;
  EXPECT_FALSE(second.listen([](const std::string&, const std::string&) { return true; }));

  // Stopping has to delete the socket file as well as end the listening.
  app().stopAcceptingHandedOverURLs();
  EXPECT_FALSE(std::filesystem::exists(InboundURLChannel::socketPath()));
}

TEST_F(ApplicationLifecycleTest, ASocketLeftByAnEndedClientIsReplaced) {
  ScratchAppHome home;
  ASSERT_TRUE(home.ok());
  // The temporary stream closes at the end of this statement, leaving an ordinary file where the
  // socket belongs. Binding to an existing path fails, so starting can only succeed if that file
  // is cleared away first.
  std::ofstream(InboundURLChannel::socketPath()) << "stale";
  ASSERT_TRUE(app().startAcceptingHandedOverURLs());
  app().inboundURLRouter().addScheme("quillmarshare");
  EXPECT_EQ(InboundURLChannel::send("quillmarshare://x", ""), InboundURLChannel::SendResult::Accepted);
}

// Needs no fixture: parsing works on the arguments and the options file alone.
TEST(ApplicationLaunchArguments, LaunchOptionsMustBeAJsonObject) {
  ScratchAppHome home;
  const std::string file = home.path() + "/options.json";
  const char* argv[] = {"client", "--launch-options", file.c_str()};

  std::ofstream(file) << R"({"UIApplicationLaunchOptionsRemoteNotificationKey": {"typeid": 3, "messageID": "9"}})";
  auto parsed = UIApplicationLaunchArguments::parse(3, argv);
  EXPECT_TRUE(parsed.error.empty());
  EXPECT_EQ(parsed.launchOptions[UIApplication::kLaunchOptionsRemoteNotificationKey]["messageID"], "9");
  EXPECT_FALSE(parsed.url.has_value());

  // Valid JSON that is no object, text that is no JSON, and an empty file: each has to set error.
  for (const char* text : {"[1, 2]", "not json", ""}) {
    std::ofstream(file, std::ios::trunc) << text;
    EXPECT_FALSE(UIApplicationLaunchArguments::parse(3, argv).error.empty()) << text;
  }
  // A missing file is an error too, not an empty set of options.
  std::filesystem::remove(file);
  EXPECT_FALSE(UIApplicationLaunchArguments::parse(3, argv).error.empty());

  // The joined form is a single argument, hence 2. It has to be split at the first "=", since the
  // URL holds another one in "a=1".
  const char* withURL[] = {"client", "--open-url=quillmarshare://info?a=1"};
  EXPECT_EQ(UIApplicationLaunchArguments::parse(2, withURL).url, "quillmarshare://info?a=1");
}
