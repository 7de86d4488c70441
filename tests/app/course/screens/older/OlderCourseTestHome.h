/*
 * Sets up the shared state that the older course screens read and gives their tests a screen stack
 * on top of it. One class swaps in a scratch app home, an in-memory keychain key and a demo user
 * with a unit, and puts empty ones back when it goes. The fixture adds a logged-in local service,
 * a window with a navigation stack, and helpers that wait for answers. A test pushes its screen,
 * waits with until for a counter to move, and then reads the screen through the returned pointer.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/account/data/records/User_Infor.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/course/data/sqlite/VelDoSqlite.h"
#include "app/foundation/state/AppState.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/RunLoop.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/UIDriver.h"

// A fresh app home on the shipped bundle (its pictures and course settings) with
// the demo student's course account, in a unit of course-system type 1.
class OlderCourseTestHome {
 public:
  // The scratch home is a member, so it is in place before this body runs. The keychain is
  // replaced before the user is set, so the user is set with the in-memory key already in use.
  OlderCourseTestHome() {
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    user->ppFidStr = "20001";
    user->dictAccountInfo = {{"qm_veldo", {{"uid", "v-80001"}, {"roleid", "3"}}}};
    AppState::shared().setUserInfor(user);
    auto unit = std::make_shared<facility_Infor>();
    unit->facilitySystemType = 1;
    AppState::shared().setFacilityInfor(unit);
  }
  // Runs before the scratch home is removed. The shared user and unit become empty records, not
  // null, so code that reads them later still finds an object.
  ~OlderCourseTestHome() {
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    AppState::shared().setFacilityInfor(std::make_shared<facility_Infor>());
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
  }
  bool ok() const { return home_.ok(); }
  // The course chapter store, as start-up makes it.
  static bool makeChapterStore() {
    std::error_code error;
    // The error code keeps a failed folder from throwing. The result rests on the two calls below,
    // and the table is created only if the store was.
    std::filesystem::create_directories(sqliteObject::storeFolder(), error);
    VelDoSqlite store;
    return store.createVelDoSqlite() && store.createChapterIDTable();
  }

 private:
  ScratchAppHome home_{"qm-older-course-home"};
};

// The older course screens against the local service, the demo student logged
// in, in a navigation stack of their own.
class OlderCourseScreenTest : public ::testing::Test {
 protected:
  // Each ASSERT ends the set-up at the first failure, with the service's own error in the message.
  // The login comes before the first screen because screens start to load as soon as they are
  // pushed.
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    ASSERT_TRUE(service.ok()) << service.error();
    ASSERT_TRUE(service.logIn());
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    // Stubs opened by an earlier test leave records behind; they are cleared so that a test sees
    // its own.
    RecordingScreenStub::clearRecords();
  }
  // Takes things away from the top down: the alert, then a presented screen, then the pushed ones.
  // The last step gives the removals time to finish before the members are destroyed.
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    if (navigation->presentedViewController()) navigation->topViewController()->dismissViewControllerAnimated(false);
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.5);
  }
  // Gives the run loop and the UI small turns until the condition holds, for at most 60 seconds of
  // real time. The condition is asked once more at the end, so one that came true in the last turn
  // still counts.
  bool until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    return done();
  }
  // The returned pointer is borrowed: the navigation stack keeps the screen alive, so the pointer
  // is good while the screen is on the stack or held elsewhere.
  template <class Screen>
  Screen* push(const std::shared_ptr<Screen>& screen) {
    navigation->pushViewController(screen, false);
    ui.advance(0.3);
    return screen.get();
  }
  // Gives an empty string when no alert is visible, so a comparison with the expected text fails
  // plainly instead of reading a null alert.
  static std::string alertMessage() {
    UIAlertView* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }
  void closeAlert() {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ui.advance(0.5);
  }

  // Members are destroyed in reverse order: the screens go first, then the service they talk to,
  // then the app home, and the UI driver last.
  UIDriver ui{DeviceProfile::iPhone6()};
  OlderCourseTestHome home;
  LocalServiceFixture service{"qm-older-course"};
  std::shared_ptr<UINavigationController> navigation;
};
