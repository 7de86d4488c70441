#pragma once

#include <string>

#include "app/foundation/Device.h"
#include "platform/core/Json.h"
#include "platform/ui/UIFont.h"

class ReplyInfo;
struct SubReplyLine;

// The sizes of a topic's reply row (`TopicReplyTableViewCell`), measured before any
// row exists from the same metrics the row lays itself out with; measuring also
// writes the display sizes into the picture entries. Sizes a/b are a from the
// 4.7-inch phones on.
class TopicReplyRowSizes {
 public:
  // The reply row's sizes by phone size (large from the 4.7-inch phones on).
  struct Metrics {
    bool large;
    double pick(double big, double small) const { return large ? big : small; }
    double M() const { return pick(15, 10); }
    double A() const { return pick(44, 35); }
    double G() const { return pick(15, 10); }
    double T() const { return pick(12, 10); }
    double R() const { return pick(15, 10); }
    double X() const { return M() + A() + G(); }
    double W(double cellWidth) const { return cellWidth - X() - R(); }
    double S() const { return pick(12, 10); }
    double E() const { return pick(3, 2); }
    double P(double cellWidth) const { return (W(cellWidth) - 6) / 3; }
    double nameSize() const { return pick(16, 14); }
    double timeSize() const { return pick(13, 11); }
    double praiseSize() const { return pick(14, 12); }
    double textSize() const { return pick(17, 16); }
    double deletedSize() const { return pick(16, 14); }
    double subSize() const { return pick(16, 14); }
    double subTimeSize() const { return pick(14, 12); }
    double noteSize() const { return pick(14, 12); }
    double noteLine() const { return UIFont::italicSystemFontOfSize(noteSize())->lineHeight(); }

    static Metrics current() { return {Device::isIphone6OrLater()}; }
  };

  static double getTopicReplyCellHeight(ReplyInfo& reply, double cellWidth, const std::string& userId);
  static double getTopicReplyCellSubReplyHeight(const ReplyInfo& reply, double cellWidth, const std::string& userId);
  // "name: text  time", "name回复other: text  time"; the time on a line of its own
  // when it does not fit on the last one.
  static std::string getSubReplyStr(const ReplyInfo& subReply, double width);
  static SubReplyLine subReplyLine(const ReplyInfo& subReply, double width);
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

  // The height of `text` in the row's font of `size`, `width` wide.
  static double textHeight(const std::string& text, double size, double width);
  // A picture entry's number (a number or a text), 0 when missing.
  static double entryNumber(const Json& entry, const char* key);
  // Whether the reply's picture list holds at least one entry.
  static bool hasPictureEntry(const ReplyInfo& reply);
};
