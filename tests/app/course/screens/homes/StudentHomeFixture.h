#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

// A window with a navigation stack (its bar hidden) that the course home
// screens are pushed onto, and the wait for what they are waiting on.
class StudentHomeStack {
 public:
  StudentHomeStack() {
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    RecordingScreenStub::clearRecords();
  }
  ~StudentHomeStack() {
    while (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    if (navigation->presentedViewController()) navigation->topViewController()->dismissViewControllerAnimated(false);
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.5);
  }
  // Ends what the test's screens started while the test's service still answers: the
  // stack back at its root and every load they sent answered. A load still on its way
  // would reach the next test's service and count there as one of its requests.
  void endLoads() {
    while (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    if (navigation->presentedViewController()) navigation->topViewController()->dismissViewControllerAnimated(false);
    navigation->popToRootViewControllerAnimated(false);
    Shutdown::run();
    ui.advance(0.5);
    // What the timers and answers of that half second started: a load left queued
    // would be sent once the next test points every host at its own service.
    DispatchQueue::waitForWorkers(30);
  }
  // Runs the main loop and the virtual clock until `done` holds (60 s at most).
  bool until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    return done();
  }
  template <class Screen>
  Screen* push(const std::shared_ptr<Screen>& screen) {
    navigation->pushViewController(screen, false);
    ui.advance(0.3);
    return screen.get();
  }
  static std::string alertMessage() {
    UIAlertView* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }
  void closeAlert() {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ui.advance(0.5);
  }
  // A class of the course with the opener's fields.
  static std::shared_ptr<Clazz> openerClass(const std::string& clazzId, const std::string& courseId,
                                            const std::string& title = "线性代数") {
    auto clazz = std::make_shared<Clazz>();
    clazz->ID = clazzId;
    clazz->course->ID = courseId;
    clazz->course->title = title;
    return clazz;
  }

  UIDriver ui{DeviceProfile::iPhone6()};
  std::shared_ptr<UINavigationController> navigation;
};
