#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class TopicInfo;
class User_Infor;

// The measuring operations of the topic body row (the first row of a topic's
// page): the owner asks them for the row's height before any row exists, and the
// height measured with images writes every picture's display size ("pwidth",
// "pheight", in points) into the topic's picture entries, which the row's image
// column reads. The row view itself is not built yet; these are the class
// operations it will share with its layout.
class TopicDetailTableViewCell {
 public:
  // The row's height for width `cellWidth`; `withImages` also sizes the pictures.
  // `orderBtnEnabled` and `fromTopicList` must be the row's own flags, so the
  // praise bar is counted as the layout shows it.
  static double getTopicCellHeight(TopicInfo& topic, double cellWidth, bool withImages, bool orderBtnEnabled,
                                   bool fromTopicList = false);
  // Title (bold size), separator line and text of the body label at `width`.
  static double getContentLabelHeight(const std::string& title, const std::string& text, double width);

  // The first three praisers' real names joined by "、"; "" for none.
  static std::string getPraiseUserNameStr(const std::vector<std::shared_ptr<User_Infor>>& users);
  // " %ld人赞过" for 1 to 3, " 等%ld人赞过" from 4, "" below 1.
  static std::string praiseCountText(int64_t praiseCount);
  // Where a reposted topic comes from, by its source kind; absent values are empty.
  static std::string getRepostTipStr(const TopicInfo& topic);

  // The address an image tap hands to the viewer: the entry's "imgUrl" with every
  // "/origin/" asking for the picture scaled to fit twice the screen's pixels.
  static std::string previewUrlWithImageInfo(const Json& entry);
  // The display size of a thumbnail of `litWidth` × `litHeight` pixels in a
  // column `maxWidth` points wide: its size in points, narrowed to the column.
  static std::pair<float, float> displaySizeOfImage(double litWidth, double litHeight, double maxWidth);
};
