#include "app/group/screens/topic/TopicReplyRowSizes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/screens/widgets/SubReplyLine.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIScreen.h"

double TopicReplyRowSizes::textHeight(const std::string& text, double size, double width) {
  return GroupAPI::getStringHeight(text, size, false, width);
}

double TopicReplyRowSizes::entryNumber(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end()) return 0;
  if (found->is_number()) return found->get<double>();
  if (found->is_string()) return std::atof(found->get<std::string>().c_str());
  return 0;
}

bool TopicReplyRowSizes::hasPictureEntry(const ReplyInfo& reply) {
  if (!reply.arrReplyImageList || !reply.arrReplyImageList->is_array()) return false;
  for (const Json& entry : *reply.arrReplyImageList)
    if (entry.is_object()) return true;
  return false;
}

std::string TopicReplyRowSizes::getReplyContentWithInfo(const ReplyInfo& reply) {
  return reply.replyContent.empty() ? std::string() : reply.replyContent + " ";
}

double TopicReplyRowSizes::getTopicReplyImageWidthWithCellWidth(double cellWidth, bool isTopReply) {
  const Metrics m = Metrics::current();
  return isTopReply ? m.W(cellWidth) : m.P(cellWidth);
}

double TopicReplyRowSizes::getImageBgrHeightWithArrImageInfo(Json* entries, double maxWidth) {
  if (!entries || !entries->is_array()) return 0;
  const double scale = UIScreen::mainScreen().scale();
  const double gap = Metrics::current().S();
  double height = 0;
  for (Json& entry : *entries) {
    if (!entry.is_object()) continue;
    double w = std::ceil(entryNumber(entry, "litWidth") / scale);
    double h = std::ceil(entryNumber(entry, "litHeight") / scale);
    if (w > maxWidth) {
      h = std::ceil(maxWidth / w * h);
      w = maxWidth;
    }
    entry["pwidth"] = w;
    entry["pheight"] = h;
    height += h + gap;
  }
  return height;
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
  const double r = std::min(a, b);
  const auto pixels = [r](double side) { return side > 0 && std::isfinite(r) ? static_cast<int>(side * r) : 0; };
  return Strings::replaceAll(url, "/origin/", stringWithFormat("/%d_%df/", pixels(rw), pixels(rh)));
}

SubReplyLine TopicReplyRowSizes::subReplyLine(const ReplyInfo& sub, double width) {
  return SubReplyLine::make(sub, getReplyContentWithInfo(sub), Metrics::current().subSize(), width);
}

std::string TopicReplyRowSizes::getSubReplyStr(const ReplyInfo& sub, double width) {
  return subReplyLine(sub, width).text;
}

double TopicReplyRowSizes::getTopicReplyCellSubReplyHeight(const ReplyInfo& reply, double cellWidth,
                                                           const std::string& userId) {
  (void)userId;
  if (reply.subReplyListArray.empty()) return 0;
  const Metrics m = Metrics::current();
  const double w = m.W(cellWidth);
  double height = m.pick(7, 5);
  for (const auto& sub : reply.subReplyListArray)
    if (sub) height += m.S() + subReplyLine(*sub, w).height;
  return height;
}

double TopicReplyRowSizes::getTopicReplyCellHeight(ReplyInfo& reply, double cellWidth, const std::string& userId) {
  const Metrics m = Metrics::current();
  const double w = m.W(cellWidth);
  double height = m.T() + m.A() + m.S();
  height += textHeight(getReplyContentWithInfo(reply), m.textSize(), w);
  height += getImageBgrHeightWithArrImageInfo(reply.arrReplyImageList.get(), w);
  height += m.pick(14, 12);
  if (!reply.replyEditHint.empty() && !reply.isDelete) height += m.noteLine() + m.E();
  height += getTopicReplyCellSubReplyHeight(reply, cellWidth, userId);
  for (const auto& sub : reply.subReplyListArray) {
    if (!sub) continue;
    if (hasPictureEntry(*sub)) height += m.P(cellWidth) + 8;
    if (!sub->replyEditHint.empty()) height += m.noteLine() + m.E();
  }
  return height;
}
