/*
 * Checks the application-wide state and the start-up steps without launching the shell. The state
 * hands out shared, immutable records: a change publishes a new record, and readers keep the one
 * they hold. The remaining tests run the initialisation and follow what it sets up, namely the
 * user agent of outgoing requests and the audio session hook of the voice recorder. As the state
 * is a process-wide singleton, it is reset after each test.
 */
#include "app/shell/AppDelegate.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/widgets/RecordVoiceVC.h"
#include "app/shell/StartupSteps.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/media/AVAudioSession.h"
#include "platform/net/HttpClient.h"
#include "tests/support/FakeService.h"
#include "tests/support/TemporaryAppHome.h"

class AppDelegateTest : public TemporaryAppHome {
 protected:
  void TearDown() override {
    // Reset while the temporary home still exists, before the base class removes it.
    app.resetState();
    TemporaryAppHome::TearDown();
  }
  AppState& app = AppDelegate::sharedDelegate();
};

TEST_F(AppDelegateTest, FreshStateHoldsDefaultRecords) {
  EXPECT_EQ(&app, &AppState::shared()) << "the delegate hands out the foundation's state";
  EXPECT_EQ(app.userInfor()->name, "Guest");
  EXPECT_EQ(app.facilityInfor()->ppFidStr, "");
  EXPECT_EQ(app.productInfo()->productID, "3");
  EXPECT_EQ(app.currentReachabilityStatus(), 0);
  EXPECT_EQ(app.flowerConfig(), nullptr);
  EXPECT_EQ(app.globalShelf(), nullptr) << "the shell sets the shelf at start-up";
}

TEST_F(AppDelegateTest, AnUpdatePublishesANewRecordAndLeavesHeldOnesAlone) {
  // Holding the old record across the update shows that the change is made on a copy and not in
  // place.
  auto before = app.userInfor();
  app.updateUserInfor([](User_Infor& user) { user.name = "li"; });
  EXPECT_EQ(before->name, "Guest");
  EXPECT_EQ(app.userInfor()->name, "li");
  app.setUserInfor(nullptr);
  EXPECT_EQ(app.userInfor()->name, "Guest") << "publishing nothing means a fresh record";
}

TEST_F(AppDelegateTest, ReadersOnOtherThreadsAlwaysSeeWholeRecords) {
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!done) {
      auto user = app.userInfor();
      // A whole record is either Guest with an empty uuid or named with a uuid. For i = 3 the pair
      // is n3 and u3, so both sides are false and agree; n3 with an empty uuid would give false
      // against true and count as torn.
      if ((user->name == "Guest") != (user->uuid.empty())) ++torn;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    auto user = std::make_shared<User_Infor>();
    // Even turns publish the default record and odd turns a filled one, so neighbouring records
    // differ in both fields.
    if (i % 2) {
      user->name = "n" + std::to_string(i);
      user->uuid = "u" + std::to_string(i);
    }
    app.setUserInfor(std::move(user));
  }
  // The reader loops until this is set, so it must come before the join.
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
}

TEST_F(AppDelegateTest, NetworkStatusComesFromTheMonitor) {
  app.setInternetReach([] { return 2; });
  EXPECT_EQ(app.currentReachabilityStatus(), 2);
  // Without a monitor the status falls back to 0, the same value as in a fresh state.
  app.setInternetReach(nullptr);
  EXPECT_EQ(app.currentReachabilityStatus(), 0);
}

TEST_F(AppDelegateTest, UserAgentGoesWithEveryRequest) {
  const std::string agent = StartupSteps::makeUserAgent();
  const NSBundle bundle = NSBundle::mainBundle();
  EXPECT_EQ(agent, "LearningClient/QuillmarStudy_3_" + bundle.shortVersion() + "_ios_phone_" + bundle.buildVersion() +
                       " (iPhone6,1; iPhone OS 8.0; zh_CN)");

  // Initialising stores the agent in the defaults and makes it the client's header; the request
  // below sets none itself.
  AppDelegate::initialize();
  EXPECT_EQ(NSUserDefaults::standardUserDefaults().stringForKey(AppDelegate::kDefaultNetAgentKey), agent);
  FakeService service;
  service.onText("/ping", "pong");
  HttpClient::shared().send(HttpRequest(service.url("/ping")));
  EXPECT_EQ(service.lastRequest("/ping").header("User-Agent"), agent);
}

TEST_F(AppDelegateTest, TheVoiceRecorderPutsTheSessionBackToPlaybackWhenItsScreenHasGone) {
  AVAudioSession& session = AVAudioSession::sharedInstance();
  session.reset();
  StartupSteps::setAudioSession();
  EXPECT_EQ(session.category(), AVAudioSessionCategoryPlayback);

  AppDelegate::initialize();
  // Stands in for a recording in progress, so that the return to playback can be seen as a change.
  session.setCategory(AVAudioSessionCategoryPlayAndRecord);
  auto recorder = std::make_shared<RecordVoiceVC>();
  recorder->viewDidDisappear(true);
  EXPECT_EQ(session.category(), AVAudioSessionCategoryPlayback);
  // The hook is static and would outlast this test, so it is cleared along with the session.
  RecordVoiceVC::setApplicationAudioSession(nullptr);
  session.reset();
}
