#pragma once

#include <string>

#include "platform/core/Json.h"

class ReplyInfo;
struct ReplyRowLook;

// The sizes of a topic's reply row (`TopicReplyTableViewCell`), measured before any
// row exists by the shared reply row's measures in the topic's look; measuring also
// writes the display sizes into the picture entries.
class TopicReplyRowSizes {
 public:
  // The topic's look of the shared reply row.
  static ReplyRowLook look();

  static double getTopicReplyCellHeight(ReplyInfo& reply, double cellWidth, const std::string& userId);
  static double getTopicReplyCellSubReplyHeight(const ReplyInfo& reply, double cellWidth, const std::string& userId);
  // "name: text  time", "name回复other: text  time"; the time on a line of its own
  // when it does not fit on the last one.
  static std::string getSubReplyStr(const ReplyInfo& subReply, double width);
  // The content and one blank, or "" for no content.
  static std::string getReplyContentWithInfo(const ReplyInfo& reply);
  // W for the reply's own pictures, P (a third of W less the gaps) for a sub-reply's.
  static double getTopicReplyImageWidthWithCellWidth(double cellWidth, bool isTopReply);
  // Writes "pwidth" and "pheight" into every picture entry (points, narrowed to
  // `maxWidth`) and returns their heights with a gap above each.
  static double getImageBgrHeightWithArrImageInfo(Json* entries, double maxWidth);
  // The full picture fitted to `ratio` screens: "/origin/" becomes "/w_hf/" from
  // the address's "rw" and "rh" (0 for a missing one).
  static std::string getRatioImageUrlWithOriginUrl(const std::string& url, double ratio);

  // A picture entry's number (a number or a text), 0 when missing.
  static double entryNumber(const Json& entry, const char* key);
  // Whether the reply's picture list holds at least one entry.
  static bool hasPictureEntry(const ReplyInfo& reply);
};
