#pragma once

#include <string>

namespace net_detail {

// Lets one transfer at a time write a given file. A download started while a
// cancelled one of the same temporary file is still winding down waits for it
// here, so their bytes never interleave. Held on the thread that runs the transfer.
class FileClaim {
 public:
  // Blocks until no other claim holds `path`.
  explicit FileClaim(std::string path);
  ~FileClaim();
  FileClaim(const FileClaim&) = delete;
  FileClaim& operator=(const FileClaim&) = delete;

 private:
  std::string path_;
};

}  // namespace net_detail
