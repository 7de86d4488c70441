/*
 * Lets the inherited layout place the whole row, then in manager mode hides all but the name and
 * resizes that label from the position the base class gave it.
 */
#include "app/group/screens/members/GroupMemberTableCell.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/Device.h"
#include "app/petal/screens/PetalStarView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIFont.h"

GroupMemberTableCell::GroupMemberTableCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : GroupDetailInfoMemberCell(style, reuseIdentifier) {}

void GroupMemberTableCell::layoutSubviews() {
  GroupDetailInfoMemberCell::layoutSubviews();
  // The base layout has to run first, since the name's x is read from it below.
  if (!mangerMode || editStatus()) return;
  const bool later = Device::isIphone6OrLater();
  for (UIView* view : {static_cast<UIView*>(&unitLabel()), static_cast<UIView*>(&roleMark()),
                       static_cast<UIView*>(&friendButton()), static_cast<UIView*>(&petalBadge())})
    view->setHidden(true);
  // The name alone, centred, in a room 26 (28) points narrower than a normal row's.
  const CGRect row = contentView().bounds();
  UILabel& name = nameLabel();
  const CGFloat x = name.frame().origin.x;
  // With a 375 point row, x = 60 and a later device, room is 375 - 60 - 15 - 60 - 10 - 26 = 204: a
  // name measuring 250 is held to 204, one of 80 keeps 80.
  const CGFloat room = row.size.width - 60 - (later ? 15 : 10) - x - 10 - (later ? 26 : 28);
  const std::string text = name.text();
  const CGFloat measured = text.empty() ? 0 : std::ceil(sizeWithFont(text, name.font()).width);
  const CGFloat height = name.font()->lineHeight();
  name.setFrame(CGRectMake(x, (row.size.height - height) / 2, std::max<CGFloat>(0, std::min(measured, room)), height));
}
