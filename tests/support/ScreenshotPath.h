#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/ScreenSnapshot.h"

// Where a test writes a picture: the folder QM_SCREENSHOT_DIR names (the docs'
// pictures are made that way), else `fallback` below the program's home folder
// (QM_HOME, which CTest and scripts/test-alone give each test program and run of its
// own: two programs, or two runs of one, that draw a picture of the same name at once
// would otherwise read back each other's half-written file), else below the
// temporary folder.
// A test program's pictures are looked at once, so they are compressed fast; those for
// the docs (QM_SCREENSHOT_DIR) keep the snapshot writers' small files. Chosen when a
// program that includes this header starts (the UI driver does).
inline const bool kTestSnapshotCompressionChosen = [] {
  UISetSnapshotCompression(std::getenv("QM_SCREENSHOT_DIR") ? SnapshotCompression::Small : SnapshotCompression::Fast);
  return true;
}();

inline std::string screenshotPath(const std::string& name, const std::string& fallback = "qm-screenshots") {
  const char* dir = std::getenv("QM_SCREENSHOT_DIR");
  const char* home = std::getenv("QM_HOME");
  const std::filesystem::path folder = dir    ? std::filesystem::path(dir)
                                       : home ? std::filesystem::path(home) / fallback
                                              : std::filesystem::temp_directory_path() / fallback;
  // A name may hold a folder of its own ("samples/epub.png"): scripts/screenshots copies
  // each such folder of the roads' pictures to a folder of that name in docs/screenshots/.
  const std::filesystem::path path = folder / name;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  return path.string();
}
