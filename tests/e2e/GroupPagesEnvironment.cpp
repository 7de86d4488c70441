// The roads set up the parts of the client's start they go through; the web apps'
// topic reply bar and group commands, which the start sets for every host, are set
// here once for all of them.
#include <gtest/gtest.h>

#include "app/webapp/group/WebAppGroupCommands.h"
#include "app/webapp/group/WebAppReplyBar.h"

namespace e2e_group_pages {

class GroupPagesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    WebAppReplyBar::install();
    WebAppGroupCommands::install();
  }
};

const ::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new GroupPagesEnvironment);

}  // namespace e2e_group_pages
