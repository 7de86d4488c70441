/*
 * Fills a collection cell with the picture of a group or a member and, unless the style is 0, its
 * name below. Both setters reduce their record to a picture address and a name and pass them to
 * show, which does the layout and starts the image load. The constructor creates the views once,
 * so a reused cell only changes their content, and hideAllFieldLabels empties it in between.
 */
#include "app/notices/screens/send/GroupCollectionCell.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/MemberInfo.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

GroupCollectionCell::GroupCollectionCell(CGRect frame) : UICollectionViewCell(frame) {
  picture_ = std::make_shared<UIImageView>(CGRectMake(10, 10, kPictureSize, kPictureSize));
  // One physical pixel: at scale 2 the border is 0.5 points wide.
  picture_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  picture_->layer().setBorderColor(UIColor::colorWithRed(0.851, 0.851, 0.851));
  picture_->layer().setCornerRadius(5);
  picture_->layer().setMasksToBounds(true);
  picture_->setImage(UIImage::imageNamed(kPlaceholderImage));
  contentView().addSubview(picture_);
  nameLabel_ = std::make_shared<UILabel>(CGRectZero);
  nameLabel_->setFont(UIFont::systemFontOfSize(16));
  nameLabel_->setTextColor(UIColor::colorWithRed(0.2, 0.2, 0.2));
  nameLabel_->setBackgroundColor(UIColor::clearColor());
  nameLabel_->setHidden(true);
  contentView().addSubview(nameLabel_);
}

GroupCollectionCell::~GroupCollectionCell() = default;

void GroupCollectionCell::setContentWithGroupInfo(const GroupInfo& group, int64_t style) {
  show(group.groupPicUrl, group.groupName, style);
}

void GroupCollectionCell::setContentWithMemberInfo(const MemberInfo& member, int64_t style) {
  show(member.headPicUrl, member.realName, style);
}

void GroupCollectionCell::show(const std::string& pictureUrl, const std::string& name, int64_t style) {
  cellStyle_ = style;
  const CGRect bounds = contentView().bounds();
  // Without a name the picture is centred, at y 30 in a cell 100 high; with one it stays 10 from
  // the top.
  const double top = style == 0 ? (bounds.size.height - kPictureSize) / 2 : 10;
  picture_->setFrame(CGRectMake(10, top, kPictureSize, kPictureSize));
  // The picture is requested in pixels, not points: 40 points at scale 3 ask for 120 x 120. If no
  // sized address can be built, the plain one is used.
  const int pixels = static_cast<int>(kPictureSize * UIScreen::mainScreen().scale());
  const auto address = BaseAppConfigInfo::constructQMHeadPicUrl(pictureUrl, pixels, pixels);
  setImageWithURL(*picture_, address.value_or(pictureUrl), UIImage::imageNamed(kPlaceholderImage));
  nameLabel_->setHidden(style == 0);
  // The label is hidden by now, so its old text and frame may stay until another style sets them.
  if (style == 0) return;
  const double lineHeight = nameLabel_->font()->lineHeight();
  const double centredTop = (bounds.size.height - kPictureSize) / 2;
  nameLabel_->setFrame(CGRectMake(10, centredTop + kPictureSize + (Device::isIphone6OrLater() ? 9 : 8),
                                  bounds.size.width - 20, lineHeight));
  nameLabel_->setText(name);
}

// Leaves the style and the frames alone; the next call of show sets the style and the picture's
// frame again.
void GroupCollectionCell::hideAllFieldLabels() {
  nameLabel_->setHidden(true);
  nameLabel_->setText("");
  picture_->setImage(UIImage::imageNamed(kPlaceholderImage));
}
