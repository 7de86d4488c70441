#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

class CloudStorgeInfor;

// The disk files and search results screen as other screens open it by name.
// Without a disk, a file list (type 0) shows the first popular disk.
struct CSResourceListRequest {
  static constexpr const char* kScreen = "CSResourceListViewController";
  std::shared_ptr<CloudStorgeInfor> csDataInfo;
  int64_t cslistType = 0;  // 0 one disk's files, 1 search results
  std::string csSearchWords;
  int64_t csSearchField = 1;  // 1 files, 2 disks

  Json toJson() const;
  static CSResourceListRequest fromJson(const Json& arguments);
};
