#pragma once

#include <string>

// A fresh, empty app home for one test: made under the system's temporary folder,
// made current (with the standard user defaults reopened from it), and removed
// again when the object goes; the home before it (when its folder exists) is then
// current again, with its user defaults.
class ScratchAppHome {
 public:
  explicit ScratchAppHome(const std::string& prefix = "qm-home");
  ~ScratchAppHome();
  ScratchAppHome(const ScratchAppHome&) = delete;
  ScratchAppHome& operator=(const ScratchAppHome&) = delete;

  const std::string& path() const { return path_; }
  bool ok() const { return ok_; }

 private:
  std::string path_;
  std::string previous_;
  bool ok_ = false;
};
