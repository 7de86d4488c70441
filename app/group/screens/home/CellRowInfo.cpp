/*
 * Gives a row descriptor its device-dependent sizes at construction, then lets setCellInfo()
 * overwrite the six basic fields and leave the rest untouched.
 */
#include "app/group/screens/home/CellRowInfo.h"

#include "app/foundation/Device.h"
#include "app/group/data/records/MemberInfo.h"

CGFloat CellRowInfo::standardFontSize() { return Device::isIphone6plus() ? 17 : 16; }

CellRowInfo::CellRowInfo()
    : maxTitleWidth(Device::isIphone6OrLater() ? 100 : 92),
      toCopyTextFontSize(standardFontSize()),
      highlightSubTitleFontSize(standardFontSize()),
      subTitleFontSize(standardFontSize()),
      titleFontSize(standardFontSize()),
      subTitleHighlightColor(UIColor::colorWithRGB255(153, 153, 153)) {}

// A descriptor reused for another row keeps its earlier photos, members, switch state and keyboard
// commands, since none of them is reset here.
void CellRowInfo::setCellInfo(int64_t newTag, const std::string& newTitle, const std::string& newSubTitle,
                              int64_t newSubTitleType, bool newArrowHidden, bool newCanClick) {
  tag = newTag;
  title = newTitle;
  subTitle = newSubTitle;
  subTitleType = newSubTitleType;
  arrowHidden = newArrowHidden;
  canClick = newCanClick;
}
