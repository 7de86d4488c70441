#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/AppHome.h"
#include "platform/core/NSUserDefaults.h"

// Gives each test a fresh app home, so user defaults and cookies stay inside it.
class TemporaryAppHome : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "legacy-path-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ASSERT_TRUE(AppHome::use(folder_));
    NSUserDefaults::resetStandardUserDefaults();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};
