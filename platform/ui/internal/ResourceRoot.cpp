/*
 * Reads QM_RESOURCES once, on the first call; unset or empty, it gives "resources".
 */
#include "platform/ui/internal/ResourceRoot.h"

#include <cstdlib>

namespace ui_internal {

const std::string& resourceRoot() {
  static const std::string root = [] {
    const char* env = std::getenv("QM_RESOURCES");
    return std::string(env && *env ? env : "resources");
  }();
  return root;
}

}  // namespace ui_internal
