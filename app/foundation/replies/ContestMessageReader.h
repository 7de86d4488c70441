#pragma once

#include <cstdint>
#include <string>

#include "app/foundation/replies/ParsedReply.h"

// Readers of the photo contest, the message centre, the feedback conversation and
// the list of units near the user.
class ContestMessageReader {
 public:
  // Contest entries; "msg"."allCount" (the number of entries) goes to totalResultPages.
  static void parseBeautifulCampusInfor(const Json& reply, ParsedReply& result);
  // A vote or deletion answer: the reply itself is the one item.
  static void parseBeautifulCampusVote(const Json& reply, ParsedReply& result);
  // Server messages; "msg"."totalCount" goes to totalResultPages.
  static void parseQMMessageInfor(const Json& reply, ParsedReply& result);
  // The feedback conversation (kind 31) and the feedback indicator (kind 32).
  static void parseFeedbackMessages(const Json& reply, ParsedReply& result);
  static void parseFeedbackIndicator(const Json& reply, ParsedReply& result);
  // Units near the user: the province node, then one unit per school.
  static void getLocationFacilityList(const Json& reply, ParsedReply& result);

  // Milliseconds since 1970 as "yyyy-MM-dd HH:mm:ss" in the device profile's zone;
  // empty below 1.
  static std::string convertTimeIntervalToString(int64_t milliseconds);
};
