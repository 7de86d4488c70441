// The web apps' program sets the topic reply bar and the group commands as the
// client's start does, so every host it makes carries them.
#include "tests/support/WebAppGroupPages.h"

namespace webapp_group_pages {

const ::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new WebAppGroupPagesEnvironment);

}  // namespace webapp_group_pages
