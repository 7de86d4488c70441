#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// The activity counters of a person or a resource, which size its petal badge.
class PetalInfo {
 public:
  int64_t praiseCount = 0;
  int64_t readCount = 0;
  int64_t topicCount = 0;
  int64_t subCount = 0;
  int64_t visitCount = 0;
  int64_t friendCount = 0;
  int64_t noteCount = 0;
  std::string cateIdStr;
  std::string cateName;
  std::string resUID;
  std::string uid;
  std::string puid;
  std::string userName;
  double starCount = 0;
  int64_t subscribeCount = 0;
  int64_t mySpecialCount = 0;
  int64_t note_topic_count = 0;
  int64_t readDuration = 0;

  // The counts of a resource ("praiseCount", "readCount", "subCount",
  // "topicCount"); all zero for anything but an object.
  static std::shared_ptr<PetalInfo> parserPetalInfoWithDictionary(const Json& counts);
  // The counts of a person: "uid" (also the puid) and the members of its "count"
  // object; all zero for anything but an object.
  static std::shared_ptr<PetalInfo> parserPersonPetalInfo(const Json& person);

  // A person's counts in the petal badge's order: visits, notes and topics, friends,
  // subscriptions, minutes read.
  std::vector<double> petalCounts() const {
    return {static_cast<double>(visitCount), static_cast<double>(note_topic_count), static_cast<double>(friendCount),
            static_cast<double>(subCount), static_cast<double>(readDuration)};
  }
  // A resource without activity: praise, read, subscription and topic counts 0.
  bool hasPetalZero() const { return praiseCount == 0 && readCount == 0 && subCount == 0 && topicCount == 0; }
  // A person without activity: visits, subscriptions, topics, friends and notes 0
  // (the star rating does not count).
  bool hasPersonPetalZero() const {
    return visitCount == 0 && subCount == 0 && topicCount == 0 && friendCount == 0 && noteCount == 0;
  }

  // The keyed archive of the counters (ids, names and the praise and read counts
  // are not archived). The star count is kept in single precision.
  Json archive() const;
  // A record from an archive; each counter is read only when its key is present.
  // Anything but an archive object gives nothing.
  static std::shared_ptr<PetalInfo> unarchive(const Json& archive);
};
