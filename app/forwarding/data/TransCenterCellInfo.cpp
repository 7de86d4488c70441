/*
 * Fills a row record through setters that all end in one of two setCellInfoWithTag overloads,
 * apart from the target, which is set separately. Each overload leaves some fields alone, so a
 * reused record keeps older values there.
 */
#include "app/forwarding/data/TransCenterCellInfo.h"

#include <utility>

void TransCenterCellInfo::setCellInfoWithTagTitleImageName(int64_t t, std::string text, std::string icon) {
  setCellInfoWithTag(t, std::move(text), std::move(icon));
}

// Does not touch images or imageName; a grid item's icon therefore arrives in sub.
void TransCenterCellInfo::setCellInfoWithTag(int64_t t, std::string text, std::string sub, int64_t type, bool arrow,
                                             bool click) {
  tag = t;
  title = std::move(text);
  subTitle = std::move(sub);
  subTitleType = type;
  arrowHidden = arrow;
  canClick = click;
}

// For rows without texts of their own: title and subTitle are cleared.
void TransCenterCellInfo::setCellInfoWithTag(int64_t t, int64_t type) { setCellInfoWithTag(t, "", "", type); }

void TransCenterCellInfo::setCellInfoWithTagImages(int64_t t, std::string text, std::string sub,
                                                   std::vector<std::string> pictures) {
  setCellInfoWithTag(t, std::move(text), std::move(sub), kPictureList, std::move(pictures), "", false);
}

void TransCenterCellInfo::setCellInfoWithTagImageName(int64_t t, std::string text, std::string sub,
                                                      std::string icon) {
  setCellInfoWithTag(t, std::move(text), std::move(sub), kLocalIcon, {}, std::move(icon), false);
}

// Replaces images and imageName, so the picture variant clears the icon and the icon variant
// clears the pictures. arrowHidden stays as it was.
void TransCenterCellInfo::setCellInfoWithTag(int64_t t, std::string text, std::string sub, int64_t type,
                                             std::vector<std::string> pictures, std::string icon, bool click) {
  tag = t;
  title = std::move(text);
  subTitle = std::move(sub);
  subTitleType = type;
  images = std::move(pictures);
  imageName = std::move(icon);
  canClick = click;
}

void TransCenterCellInfo::setCellTargetID(std::string id, int64_t destinationType) {
  targetId = std::move(id);
  targetType = destinationType;
}
