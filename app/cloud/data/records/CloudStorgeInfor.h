#pragma once

#include <cstdint>
#include <string>

// One cloud disk: a popular public disk, a disk found by search, or my disk.
class CloudStorgeInfor {
 public:
  int64_t csId = 0;  // the disk's id, the `fid` of its file list
  std::string csName;
  std::string csBrief;
  std::string csCoverURL;
  bool csOpenStatus = false;  // my disk only: whether it is public
};
