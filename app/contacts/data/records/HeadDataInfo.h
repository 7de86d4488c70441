#pragma once

#include <cstdint>
#include <string>

// One entry row at the top of the contacts home.
class HeadDataInfo {
 public:
  // What the row opens.
  enum DataInfoType : uint64_t {
    kFriends = 1,
    kUnitContacts = 2,
    kOwnLists = 3,
    kAddressBook = 4,
    kGroups = 5,
  };

  std::string infoName;
  uint64_t dataInfoType = 0;
};
