#pragma once

#include <string>

namespace ui_internal {

// The application's resource folder ("resources" of the source tree unless QM_RESOURCES
// names another): the one place the view layer finds its bundle.
const std::string& resourceRoot();

}  // namespace ui_internal
