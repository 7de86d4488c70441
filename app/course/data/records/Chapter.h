#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/data/records/card.h"

// A knowledge point of a course, a node of the course's chapter tree. The tree
// links, `parentLockerID` and `listPosition` are set by Course::sortChapter.
class Chapter {
 public:
  static constexpr const char* kTopLevelParentID = "0";
  static constexpr const char* kStatusOpen = "open";
  static constexpr const char* kStatusTask = "task";
  static constexpr const char* kStatusTime = "time";
  static constexpr const char* kStatusClose = "close";

  std::string title;
  std::string ID;
  // The nearest "task" point before this one in the course's flattened list.
  std::optional<std::string> parentLockerID;
  std::string status;
  std::string parentID;                 // "0" for a top-level point
  std::weak_ptr<Chapter> parentChapter;  // a back reference
  std::vector<std::shared_ptr<Chapter>> childList;
  int64_t indexOrder = 0;
  int64_t level = 0;  // the depth as the service numbers it
  std::string indexString;
  int64_t listPosition = 0;
  std::vector<std::shared_ptr<card>> cardList;
  std::string beginTime;  // milliseconds since 1970, only for a "time" point
};
