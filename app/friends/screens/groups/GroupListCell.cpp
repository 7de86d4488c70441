/*
 * Draws one table row whose look depends on which alternative of the record variant it is handed.
 * setGroupInfo fills the avatar and the title and then asks for layout, and layoutSubviews places
 * both from the current content size. The search word is read while the record is being filled in,
 * so setSearchKey has to come before setGroupInfo for the highlight to show.
 */
#include "app/friends/screens/groups/GroupListCell.h"

#include "app/contacts/screens/ContactsRowTexts.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr double kGroupListCellAvatar = 36;
}  // namespace

GroupListCell::GroupListCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  avatar_ = std::make_shared<GroupHeadPicView>(CGRectMake(0, 0, kGroupListCellAvatar, kGroupListCellAvatar));
  avatar_->setHasMargin(false);
  contentView().addSubview(avatar_);
  titleLabel_ = std::make_shared<UILabel>(CGRectZero);
  titleLabel_->setFont(UIFont::systemFontOfSize(17));
  titleLabel_->setTextColor(UIColor::colorWithRed(0.2, 0.2, 0.2));
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(titleLabel_);
}

GroupListCell::~GroupListCell() = default;

double GroupListCell::rowHeight() { return Device::isIphone6OrLater() ? 80 : 66; }

void GroupListCell::setGroupInfo(const Record& record) {
  // Drops the highlight of an earlier record before either branch sets its own text.
  titleLabel_->setAttributedText(std::nullopt);
  if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&record); group && *group) {
    // Half of 36 gives a radius of 18, a full circle; the mask is what clips the picture to it.
    avatar_->layer().setCornerRadius(kGroupListCellAvatar / 2);
    avatar_->layer().setMasksToBounds(true);
    if (!(*group)->groupPicUrl.empty()) avatar_->setGroupHeadPicViewWithPicUrl((*group)->groupPicUrl);
    else avatar_->setGroupHeadPicViewWithPicArray((*group)->groupMemberPicArray, (*group)->groupMemberCount);
    titleLabel_->setText((*group)->groupName);
    // The plain name is already set, so it stays when no marked text comes back or the marked text
    // is empty.
    if (!searchKey_.empty())
      if (auto marked = ContactsRowTexts::getAttributedString((*group)->groupName, searchKey_); marked && !marked->string().empty())
        titleLabel_->setAttributedText(*marked);
  } else if (const auto* folder = std::get_if<std::shared_ptr<GroupFolderInfo>>(&record); folder && *folder) {
    // Undoes the round clipping of a group record, since the same row can be given either kind.
    avatar_->layer().setCornerRadius(0);
    avatar_->layer().setMasksToBounds(false);
    avatar_->setBackgroundColor(UIColor::clearColor());
    avatar_->setGroupHeadPicViewWithPicImage(UIImage::imageNamed(kFolderImage));
    titleLabel_->setText((*folder)->groupFolderName);
  }
  setNeedsLayout();
}

void GroupListCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect bounds = contentView().bounds();
  const bool large = Device::isIphone6OrLater();
  avatar_->setFrame(CGRectMake(large ? 15 : 10, (bounds.size.height - kGroupListCellAvatar) / 2, kGroupListCellAvatar,
                               kGroupListCellAvatar));
  // 66 is 15 + 36 + 15 and 56 is 10 + 36 + 10, so the gap on both sides of the avatar is equal.
  // The title ends 35 or 30 points before the right edge, short of the accessory that the list
  // screens place 26 points from it.
  const double left = large ? 66 : 56, right = large ? 15 : 10;
  titleLabel_->setFrame(CGRectMake(left, (bounds.size.height - 24) / 2, bounds.size.width - left - right - 20, 24));
}
