/*
 * Swaps the process-wide app home for a temporary folder and back; `path_` stays empty when that
 * folder could not be made, and the destructor then does nothing.
 */
#include "tests/support/ScratchAppHome.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/core/AppHome.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Shutdown.h"

ScratchAppHome::ScratchAppHome(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return;
  path_ = pattern;
  previous_ = AppHome::path();
  ok_ = AppHome::use(path_);
  NSUserDefaults::resetStandardUserDefaults();
}

ScratchAppHome::~ScratchAppHome() {
  if (path_.empty()) return;
  // No thread may still work in the home that goes.
  Shutdown::run();
  // The error_code overloads keep a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  if (!previous_.empty() && std::filesystem::is_directory(previous_, ignored) && AppHome::use(previous_)) {
    NSUserDefaults::resetStandardUserDefaults();
  }
}
