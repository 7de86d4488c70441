#pragma once

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

// A test on the virtual clock with an empty main run loop, both put back after it.
class VirtualClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    RunLoop::main().reset();
  }
  void TearDown() override {
    RunLoop::main().reset();
    Clock::useReal();
  }
  // Seconds of virtual time since the test began.
  static double elapsed() { return Clock::nowSeconds() - Clock::kDefaultVirtualStart; }
};
