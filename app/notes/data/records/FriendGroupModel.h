#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A friend group of the user on the contacts service: the audience a notebook
// can be shared with. The empty `ID` marks the all-groups entry "全部".
class FriendGroupModel {
 public:
  std::string ID;
  std::string name;
  std::vector<std::string> members;  // not filled by the list request
  int64_t memberCount = 0;
  double insertTime = 0;  // the service's update time; lists are newest first
};
