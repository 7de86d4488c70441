#pragma once

#include <string>
#include <utility>

#include "app/foundation/Device.h"
#include "platform/core/Json.h"

class TopicInfo;

// The sizes of a topic's body row (`TopicDetailTableViewCell`), measured before any
// row exists on the rules the row lays itself out with; measuring with images also
// writes each picture's display size into the topic. Sizes a/b are a from the
// 4.7-inch phones on (Device::isIphone6OrLater).
class TopicDetailRowSizes {
 public:
  // The body row's sizes by phone size.
  struct Metrics {
    bool large;
    double pick(double big, double small) const { return large ? big : small; }
    double margin() const { return pick(15, 10); }
    double bodyTop() const { return pick(73, 60); }
    double gap() const { return pick(12, 10); }
    double praiseBar() const { return pick(40, 35); }
    double titleSize() const { return pick(18, 17); }
    double textSize() const { return pick(17, 16); }
    double smallSize() const { return pick(14, 12); }
    double nameSize() const { return pick(16, 14); }
    double picture() const { return pick(44, 35); }
    double pictureTop() const { return pick(12, 10); }
    double textLeft() const { return margin() + picture() + margin(); }
    double sortWidth() const { return praiseBar() + pick(34, 30); }

    static Metrics current() { return {Device::isIphone6OrLater()}; }
  };

  // The row's height for width `cellWidth`; `withImages` also sizes the pictures.
  // `orderBtnEnabled` and `fromTopicList` must be the row's own flags, so the
  // praise bar is counted as the layout shows it.
  static double getTopicCellHeightWithTopicInfo(TopicInfo& topic, double cellWidth, bool withImages,
                                                bool orderBtnEnabled, bool fromTopicList = false);
  // Title (bold size), separator line and text of the body label at `width`.
  static double getContentLabelHeight(const std::string& title, const std::string& text, double width);
  // Where a reposted topic comes from, by its source kind; absent values are empty.
  static std::string getRepostTipStr(const TopicInfo& topic);
  // The address an image tap hands to the viewer: the entry's "imgUrl" with every
  // "/origin/" asking for the picture scaled to fit twice the screen's pixels.
  static std::string previewUrlWithImageInfo(const Json& entry);
  // The display size of a thumbnail of `litWidth` × `litHeight` pixels in a
  // column `maxWidth` points wide: its size in points, narrowed to the column.
  static std::pair<float, float> displaySizeOfImage(double litWidth, double litHeight, double maxWidth);
  // Whether the praise bar shows: never from a topic list, else with praisers or a sort button.
  static bool praiseBarShown(const TopicInfo& topic, bool orderBtnEnabled, bool fromTopicList);
};
