#pragma once

#include <cstdint>
#include <string>

// A folder of a resource market (category "100000014") listing recommended
// resources or further market folders.
class ResFolderInfo {
 public:
  std::string resName;
  std::string resUID;
  std::string resPID;
  std::string resOwner;
  std::string resFidStr;
  std::string cateIdStr;
  std::string cateName;
  std::string resLogoURL;
  bool hasSubItem = false;
  int64_t toolbarType = 0;
  std::string resURL;
  std::string resJsonContent;
  int64_t resState = 0;
  int64_t resTop = 0;
  int64_t resOrder = 0;
  int64_t parentFid = -1;
  std::string updateTime;
};
