#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// One student's state of the knowledge points of a class: four dictionaries keyed
// by point id, holding the values as the service sent them.
class ClazzProgress {
 public:
  Json statusDictionary = Json::object();
  Json clickcountDictionary = Json::object();
  Json unfinishcountDictionary = Json::object();
  Json openlockDictonary = Json::object();

  // Every status but "open" and "task" locks, also none.
  bool isLocked(const std::string& chapterID) const;
  // Opened at least once, with no task point left unfinished.
  bool isFinished(const std::string& chapterID) const;
  bool isLockOpen(const std::string& chapterID) const;
  bool isUnfinishedKnowlegePoint(const std::string& chapterID) const;
  // The point's unfinished task points (0 when not given).
  int64_t taskPointCount(const std::string& chapterID) const;
};
