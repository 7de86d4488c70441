#pragma once

#include <cstdint>
#include <string>

// A folder the user made to file subscribed resources (category "100000017").
class FolderInfor {
 public:
  std::string cfOwner;
  std::string cfName;
  int64_t cfid = -1;
  int64_t parentFid = -1;
  int64_t cfSubCount = 0;
  int64_t cfOrder = -1;
  int64_t unReadMsgCount = 0;
  std::string resJsonContent;
  std::string updateTime;
};
