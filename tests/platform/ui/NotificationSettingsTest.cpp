/*
 * Exercises the application's notification calls from registration to delivery, with a recording
 * delegate, presenter and token source in place of the real ones. What a notice leads to depends
 * on the granted kinds, on remote registration and on the application's state: in the foreground
 * the delegate is told, in the background the presenter gets a banner. Some answers arrive on a
 * later turn of the main run loop, so tests run the loop before looking at them. The application
 * object is shared, so the fixture gives it a fresh delegate and presenter for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIApplicationNotifications.h"
#include "platform/ui/UIUserNotificationSettings.h"
#include "tests/platform/ui/UIFixture.h"
#include "tests/support/RecordingNotificationPresenter.h"

namespace notification_settings_test {

// Gives the same four-byte token to every request and counts the calls.
class FixedTokenSource : public UIRemoteNotificationTokenSource {
 public:
  void requestDeviceToken(Answer answer) override {
    ++requests;
    // The answer is posted and not given inside the call, so a test sees no token until it runs
    // the loop. The lambda holds its own copy of the callback, which has to outlive this call.
    RunLoop::main().post([answer] { answer({1, 2, 3, 4}, std::nullopt); });
  }
  void deviceTokenWithdrawn() override { ++withdrawals; }
  int requests = 0;
  int withdrawals = 0;
};

// Writes down what the application tells it. Each log line ends with the application's state as a
// number at that moment: "local soon 0" came while active, "action LATER 2" in the background.
class NoticeDelegate : public UIApplicationDelegate {
 public:
  void didRegisterUserNotificationSettings(UIApplication&, const UIUserNotificationSettings& s) override {
    grantedTypes.push_back(s.types());
  }
  void didRegisterForRemoteNotificationsWithDeviceToken(UIApplication&, const std::vector<uint8_t>& t) override {
    tokens.push_back(t);
  }
  void didFailToRegisterForRemoteNotificationsWithError(UIApplication&, const NSError& e) override {
    errors.push_back(e.code);
  }
  void didReceiveRemoteNotification(UIApplication& app, const Json& payload) override {
    // The payload must hold a string under aps and alert; there is no fallback for one without it.
    log.push_back("remote " + payload["aps"]["alert"].get<std::string>() + " " +
                  std::to_string(app.applicationState()));
  }
  void didReceiveLocalNotification(UIApplication& app, const UILocalNotification& n) override {
    log.push_back("local " + n.alertBody + " " + std::to_string(app.applicationState()));
  }
  void handleActionWithIdentifier(UIApplication& app, const std::string& id, const UILocalNotification&,
                                  std::function<void()> completion) override {
    // Logged before completion() runs, so the state in the line is the one the action was handled
    // in.
    log.push_back("action " + id + " " + std::to_string(app.applicationState()));
    completion();
  }
  std::vector<unsigned> grantedTypes;
  std::vector<std::vector<uint8_t>> tokens;
  std::vector<int> errors;
  std::vector<std::string> log;
};

// The title is made from the identifier, so "ACCEPT" gives "ACCEPT title". The action is returned
// in its mutable form, which lets a test change it after handing it over.
std::shared_ptr<UIMutableUserNotificationAction> action(const std::string& id, UIUserNotificationActivationMode mode) {
  auto a = std::make_shared<UIMutableUserNotificationAction>();
  a->setIdentifier(id);
  a->setTitle(id + " title");
  a->setActivationMode(mode);
  return a;
}

class NotificationSettingsTest : public UIWindowFixture {
 protected:
  void SetUp() override {
    UIWindowFixture::SetUp();
    delegate = std::make_shared<NoticeDelegate>();
    app().setDelegate(delegate);
    presenter = std::make_shared<RecordingNotificationPresenter>();
    app().setNotificationPresenter(presenter);
  }
  static UIApplication& app() { return UIApplication::sharedApplication(); }
  // The source has to be set before registering, since a request without one ends in an error.
  // Running the loop delivers the token, so callers start out fully registered.
  void registerWithSource() {
    source = std::make_shared<FixedTokenSource>();
    app().setRemoteNotificationTokenSource(source);
    app().registerForRemoteNotifications();
    RunLoop::main().runUntilIdle();
  }

  std::shared_ptr<NoticeDelegate> delegate;
  std::shared_ptr<RecordingNotificationPresenter> presenter;
  std::shared_ptr<FixedTokenSource> source;
};

}  // namespace notification_settings_test

using notification_settings_test::NotificationSettingsTest;

TEST_F(NotificationSettingsTest, GrantedSettingsAreWhatTheUserAllowsAndCategoriesAreCopies) {
  EXPECT_EQ(app().currentUserNotificationSettings()->types(), UIUserNotificationTypeNone);
  auto accept = notification_settings_test::action("ACCEPT", UIUserNotificationActivationModeForeground);
  auto later = notification_settings_test::action("LATER", UIUserNotificationActivationModeBackground);
  auto drop = notification_settings_test::action("DROP", UIUserNotificationActivationModeBackground);
  auto category = std::make_shared<UIMutableUserNotificationCategory>();
  category->setIdentifier("INVITE");
  category->setActions({accept, later, drop}, UIUserNotificationActionContextDefault);
  // Changed only after the category has taken the action: the old title expected further down
  // shows that the category keeps a copy.
  accept->setTitle("changed afterwards");

  // Stands for the user's choice and must come before the request. Badge, sound and alert are
  // asked for, badge and alert allowed, so the grant is what both have in common and sound falls
  // away.
  app().notifications().setAllowedTypes(UIUserNotificationTypeBadge | UIUserNotificationTypeAlert);
  app().registerUserNotificationSettings(UIUserNotificationSettings::settingsForTypes(
      UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert, {category}));
  EXPECT_TRUE(delegate->grantedTypes.empty());  // told on the next turn
  RunLoop::main().runUntilIdle();
  const unsigned granted = UIUserNotificationTypeBadge | UIUserNotificationTypeAlert;
  EXPECT_EQ(delegate->grantedTypes, std::vector<unsigned>{granted});
  auto current = app().currentUserNotificationSettings();
  EXPECT_EQ(current->types(), granted);
  const UIUserNotificationCategory* copy = current->categoryWithIdentifier("INVITE");
  ASSERT_NE(copy, nullptr);
  auto actions = copy->actionsForContext(UIUserNotificationActionContextDefault);
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0]->title(), "ACCEPT title");
  EXPECT_EQ(actions[0]->activationMode(), UIUserNotificationActivationModeForeground);
  // Without actions of its own, the banner shows the first two.
  EXPECT_EQ(copy->actionsForContext(UIUserNotificationActionContextMinimal).size(), 2u);
  EXPECT_EQ(current->categoryWithIdentifier("OTHER"), nullptr);
}

TEST_F(NotificationSettingsTest, RegistrationNeedsATokenSourceAndUnregisteredPayloadsAreDropped) {
  // No source is set yet, so this request must end in the delegate's error callback and leave the
  // application unregistered.
  app().registerForRemoteNotifications();
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(delegate->errors, std::vector<int>{UIApplicationNotifications::kNoServiceErrorCode});
  EXPECT_FALSE(app().isRegisteredForRemoteNotifications());
  // The application isn't registered, so the payload is dropped without a word to the delegate.
  app().receiveRemoteNotification(Json{{"aps", {{"alert", "x"}}}});
  EXPECT_TRUE(delegate->log.empty());

  // The older request: kinds without categories, then the token.
  source = std::make_shared<notification_settings_test::FixedTokenSource>();
  app().setRemoteNotificationTokenSource(source);
  // One call does two things here: it grants alert and badge with no categories, and it asks the
  // source for a token. The earlier failure doesn't stand in its way.
  app().registerForRemoteNotificationTypes(UIRemoteNotificationTypeAlert | UIRemoteNotificationTypeBadge);
  RunLoop::main().runUntilIdle();
  ASSERT_EQ(delegate->tokens.size(), 1u);
  EXPECT_EQ(delegate->tokens[0], (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(app().enabledRemoteNotificationTypes(), UIRemoteNotificationTypeAlert | UIRemoteNotificationTypeBadge);
  EXPECT_TRUE(app().currentUserNotificationSettings()->categories().empty());

  // Withdraws the token at the source once, and the enabled types read as none from then on,
  // although alert and badge had been granted.
  app().unregisterForRemoteNotifications();
  EXPECT_EQ(source->withdrawals, 1);
  EXPECT_EQ(app().enabledRemoteNotificationTypes(), UIRemoteNotificationTypeNone);
}

TEST_F(NotificationSettingsTest, InTheBackgroundOnlyTheGrantedKindsOfNoticeAreGiven) {
  registerWithSource();
  struct Case {
    unsigned granted;
    bool banner;
    bool badge;
    bool sound;
  };
  const Case cases[] = {
      {UIUserNotificationTypeAlert | UIUserNotificationTypeSound | UIUserNotificationTypeBadge, true, true, true},
      {UIUserNotificationTypeAlert, true, false, false},
      {UIUserNotificationTypeBadge, false, true, false},
      {UIUserNotificationTypeNone, false, false, false},
  };
  // Set before the cases, because in the foreground a notice goes to the delegate and not to a
  // banner.
  app().simulateStateChange(UIApplicationStateBackground);
  for (const Case& c : cases) {
    app().notifications().setAllowedTypes(c.granted);
    // The loop isn't run before the payload arrives, so the test relies on the grant holding as
    // soon as this call returns; only the delegate's notice of it waits for a turn.
    app().registerUserNotificationSettings(UIUserNotificationSettings::settingsForTypes(
        UIUserNotificationTypeAlert | UIUserNotificationTypeSound | UIUserNotificationTypeBadge));
    // Each case starts from nothing. Without the reset, the badge of 9 from the first case would
    // still be there in the second, which expects 0.
    presenter->shown.clear();
    app().setApplicationIconBadgeNumber(0);
    app().receiveRemoteNotification(Json{{"aps", {{"alert", "hi"}, {"badge", 9}, {"sound", "default"}}}});
    EXPECT_EQ(presenter->shown.size(), c.banner ? 1u : 0u) << c.granted;
    EXPECT_EQ(app().applicationIconBadgeNumber(), c.badge ? 9 : 0) << c.granted;
    // Only a case with a banner has an entry to look into. With alert alone granted the banner
    // still comes, but with an empty sound name.
    if (c.banner) {
      EXPECT_EQ(presenter->shown[0].banner.soundName, c.sound ? "default" : "") << c.granted;
    }
  }
  // None of the four payloads reached the delegate, whatever was granted.
  EXPECT_TRUE(delegate->log.empty());
}

TEST_F(NotificationSettingsTest, LocalNotificationsFireOnTheClockAndCancellingAllWithdrawsTheirBanners) {
  // Local notices don't need this, but the remote one near the end would be dropped without
  // registration.
  registerWithSource();
  auto later = notification_settings_test::action("LATER", UIUserNotificationActivationModeBackground);
  auto category = std::make_shared<UIMutableUserNotificationCategory>();
  category->setIdentifier("REMIND");
  category->setActions({later}, UIUserNotificationActionContextDefault);
  app().registerUserNotificationSettings(
      UIUserNotificationSettings::settingsForTypes(UIUserNotificationTypeAlert, {category}));
  RunLoop::main().runUntilIdle();

  UILocalNotification soon;
  soon.fireDate = Clock::nowSeconds() + 60;
  soon.alertBody = "soon";
  app().scheduleLocalNotification(soon);
  // A copy with the same fire date, so cancelling is the only reason for it not to fire along with
  // the first.
  UILocalNotification cancelled = soon;
  cancelled.alertBody = "cancelled";
  app().scheduleLocalNotification(cancelled);
  ASSERT_EQ(app().scheduledLocalNotifications().size(), 2u);
  // Takes the second entry to be the one scheduled last. The log checked below, which holds only
  // "soon", would show a mix-up.
  app().cancelLocalNotification(app().scheduledLocalNotifications()[1]);
  // Stops one second short of the fire date. The next second reaches exactly 60, and that is
  // enough to fire.
  RunLoop::main().runFor(59);
  EXPECT_TRUE(delegate->log.empty());
  RunLoop::main().runFor(1);
  EXPECT_EQ(delegate->log, std::vector<std::string>{"local soon 0"});
  // A notification that has fired leaves the schedule by itself, as the cancelled one did earlier.
  EXPECT_TRUE(app().scheduledLocalNotifications().empty());

  // In the background: a banner; its background action runs there.
  app().simulateStateChange(UIApplicationStateBackground);
  UILocalNotification remind;
  remind.alertBody = "remind";
  remind.category = "REMIND";
  app().presentLocalNotificationNow(remind);
  ASSERT_EQ(presenter->shown.size(), 1u);
  // Answers the banner with the action's identifier, and the delegate has heard of it by the time
  // the call returns. The action's mode is background, so the application must not come forward.
  presenter->answerLast("LATER");
  EXPECT_EQ(delegate->log.back(), "action LATER 2");
  EXPECT_EQ(app().applicationState(), UIApplicationStateBackground);

  // With these two, the presenter's list holds the answered reminder at 0, a second reminder at 1
  // and the remote notice at 2.
  app().presentLocalNotificationNow(remind);
  app().receiveRemoteNotification(Json{{"aps", {{"alert", "remote"}}}});
  UILocalNotification pending;
  pending.fireDate = Clock::nowSeconds() + 10;
  pending.alertBody = "pending";
  app().scheduleLocalNotification(pending);
  // Does two jobs: it empties the schedule and withdraws the local banner still showing.
  app().cancelAllLocalNotifications();
  EXPECT_TRUE(app().scheduledLocalNotifications().empty());
  ASSERT_EQ(presenter->shown.size(), 3u);
  EXPECT_TRUE(presenter->shown[1].withdrawn);
  EXPECT_FALSE(presenter->shown[2].withdrawn);  // a remote one stays
  // Runs well past the pending notification's 10 seconds; a count still at 3 shows that it was
  // really cancelled and not just missing from the list.
  RunLoop::main().runFor(20);
  EXPECT_EQ(presenter->shown.size(), 3u);
}
