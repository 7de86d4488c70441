#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// One user's activity counters, which size the petal badge beside the name.
class PersonTongInfo {
 public:
  int64_t visitCount = 0;          // "pv"
  int64_t subScribeCount = 0;      // "subCount"
  int64_t myFriendCount = 0;       // "friendsCount"
  int64_t noteCount = 0;           // "noteCount"
  int64_t topicCount = 0;          // "topicCount"
  double myStarCount = 0;          // "myStarCount", kept in single precision
  int64_t mySpecialsSubCount = 0;  // "mySpecialsSubCount"
  int64_t mySpecialCount = 0;      // "mySpecialCount"
  std::string userName;
  int64_t note_topic_count = 0;  // "note_topic_count"
  int64_t readDuration = 0;      // "readDuration", minutes
  std::string uid;
  std::string puid;

  // The statistics object of one user (the "count" of a reply item). The eight
  // counters from `visitCount` to `mySpecialCount`, and with `withReading` also
  // `readDuration` and `note_topic_count`; a missing or null counter reads 0,
  // numeric texts read as numbers. Anything but an object gives zeros.
  static std::shared_ptr<PersonTongInfo> fromCounts(const Json& counts, bool withReading);

  // The counts in the petal badge's order: visits, notes and topics, friends,
  // subscriptions, minutes read.
  std::vector<double> petalCounts() const {
    return {static_cast<double>(visitCount), static_cast<double>(note_topic_count), static_cast<double>(myFriendCount),
            static_cast<double>(subScribeCount), static_cast<double>(readDuration)};
  }

  bool operator==(const PersonTongInfo&) const = default;
};
