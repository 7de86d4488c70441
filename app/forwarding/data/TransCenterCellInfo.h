#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One row of the forwarding centre, or one item of its grid row: what the row
// shows and the tag that selects its action.
class TransCenterCellInfo {
 public:
  // Row kinds.
  static constexpr int64_t kTitleOnly = 1;
  static constexpr int64_t kPictureList = 2;
  static constexpr int64_t kLocalIcon = 3;
  static constexpr int64_t kGrid = 4;

  int64_t tag = 0;
  std::string title;
  // A line's kind label ("消息", "小组", "笔记"); a grid item's icon name.
  std::string subTitle;
  std::string jsonInfo;
  std::string imageName;
  int64_t subTitleType = kTitleOnly;
  std::string targetId;
  int64_t targetType = 0;
  // Kind 2: picture addresses.
  std::vector<std::string> images;
  // Kind 4: the grid items.
  std::vector<std::shared_ptr<TransCenterCellInfo>> items;
  bool arrowHidden = true;
  bool canClick = false;
  bool enabled = true;
  bool topLineHidden = true;
  double topLineMarginX = 0;
  bool bottomLineHidden = true;
  double bottomLineMarginX = 10;
  double imageCornerRadius = 4;

  // A grid item carries its icon name in subTitle.
  void setCellInfoWithTagTitleImageName(int64_t tag, std::string title, std::string imageName);
  void setCellInfoWithTag(int64_t tag, std::string title, std::string subTitle, int64_t type = kTitleOnly,
                          bool arrowHidden = true, bool canClick = false);
  void setCellInfoWithTag(int64_t tag, int64_t type);
  void setCellInfoWithTagImages(int64_t tag, std::string title, std::string subTitle, std::vector<std::string> images);
  void setCellInfoWithTagImageName(int64_t tag, std::string title, std::string subTitle, std::string imageName);
  void setCellInfoWithTag(int64_t tag, std::string title, std::string subTitle, int64_t type,
                          std::vector<std::string> images, std::string imageName, bool canClick);
  void setCellTargetID(std::string targetId, int64_t destinationType);
};
