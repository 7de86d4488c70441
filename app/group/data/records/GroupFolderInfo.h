#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GroupInfo;

// A folder into which the user files groups. The service's folder replies do not
// fill its groups (they travel in the group list, each with its folder id).
class GroupFolderInfo {
 public:
  std::string groupFolderId;
  std::string groupFolderName;
  std::vector<std::shared_ptr<GroupInfo>> groupChildArray;
  int64_t groupUnReadMsgCount = 0;  // local
};
