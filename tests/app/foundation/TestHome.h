#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/AppHome.h"

// A fresh app home in a temporary folder for one test, removed afterwards.
class TestHome {
 public:
  TestHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "foundation-home-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    AppHome::use(path_);
  }
  ~TestHome() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TestHome(const TestHome&) = delete;
  TestHome& operator=(const TestHome&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
