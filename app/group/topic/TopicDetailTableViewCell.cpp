/*
 * Measures the topic body row and prepares the texts and picture addresses that go with it. Sizes
 * come from one set of metrics chosen by phone size, and the row height adds up the header,
 * forwarded card, title, text, hint, praise bar and pictures as far as the topic has them.
 * Measuring with pictures also changes the topic: each picture entry gets its display size written
 * back, so that call must come before anything reads those sizes.
 */
#include "app/group/topic/TopicDetailTableViewCell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/account/records/User_Infor.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/records/TopicInfo.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIScreen.h"

namespace {

// The body row's sizes by phone size (large from the 4.7-inch phones on).
struct BodyRowMetrics {
  bool large;
  double pick(double big, double small) const { return large ? big : small; }
  double margin() const { return pick(15, 10); }
  double bodyTop() const { return pick(73, 60); }
  double gap() const { return pick(12, 10); }
  double praiseBar() const { return pick(40, 35); }
  double titleSize() const { return pick(18, 17); }
  double textSize() const { return pick(17, 16); }
  double smallSize() const { return pick(14, 12); }

  static BodyRowMetrics current() { return {Device::isIphone6OrLater()}; }
};

double bodyTextHeight(const std::string& text, double size, double width, bool bold = false) {
  return GroupAPI::getStringHeight(text, size, bold, width);
}

// Accepts a number or a numeric text, since either may stand in the entry; a missing key, another
// type or a text that is no number gives 0.
double entryNumber(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end()) return 0;
  if (found->is_number()) return found->get<double>();
  if (found->is_string()) return std::atof(found->get<std::string>().c_str());
  return 0;
}

// Rows shown from a topic list have no bar. Elsewhere it needs both a praise count and at least
// one known user, unless the order button is enabled, which needs the bar by itself.
bool praiseBarShown(const TopicInfo& topic, bool orderBtnEnabled, bool fromTopicList) {
  if (fromTopicList) return false;
  return (topic.praiseCount != 0 && !topic.praiseUserArray.empty()) || orderBtnEnabled;
}

}  // namespace

double TopicDetailTableViewCell::getContentLabelHeight(const std::string& title, const std::string& text,
                                                       double width) {
  const BodyRowMetrics m = BodyRowMetrics::current();
  const double t = bodyTextHeight(title, m.titleSize(), width, true);
  const double x = bodyTextHeight(text, m.textSize(), width);
  double height = 0;
  if (t > 0) height += t;
  if (x > 0) height += x;
  // The gap between title and text is the height of one line at size 8, added when both are there.
  if (t > 0 && x > 0) height += bodyTextHeight("空行", 8, width);
  return height;
}

std::pair<float, float> TopicDetailTableViewCell::displaySizeOfImage(double litWidth, double litHeight,
                                                                     double maxWidth) {
  const double scale = UIScreen::mainScreen().scale();
  const double w0 = std::ceil(litWidth / scale);
  const double h0 = std::ceil(litHeight / scale);
  // Pictures are narrowed but never enlarged. At scale 2 a 1000 × 600 picture is 500 × 300 points;
  // in a column of 250 it becomes 250 × 150, while a 100 × 60 one stays at 50 × 30.
  if (w0 > maxWidth) return {static_cast<float>(maxWidth), static_cast<float>(std::ceil(maxWidth / w0 * h0))};
  return {static_cast<float>(w0), static_cast<float>(h0)};
}

double TopicDetailTableViewCell::getTopicCellHeight(TopicInfo& topic, double cellWidth, bool withImages,
                                                    bool orderBtnEnabled, bool fromTopicList) {
  const BodyRowMetrics m = BodyRowMetrics::current();
  const double inner = cellWidth - 2 * m.margin();
  const double hT = bodyTextHeight(topic.title, m.titleSize(), inner, true);
  double h = m.bodyTop();
  if (topic.hasValidAttachment()) {
    const std::string tip = getRepostTipStr(topic);
    if (!tip.empty()) h += bodyTextHeight(tip, m.smallSize(), inner) + 10;
    const auto record = topic.defaultAttachmentDictionary();
    h += (record ? TransmitInfoView::contentViewMiniHeightWithAttachment(*record, inner) : 0) + 10;
  }
  // A title brings its own gap, and text below it then adds the thin separator line; text without
  // a title brings the gap instead. With the small metrics, a title of 20, a text of 40 and a
  // separator of 10 give 60 + 10 + 20 + 40 + 10 = 140.
  if (hT != 0) h += m.gap();
  if (praiseBarShown(topic, orderBtnEnabled, fromTopicList)) h += m.praiseBar();
  const double hX = bodyTextHeight(topic.textContent, m.textSize(), inner);
  h += hT;
  if (hX != 0 && !topic.textContent.empty()) h += hX + (hT == 0 ? m.gap() : bodyTextHeight("空行", 8, inner));
  if (!topic.topicEditHint.empty()) h += getDefaultFontWithSize(m.smallSize())->lineHeight() + m.gap();
  if (withImages && topic.imgData && topic.imgData->is_array()) {
    for (Json& entry : *topic.imgData) {
      // An entry that is no object is replaced by an object with size 0 × 0, so it still counts
      // one gap in the height.
      Json sized = entry.is_object() ? entry : Json::object();
      const auto [pw, ph] = displaySizeOfImage(entryNumber(sized, "litWidth"), entryNumber(sized, "litHeight"), inner);
      sized["pwidth"] = pw;
      sized["pheight"] = ph;
      h += ph + m.gap();
      entry = std::move(sized);
    }
  }
  return h;
}

std::string TopicDetailTableViewCell::getPraiseUserNameStr(const std::vector<std::shared_ptr<User_Infor>>& users) {
  std::string names;
  const size_t shown = std::min<size_t>(users.size(), 3);
  for (size_t i = 0; i < shown; ++i) {
    const std::string name = users[i] ? users[i]->realName : std::string();
    names += i == 0 ? name : stringWithFormat("、%@", name);
  }
  return names;
}

std::string TopicDetailTableViewCell::praiseCountText(int64_t praiseCount) {
  if (praiseCount < 1) return "";
  // The threshold matches the three names getPraiseUserNameStr shows: up to 3 praisers are all
  // named, and from 4 the wording changes to tell that there are others.
  return stringWithFormat(praiseCount <= 3 ? " %ld人赞过" : " 等%ld人赞过", praiseCount);
}

std::string TopicDetailTableViewCell::getRepostTipStr(const TopicInfo& topic) {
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
  // A literal "(null)" left in the finished text is cut out, wherever it stands.
  return Strings::replaceAll(tip, "(null)", "");
}

std::string TopicDetailTableViewCell::previewUrlWithImageInfo(const Json& entry) {
  const std::string url = entry.is_object() ? DictionaryValues::text(entry, "imgUrl") : std::string();
  const auto side = [&url](const char* key) {
    const std::string value = GroupAPI::getKeyValueFormUrl(key, url);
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
  // The smaller ratio makes both sides fit. On a 375 × 667 screen at scale 2 the limits are 1500 ×
  // 2668, so a 3000 × 2000 picture has ratios 0.5 and 1.334 and is asked for as "/1500_1000f/".
  // Smaller pictures get a ratio above 1 and are asked for enlarged.
  const double k = std::min(kw, kh);
  // With both sides missing the ratio stays infinite; the check gives 0 then, because converting
  // an infinite value to int is undefined.
  const auto pixels = [k](double side) { return side > 0 && std::isfinite(k) ? static_cast<int>(side * k) : 0; };
  return Strings::replaceAll(url, "/origin/", stringWithFormat("/%d_%df/", pixels(rw), pixels(rh)));
}
