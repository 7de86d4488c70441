/*
 * Measures a topic's reply rows and prepares their texts before a row exists. The row measures
 * hand their arguments to the static ones of `ReplyRowCell`, adding `look()` where a measure takes
 * a look. `TopicReplyTableViewCell` gives the same `look()` to its base, so a change there reaches
 * the measured and the drawn row alike. The remaining methods read picture entries and rewrite
 * picture addresses, and no state is kept between calls.
 */
#include "app/group/screens/topic/TopicReplyRowSizes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/screens/topic/ReplyRowCell.h"
#include "app/group/screens/topic/TopicReplyTableViewCell.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIScreen.h"

ReplyRowLook TopicReplyRowSizes::look() {
  ReplyRowLook look;
  look.textWithBlank = true;
  look.offersReport = true;
  look.italicNoteLine = true;
  look.emptyFloor = TopicReplyTableViewCell::kUnknownFloor;
  look.timeSizeLarge = 13;
  look.timeSizeSmall = 11;
  look.praiseHeight = 36;
  return look;
}

double TopicReplyRowSizes::entryNumber(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end()) return 0;
  if (found->is_number()) return found->get<double>();
  // Reads the leading number of a text, so "120px" gives 120 and a text without a number gives 0
  // instead of an error.
  if (found->is_string()) return std::atof(found->get<std::string>().c_str());
  return 0;
}

// Entries that are not objects do not count, by the same test with which
// `TopicReplyTableViewCell::pictureAddresses` picks its pictures.
bool TopicReplyRowSizes::hasPictureEntry(const ReplyInfo& reply) {
  if (!reply.arrReplyImageList || !reply.arrReplyImageList->is_array()) return false;
  for (const Json& entry : *reply.arrReplyImageList)
    if (entry.is_object()) return true;
  return false;
}

std::string TopicReplyRowSizes::getReplyContentWithInfo(const ReplyInfo& reply) {
  return ReplyRowCell::shownText(reply, look());
}

double TopicReplyRowSizes::getTopicReplyImageWidthWithCellWidth(double cellWidth, bool isTopReply) {
  return ReplyRowCell::getTopicReplyImageWidthWithCellWidth(cellWidth, isTopReply);
}

double TopicReplyRowSizes::getImageBgrHeightWithArrImageInfo(Json* entries, double maxWidth) {
  return ReplyRowCell::getImageBgrHeightWithArrImageInfo(entries, maxWidth);
}

std::string TopicReplyRowSizes::getRatioImageUrlWithOriginUrl(const std::string& url, double ratio) {
  if (url.empty()) return url;
  const auto side = [&url](const char* key) { return std::atof(GroupAPI::getKeyValueFormUrl(key, url).c_str()); };
  const double rw = side("rw"), rh = side("rh");
  const CGRect screen = UIScreen::mainScreen().bounds();
  const double scale = UIScreen::mainScreen().scale();
  // A missing side makes its ratio infinite: the other side decides, and the
  // missing one is written as 0.
  const double inf = std::numeric_limits<double>::infinity();
  const double a = rw > 0 ? screen.size.width * scale * ratio / rw : inf;
  const double b = rh > 0 ? screen.size.height * scale * ratio / rh : inf;
  // The smaller ratio keeps the whole picture inside the box with its proportions. On a 400 by 800
  // screen at scale 2, `ratio` 2 makes a box of 1600 by 3200 pixels; a picture of 3200 by 3200
  // gets 0.5 and 1, so 0.5 wins and it becomes 1600 by 1600. Nothing caps the ratio at 1: a
  // picture of 800 by 800 gets 2 and is asked for enlarged.
  const double r = std::min(a, b);
  // With both sides missing `r` stays infinite and both are written as 0. Fractions of a pixel are
  // cut off.
  const auto pixels = [r](double side) { return side > 0 && std::isfinite(r) ? static_cast<int>(side * r) : 0; };
  return Strings::replaceAll(url, "/origin/", stringWithFormat("/%d_%df/", pixels(rw), pixels(rh)));
}

std::string TopicReplyRowSizes::getSubReplyStr(const ReplyInfo& sub, double width) {
  return ReplyRowCell::getSubReplyStr(sub, width, look());
}

double TopicReplyRowSizes::getTopicReplyCellSubReplyHeight(const ReplyInfo& reply, double cellWidth,
                                                           const std::string& userId) {
  return ReplyRowCell::getTopicReplyCellSubReplyHeight(reply, cellWidth, userId, look());
}

double TopicReplyRowSizes::getTopicReplyCellHeight(ReplyInfo& reply, double cellWidth, const std::string& userId) {
  return ReplyRowCell::getTopicReplyCellHeight(reply, cellWidth, userId, look());
}
