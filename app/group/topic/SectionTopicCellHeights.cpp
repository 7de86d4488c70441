/*
 * Works out the height of a topic row from the topic and a width alone, before any view exists.
 * The total is a sum of the author's name line, the title-and-text block, a forwarded card or a
 * strip of pictures, and the closing lines. Each part rests on font line heights or measured text,
 * and the sizes are chosen by phone, so changing a shared metric moves each sum built on it.
 */
#include "app/forwarding/common/TransmitInfoView.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/records/ReplyInfo.h"
#include "app/group/records/TopicInfo.h"
#include "app/group/topic/SectionTopicCell.h"
#include "platform/core/Format.h"

namespace {

double topicRowSize(double large, double other) { return Device::isIphone6plus() ? large : other; }
double topicRowLineHeight(double size) { return getDefaultFontWithSize(size)->lineHeight(); }
double topicRowTextHeight(const std::string& text, double size, double width) {
  return GroupAPI::getStringHeight(text, size, false, width);
}
bool topicHasImages(const TopicInfo& topic) { return topic.imgData && topic.imgData->is_array() && !topic.imgData->empty(); }

}  // namespace

double SectionTopicCell::textLeft() { return topicRowSize(55, 50); }
double SectionTopicCell::titleFontSize() { return topicRowSize(17, 16); }
double SectionTopicCell::contentFontSize() { return topicRowSize(16, 15); }
double SectionTopicCell::nameLineHeight() { return topicRowLineHeight(topicRowSize(15, 14)); }
double SectionTopicCell::smallLineHeight() { return topicRowLineHeight(topicRowSize(12, 11)); }
double SectionTopicCell::separatorHeight() { return topicRowLineHeight(4); }
// The name line, a gap of 2 and a small line are centred in a height of 40 that starts 15 down.
// With line heights 18 and 14 the offset is (40 - 18 - 14 - 2) * 0.5 = 3, so the name ends at 3 +
// 15 + 18 = 36.
double SectionTopicCell::topHeight() {
  return (40 - nameLineHeight() - smallLineHeight() - 2) * 0.5 + 15 + nameLineHeight();
}

std::string SectionTopicCell::removeInvalidString(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (c != '\n' && c != '\r' && c != '\t' && c != ' ') out.push_back(c);
  return out;
}

double SectionTopicCell::getContentLabelHeight2(const std::string& title, const std::string& content,
                                                double viewWidth) {
  const double t = topicRowTextHeight(title, titleFontSize(), viewWidth);
  const double c = topicRowTextHeight(content, contentFontSize(), viewWidth);
  double height = t > 0 ? t : 0;
  if (c > 0) height += c + (t > 0 ? separatorHeight() : 0);
  return height;
}

double SectionTopicCell::getContentHeightWithTopicInfo(const TopicInfo& topic, double viewWidth, int64_t) {
  if (topicHasImages(topic)) {
    // Unbounded width keeps the title from wrapping; a height of 0 means no title, and the cleaned
    // text then gives the one line.
    const double h = topicRowTextHeight(topic.title, titleFontSize(), kUnboundedWidth);
    return h > 0 ? h : topicRowTextHeight(removeInvalidString(topic.textContent), contentFontSize(), kUnboundedWidth);
  }
  const double contentLine = topicRowLineHeight(contentFontSize());
  // With line heights 19 for text, 20 for the title and 5 for the separator, the cap is 2 * 19 +
  // 20 + 5 = 63, or 4 * 19 = 76 without a title.
  const double cap = topicRowTextHeight(removeInvalidString(topic.title), titleFontSize(), kUnboundedWidth) > 0
                         ? 2 * contentLine + topicRowLineHeight(titleFontSize()) + separatorHeight()
                         : 4 * contentLine;
  const double full = getContentLabelHeight2(topic.title, topic.textContent, viewWidth);
  return full > cap ? cap : full;
}

std::string SectionTopicCell::getLastReplyStr(const std::shared_ptr<ReplyInfo>& reply, const std::string&,
                                              int64_t style) {
  if (style != kGroupStyle || !reply || reply->createrName.empty() || reply->replyContent.empty()) return "";
  return stringWithFormat("%@：%@", reply->createrName, reply->replyContent);
}

double SectionTopicCell::getCellHeightWithTopicInfo(const TopicInfo& topic, double cellWidth, int64_t style) {
  const double x0 = textLeft();
  const bool hasText = !topic.titleAndContent().empty();
  const double body = hasText ? getContentHeightWithTopicInfo(topic, cellWidth - x0, style) + 8 : 0;
  double extra = 0;
  const bool forwarded = topic.hasValidAttachment();
  if (forwarded) {
    const auto record = topic.defaultAttachmentDictionary();
    extra = (record ? TransmitInfoView::contentViewMiniHeightWithAttachment(*record, cellWidth - x0) : 0) +
            (hasText ? 7 : 12);
  } else if (topicHasImages(topic)) {
    // Three square tiles share the width left by the margins: for cellWidth 300 and x0 50, 220 / 3
    // + 18 is about 91.3.
    extra = (cellWidth - 20 - x0 - 10) / 3 + 8 + 10;
  }
  const double small = smallLineHeight();
  // With small lines of 14 the tail is 39 without a last reply, 57 with one, and 53 when pictures
  // stand above it.
  const double tail = getLastReplyStr(topic.lastReplyInfo, topic.circleName, style).empty()
                          ? small + 10 + 15
                          : small + (topicHasImages(topic) && !forwarded ? 3 : 7) + small + 7 + 15;
  return topHeight() + body + extra + tail;
}
