#include "app/group/widgets/MemberRoleMark.h"

#include "app/group/records/MemberInfo.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

namespace MemberRoleMark {

bool show(UILabel& mark, int64_t manageType) {
  if (manageType == MemberInfo::kCreator) {
    mark.setText(kCreatorText);
    mark.setBackgroundColor(UIColor::colorWithRGB255(0, 153, 255));
    mark.setHidden(false);
    return true;
  }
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
