#include "app/group/screens/topic/SectionTopicRowSizes.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/Format.h"

namespace {

// The metrics of the phone size, taken once per operation: the device test and
// the font look-ups are what a height costs beyond its texts.
struct TopicRowMetrics {
  double x0, titleSize, contentSize, nameLine, smallLine, separator, titleLine, contentLine;

  static TopicRowMetrics current() {
    const bool large = Device::isIphone6plus();
    const auto line = [](double size) { return getDefaultFontWithSize(size)->lineHeight(); };
    const double titleSize = large ? 17 : 16;
    const double contentSize = large ? 16 : 15;
    return {large ? 55.0 : 50.0,   titleSize, contentSize,     line(large ? 15 : 14),
            line(large ? 12 : 11), line(4),   line(titleSize), line(contentSize)};
  }
  double top() const { return (40 - nameLine - smallLine - 2) * 0.5 + 15 + nameLine; }
};

double topicRowTextHeight(const std::string& text, double size, double width) {
  return GroupAPI::getStringHeight(text, size, false, width);
}

bool topicHasImages(const TopicInfo& topic) {
  return topic.imgData && topic.imgData->is_array() && !topic.imgData->empty();
}

double topicLabelHeight(const TopicRowMetrics& m, const std::string& title, const std::string& content, double width) {
  const double t = topicRowTextHeight(title, m.titleSize, width);
  const double c = topicRowTextHeight(content, m.contentSize, width);
  double height = t > 0 ? t : 0;
  if (c > 0) height += c + (t > 0 ? m.separator : 0);
  return height;
}

double topicBlockHeight(const TopicRowMetrics& m, const TopicInfo& topic, double width) {
  if (topicHasImages(topic)) {
    const double h = topicRowTextHeight(topic.title, m.titleSize, SectionTopicRowSizes::kUnboundedWidth);
    return h > 0 ? h
                 : topicRowTextHeight(SectionTopicRowSizes::removeInvalidString(topic.textContent), m.contentSize,
                                      SectionTopicRowSizes::kUnboundedWidth);
  }
  // A text has a height exactly when it is not empty, so the cleaned title need not be laid out.
  const double cap = !SectionTopicRowSizes::removeInvalidString(topic.title).empty()
                         ? 2 * m.contentLine + m.titleLine + m.separator
                         : 4 * m.contentLine;
  const double full = topicLabelHeight(m, topic.title, topic.textContent, width);
  return full > cap ? cap : full;
}

}  // namespace

double SectionTopicRowSizes::textLeft() { return TopicRowMetrics::current().x0; }
double SectionTopicRowSizes::titleFontSize() { return TopicRowMetrics::current().titleSize; }
double SectionTopicRowSizes::contentFontSize() { return TopicRowMetrics::current().contentSize; }
double SectionTopicRowSizes::nameLineHeight() { return TopicRowMetrics::current().nameLine; }
double SectionTopicRowSizes::smallLineHeight() { return TopicRowMetrics::current().smallLine; }
double SectionTopicRowSizes::separatorHeight() { return TopicRowMetrics::current().separator; }
double SectionTopicRowSizes::topHeight() { return TopicRowMetrics::current().top(); }

std::string SectionTopicRowSizes::removeInvalidString(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (c != '\n' && c != '\r' && c != '\t' && c != ' ') out.push_back(c);
  return out;
}

double SectionTopicRowSizes::getContentLabelHeight2(const std::string& title, const std::string& content,
                                                    double viewWidth) {
  return topicLabelHeight(TopicRowMetrics::current(), title, content, viewWidth);
}

double SectionTopicRowSizes::getContentHeightWithTopicInfo(const TopicInfo& topic, double viewWidth, int64_t) {
  return topicBlockHeight(TopicRowMetrics::current(), topic, viewWidth);
}

std::string SectionTopicRowSizes::getLastReplyStr(const std::shared_ptr<ReplyInfo>& reply, const std::string&,
                                                  int64_t style) {
  if (style != kGroupStyle || !reply || reply->createrName.empty() || reply->replyContent.empty()) return "";
  return stringWithFormat("%@：%@", reply->createrName, reply->replyContent);
}

double SectionTopicRowSizes::getCellHeightWithTopicInfo(const TopicInfo& topic, double cellWidth, int64_t style) {
  const TopicRowMetrics m = TopicRowMetrics::current();
  const bool hasText = !topic.title.empty() || !topic.textContent.empty();  // titleAndContent not empty
  const bool images = topicHasImages(topic);
  const bool forwarded = topic.hasValidAttachment();
  const double body = hasText ? topicBlockHeight(m, topic, cellWidth - m.x0) + 8 : 0;
  double extra = 0;
  if (forwarded) {
    const auto record = topic.defaultAttachmentDictionary();
    extra = (record ? TransmitInfoView::contentViewMiniHeightWithAttachment(*record, cellWidth - m.x0) : 0) +
            (hasText ? 7 : 12);
  } else if (images) {
    extra = (cellWidth - 20 - m.x0 - 10) / 3 + 8 + 10;
  }
  const double tail = getLastReplyStr(topic.lastReplyInfo, topic.circleName, style).empty()
                          ? m.smallLine + 10 + 15
                          : m.smallLine + (images && !forwarded ? 3 : 7) + m.smallLine + 7 + 15;
  return m.top() + body + extra + tail;
}
