/*
 * Computes the height of a topic's body row and the texts and addresses that go with it, from the
 * record and the width alone, without building views. The row height is a running sum over the
 * repost tip and card, title, praise bar, text, edit hint and pictures. Measuring with pictures
 * also writes each picture's display size back into the topic, so that call changes the record.
 * The sum has to follow the same spacing as the row that is drawn.
 */
#include "app/group/screens/topic/TopicDetailRowSizes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/TopicReplyRowSizes.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIScreen.h"

namespace {

double detailRowTextHeight(const std::string& text, double size, double width, bool bold = false) {
  return GroupAPI::getStringHeight(text, size, bold, width);
}

}  // namespace

// A praise count without listed praisers does not show the bar, nor does a list without a count;
// the sort button shows it by itself. In a topic list it is never shown.
bool TopicDetailRowSizes::praiseBarShown(const TopicInfo& topic, bool orderBtnEnabled, bool fromTopicList) {
  if (fromTopicList) return false;
  return (topic.praiseCount != 0 && !topic.praiseUserArray.empty()) || orderBtnEnabled;
}

double TopicDetailRowSizes::getContentLabelHeight(const std::string& title, const std::string& text,
                                                  double width) {
  const Metrics m = Metrics::current();
  const double t = detailRowTextHeight(title, m.titleSize(), width, true);
  const double x = detailRowTextHeight(text, m.textSize(), width);
  double height = 0;
  if (t > 0) height += t;
  if (x > 0) height += x;
  // The blank line between title and text is the height of a sample string at size 8, which is
  // measured and not displayed. Heights of 20 and 40 with a blank of 10 give 70; a title alone
  // gives 20.
  if (t > 0 && x > 0) height += detailRowTextHeight("空行", 8, width);
  return height;
}

// Turns pixels into points and shrinks to maxWidth, never enlarging. At scale 2 with maxWidth 300,
// 1000 x 501 becomes 500 x 251 and then 300 x 151, while 400 x 300 stays 200 x 150.
std::pair<float, float> TopicDetailRowSizes::displaySizeOfImage(double litWidth, double litHeight,
                                                                double maxWidth) {
  const double scale = UIScreen::mainScreen().scale();
  const double w0 = std::ceil(litWidth / scale);
  const double h0 = std::ceil(litHeight / scale);
  if (w0 > maxWidth) return {static_cast<float>(maxWidth), static_cast<float>(std::ceil(maxWidth / w0 * h0))};
  return {static_cast<float>(w0), static_cast<float>(h0)};
}

double TopicDetailRowSizes::getTopicCellHeightWithTopicInfo(TopicInfo& topic, double cellWidth, bool withImages,
                                                            bool orderBtnEnabled, bool fromTopicList) {
  const Metrics m = Metrics::current();
  const double inner = cellWidth - 2 * m.margin();
  const double hT = detailRowTextHeight(topic.title, m.titleSize(), inner, true);
  double h = m.bodyTop();
  // The card's 10 points are added for any valid attachment, even when no record comes back and
  // the card itself counts 0.
  if (topic.hasValidAttachment()) {
    const std::string tip = getRepostTipStr(topic);
    if (!tip.empty()) h += detailRowTextHeight(tip, m.smallSize(), inner) + 10;
    const auto record = topic.defaultAttachmentDictionary();
    h += (record ? TransmitInfoView::contentViewMiniHeightWithAttachment(*record, inner) : 0) + 10;
  }
  // Title and text share one gap: it is added here if there is a title, otherwise together with
  // the text below. With a gap of 10, a title of 20, a text of 40 and a blank of 9 the sum is 79;
  // the text alone makes 50.
  if (hT != 0) h += m.gap();
  if (praiseBarShown(topic, orderBtnEnabled, fromTopicList)) h += m.praiseBar();
  const double hX = detailRowTextHeight(topic.textContent, m.textSize(), inner);
  h += hT;
  if (hX != 0 && !topic.textContent.empty()) h += hX + (hT == 0 ? m.gap() : detailRowTextHeight("空行", 8, inner));
  // The hint counts as one line, whatever its length.
  if (!topic.topicEditHint.empty()) h += getDefaultFontWithSize(m.smallSize())->lineHeight() + m.gap();
  if (withImages && topic.imgData && topic.imgData->is_array()) {
    for (Json& entry : *topic.imgData) {
      // An entry that is not an object is replaced by an object holding its sizes. They are worked
      // out from litWidth and litHeight each time, so measuring again at another width overwrites
      // the old result and does not shrink it further.
      Json sized = entry.is_object() ? entry : Json::object();
      const auto [pw, ph] = displaySizeOfImage(TopicReplyRowSizes::entryNumber(sized, "litWidth"),
                                               TopicReplyRowSizes::entryNumber(sized, "litHeight"), inner);
      sized["pwidth"] = pw;
      sized["pheight"] = ph;
      h += ph + m.gap();
      entry = std::move(sized);
    }
  }
  return h;
}

// Each branch contains fixed words, so the tip is never empty. Every source type without a case of
// its own, 0 included, is worded as a subject.
std::string TopicDetailRowSizes::getRepostTipStr(const TopicInfo& topic) {
  std::string tip;
  switch (topic.sourceType) {
    case 2:
      tip = stringWithFormat("此话题转自%@的%@笔记", topic.sourceCreaterName, topic.sourceCircleName);
      break;
    case 1:
      tip = stringWithFormat("此话题转自%@的%@小组", topic.sourceCreaterName, topic.sourceCircleName);
      break;
    case 8:
      tip = stringWithFormat("此话题转自%@的%@通知", topic.sourceCreaterName, topic.sourceCircleName);
      break;
    case 9:
      tip = "此话题转自消息";
      break;
    default:
      tip = stringWithFormat("此话题转自专题\"%@\"", topic.defaultAttachmentSubjectTitle());
      break;
  }
  // Removes the marker wherever it stands in the finished tip, inside a name too.
  return Strings::replaceAll(tip, "(null)", "");
}

std::string TopicDetailRowSizes::previewUrlWithImageInfo(const Json& entry) {
  const std::string url = entry.is_object() ? DictionaryValues::text(entry, "imgUrl") : std::string();
  const auto side = [&url](const char* key) {
    const std::string value = GroupAPI::getKeyValueFormUrl(key, url);
    // A missing or non-numeric value counts as 0, which is treated below as an unknown side.
    return value.empty() ? 0.0 : std::atof(value.c_str());
  };
  const double rw = side("rw");
  const double rh = side("rh");
  const CGRect screen = UIScreen::mainScreen().bounds();
  const double scale = UIScreen::mainScreen().scale();
  const double inf = std::numeric_limits<double>::infinity();
  // A missing side makes its ratio infinite: the other side decides, and the
  // missing one is written as 0.
  const double kw = rw > 0 ? 2 * screen.size.width * scale / rw : inf;
  const double kh = rh > 0 ? 2 * screen.size.height * scale / rh : inf;
  const double k = std::min(kw, kh);
  // With both sides unknown k is infinite and must not reach the cast to int; the result is then
  // "/0_0f/". Fractions are cut off, not rounded.
  const auto pixels = [k](double side) { return side > 0 && std::isfinite(k) ? static_cast<int>(side * k) : 0; };
  // An address without "/origin/" comes back unchanged.
  return Strings::replaceAll(url, "/origin/", stringWithFormat("/%d_%df/", pixels(rw), pixels(rh)));
}
