#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// Where a test writes a picture: the folder QM_SCREENSHOT_DIR names (the docs'
// pictures are made that way), else `fallback` below the temporary folder.
inline std::string screenshotPath(const std::string& name, const std::string& fallback = "qm-screenshots") {
  const char* dir = std::getenv("QM_SCREENSHOT_DIR");
  const std::filesystem::path folder = dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path() / fallback;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return (folder / name).string();
}
