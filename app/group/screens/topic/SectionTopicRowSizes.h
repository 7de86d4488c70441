#pragma once

#include <cstdint>
#include <memory>
#include <string>

class ReplyInfo;
class TopicInfo;

// The sizes of the topic row of the group lists (`SectionTopicCell`), measured
// before any row exists on the rules the row lays itself out with, and the metrics
// the two share. Sizes a/b are a on the large phone (Device::isIphone6plus), b
// otherwise.
class SectionTopicRowSizes {
 public:
  // Topic styles: 0 in lists inside one group, 1 in the user's own topics (no
  // last-reply line, no body menu).
  static constexpr int64_t kGroupStyle = 0;
  static constexpr int64_t kOwnTopicsStyle = 1;
  // A width the text only breaks at its own line breaks in.
  static constexpr double kUnboundedWidth = 3.4028234663852886e38;

  // The row height for a list passing W = its view's width − 20.
  static double getCellHeightWithTopicInfo(const TopicInfo& topic, double cellWidth, int64_t style = kGroupStyle);
  // The title-and-text block: with images the title alone (or one line of the
  // cleaned text); without, the full block capped at title, separator and two
  // text lines, or four text lines without a title.
  static double getContentHeightWithTopicInfo(const TopicInfo& topic, double viewWidth, int64_t style);
  // Title, separator and text at full height.
  static double getContentLabelHeight2(const std::string& title, const std::string& content, double viewWidth);
  // The text without line feeds, carriage returns, tabs and spaces.
  static std::string removeInvalidString(const std::string& text);
  // "name：content" in style 0 when both are there, else "".
  static std::string getLastReplyStr(const std::shared_ptr<ReplyInfo>& reply, const std::string& groupName,
                                     int64_t style);

  // The metrics the row shares with these operations.
  static double textLeft();          // X0: 55/50
  static double titleFontSize();     // 17/16
  static double contentFontSize();   // 16/15
  static double nameLineHeight();    // LH(15/14)
  static double smallLineHeight();   // LH(12/11)
  static double separatorHeight();   // LH(4)
  static double topHeight();         // the bottom of the author's name line
};
