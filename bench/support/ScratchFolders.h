#pragma once

// A folder of its own for a benchmark's stores, made on first use and removed with
// everything in it when the program ends. It lies in $QM_BENCH_DIR, or /dev/shm (a
// tmpfs, so that the disk does not time the stores) where there is one: a folder
// left behind there would keep its memory until the machine restarts.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bench_support {

class ScratchFolders {
 public:
  // A new folder whose name begins with `prefix` ("qm-bench-notes").
  static std::string make(const std::string& prefix) {
    std::string pattern = base() + "/" + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    shared().made_.push_back(pattern);
    return pattern;
  }

  ~ScratchFolders() {
    for (const auto& path : made_) {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  }

 private:
  static ScratchFolders& shared() {
    static ScratchFolders folders;
    return folders;
  }

  static std::string base() {
    const char* chosen = std::getenv("QM_BENCH_DIR");
    if (chosen && *chosen) return chosen;
    return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  }

  std::vector<std::string> made_;
};

}  // namespace bench_support
