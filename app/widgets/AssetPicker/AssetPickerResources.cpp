/*
 * Finds the picker's pictures and texts by name and builds its count badge.
 */
#include "app/widgets/AssetPicker/AssetPickerResources.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/NSBundle.h"
#include "platform/ui/UILabel.h"

namespace AssetPickerResources {

UIImagePtr image(const std::string& name) { return UIImage::imageNamed(kImageFolder + name); }

std::string text(const std::string& key) { return NSBundle::mainBundle().localizedStringForKey(key); }

std::shared_ptr<UILabel> selectionBadge(CGFloat barWidth, long tag) {
  // On a bar 320 wide the badge spans x 246 to 268, leaving 52 free to its right.
  auto badge = std::make_shared<UILabel>(CGRectMake(barWidth - 74, 11, 22, 22));
  badge->setTag(tag);
  badge->setBackgroundColor(UIColor::colorWithRed(0, 0.6, 1));
  badge->setTextColor(UIColor::whiteColor());
  badge->setFont(getDefaultFontWithSize(12));
  badge->setTextAlignment(NSTextAlignmentCenter);
  // Half the side of 22 gives a circle; change it together with the frame.
  badge->layer().setCornerRadius(11);
  badge->setClipsToBounds(true);
  badge->setHidden(true);
  return badge;
}

}  // namespace AssetPickerResources
