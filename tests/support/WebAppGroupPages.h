#pragma once

#include <gtest/gtest.h>

#include "app/webapp/screens/group/WebAppGroupCommands.h"
#include "app/webapp/screens/group/WebAppReplyBar.h"

// The web apps' topic reply bar and group commands, which the client's start sets
// for every host. A test program whose hosts carry them registers this environment
// once (the program links app_webapp_group).
class WebAppGroupPagesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    WebAppReplyBar::install();
    WebAppGroupCommands::install();
  }
};
