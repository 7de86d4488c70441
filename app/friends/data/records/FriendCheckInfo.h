#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class PersonTongInfo;

// One friend request the signed-in user received or sent, with its validation
// message and state. An empty text is a field the reply did not give.
class FriendCheckInfo {
 public:
  enum Status : int64_t { kWaiting = 0, kAgreed = 1, kRefused = -1 };
  // Posted (no object) after a load of the request list brought requests.
  static constexpr const char* kNotification = "FriendCheckInfoNotification";
  // The per-user default "%@.%@" (uid, this) with the newest request time seen.
  static constexpr const char* kLatestCheckTimeName = "latestFriendCheckTimeStr";

  int64_t fcId = 0;
  std::string sender;
  std::string receiver;
  std::string other;  // the other party's uid, seen from the signed-in user
  std::string otherName;
  std::string otherSchoolid;
  std::string otherSchoolName;
  std::string headPic;
  std::string msg;
  std::string alias;
  int64_t status = kWaiting;
  std::string insertTime;  // milliseconds since 1970 as decimal text
  std::shared_ptr<PersonTongInfo> tongInfo;

  // Sent by the signed-in user (the other party is the one asked).
  bool isSentByUser() const { return other == receiver; }
  // The petal pop-up's description of the other party.
  Json dictionary() const;

  // One item of the request list; nothing for anything but an object.
  static std::shared_ptr<FriendCheckInfo> fromServiceJson(const Json& item);
  static std::vector<std::shared_ptr<FriendCheckInfo>> listFromServiceJson(const Json& list);
  // The newest of `stored` and the requests' insertTimes, each read as a 64-bit
  // integer (a text that is no number as 0): `stored` itself unless a request is newer.
  static std::string latestInsertTime(const std::vector<std::shared_ptr<FriendCheckInfo>>& requests,
                                      const std::string& stored);
};
