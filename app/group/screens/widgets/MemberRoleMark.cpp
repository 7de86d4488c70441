/*
 * Builds and fills a small rounded role badge: makeLabel gives it the fixed look, and show sets
 * the text and colour that depend on the member's kind.
 */
#include "app/group/screens/widgets/MemberRoleMark.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/records/MemberInfo.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

namespace MemberRoleMark {

std::shared_ptr<UILabel> makeLabel() {
  auto mark = std::make_shared<UILabel>(CGRectZero);
  mark->setFont(getDefaultFontWithSize(10));
  mark->setTextColor(UIColor::whiteColor());
  mark->setTextAlignment(NSTextAlignmentCenter);
  mark->layer().setCornerRadius(3);
  mark->setClipsToBounds(true);
  return mark;
}

bool show(UILabel& mark, int64_t manageType) {
  if (manageType == MemberInfo::kCreator) {
    mark.setText(kCreatorText);
    mark.setBackgroundColor(UIColor::colorWithRGB255(0, 153, 255));
    mark.setHidden(false);
    return true;
  }
  // A manager gets the mark shown, yet the result stays false, as it does for ordinary members.
  // For those only the text is cleared; colour and hidden state keep their earlier values.
  if (manageType == MemberInfo::kManager) {
    mark.setText(kManagerText);
    mark.setBackgroundColor(UIColor::colorWithRGB255(255, 153, 0));
    mark.setHidden(false);
  } else {
    mark.setText("");
  }
  return false;
}

}  // namespace MemberRoleMark
