#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/ScratchAppHome.h"

// Gives each test a fresh app home, so user defaults and cookies stay inside it.
class TemporaryAppHome : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::make_unique<ScratchAppHome>();
    ASSERT_TRUE(home_->ok());
  }
  void TearDown() override { home_.reset(); }

 private:
  std::unique_ptr<ScratchAppHome> home_;
};
