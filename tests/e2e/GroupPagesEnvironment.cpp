// The roads set up the parts of the client's start they go through; the web apps'
// topic reply bar and group commands, which the start sets for every host, are set
// here once for all of them.
#include "tests/support/WebAppGroupPages.h"

namespace e2e_group_pages {

const ::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new WebAppGroupPagesEnvironment);

}  // namespace e2e_group_pages
