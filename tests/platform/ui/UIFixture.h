#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"

// A visible 320 x 568 window on the virtual clock.
class UIWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    RunLoop::main().reset();
    UIApplication::sharedApplication().reset();
    UITouchInjector::shared().reset();
    window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // What still moves ends on this test's clock: the shared keyboard's window outlives
    // the test, and a slide left in it would seem to run on a later test's clock.
    if (window) window->endEditing(true);
    RunLoop::main().runFor(1);
    window.reset();
    UIApplication::sharedApplication().reset();
    UITouchInjector::shared().reset();
    RunLoop::main().reset();
    Clock::useReal();
  }

  std::shared_ptr<UIWindow> window;
};
