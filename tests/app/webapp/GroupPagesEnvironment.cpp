// The web apps' program sets the topic reply bar and the group commands as the
// client's start does, so every host it makes carries them.
#include <gtest/gtest.h>

#include "app/webapp/group/WebAppGroupCommands.h"
#include "app/webapp/group/WebAppReplyBar.h"

namespace webapp_group_pages {

class GroupPagesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    WebAppReplyBar::install();
    WebAppGroupCommands::install();
  }
};

const ::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new GroupPagesEnvironment);

}  // namespace webapp_group_pages
