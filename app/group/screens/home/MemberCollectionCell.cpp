/*
 * Shows a contact person or a group member in one tile, both reduced by fill() to a picture
 * address, a name and a style. fill() sets the content and stores the style, and layoutSubviews()
 * later reads that style to place the avatar and the name. A change of style therefore needs a
 * layout pass, which fill() asks for.
 */
#include "app/group/screens/home/MemberCollectionCell.h"

#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/MemberInfo.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

MemberCollectionCell::MemberCollectionCell(CGRect frame) : UICollectionViewCell(frame) {
  // One device pixel in points, 0.5 at scale 2, for a hairline border.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  head_ = std::make_shared<UIImageView>(CGRectMake(10, (frame.size.height - kAvatarSide) / 2, kAvatarSide, kAvatarSide));
  head_->setImage(UIImage::imageNamed(kPlaceholder));
  head_->layer().setCornerRadius(5);
  head_->layer().setBorderWidth(pixel);
  head_->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  // Without clipping, the picture would cover the rounded corners.
  head_->setClipsToBounds(true);
  contentView().addSubview(head_);
  name_ = std::make_shared<UILabel>(CGRectZero);
  name_->setFont(getDefaultFontWithSize(16));
  name_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  name_->setTextAlignment(NSTextAlignmentLeft);
  name_->setHidden(true);
  contentView().addSubview(name_);
}

void MemberCollectionCell::setContentWithPersonInfo(const PersonInfo& person, uint64_t style) {
  fill(person.headUrl, person.name, style);
}

void MemberCollectionCell::setContentWithMemberInfo(const MemberInfo& member, uint64_t style) {
  fill(member.headPicUrl, member.realName, style);
}

void MemberCollectionCell::fill(const std::string& pictureUrl, const std::string& name, uint64_t style) {
  name_->setHidden(true);
  // A reused tile drops the previous person's picture at once instead of showing it while the new
  // one loads.
  head_->setImage(UIImage::imageNamed(kPlaceholder));
  // The picture is asked for in device pixels: 40 points at scale 3 make 120.
  const int pixels = static_cast<int>(kAvatarSide * UIScreen::mainScreen().scale());
  const std::string address = BaseAppConfigInfo::constructQMHeadPicUrl(pictureUrl, pixels, pixels).value_or("");
  setImageWithURL(*head_, address, UIImage::imageNamed(kPlaceholder));
  cellStyle = style;
  if (style != 0) {
    name_->setText(name);
    name_->setHidden(false);
  }
  setNeedsLayout();
}

void MemberCollectionCell::layoutSubviews() {
  const CGRect area = bounds();
  if (cellStyle != 0) {
    head_->setFrame(CGRectMake(10, 10, kAvatarSide, kAvatarSide));
    // The lower edge of an avatar centred in the tile, from which the name is placed, although the
    // avatar itself sits at y = 10. In a tile 60 high both edges are at 50 and the name starts at
    // 59 or 58; in one 100 high this gives 70, so the name starts at 79 or 78.
    const CGFloat centredBottom = (area.size.height + kAvatarSide) / 2;
    const CGFloat gap = Device::isIphone6OrLater() ? 9 : 8;
    name_->setFrame(CGRectMake(10, centredBottom + gap, area.size.width - 20, name_->font()->lineHeight()));
    name_->setHidden(false);
  } else {
    name_->setHidden(true);
    head_->setFrame(CGRectMake(10, (area.size.height - kAvatarSide) / 2, kAvatarSide, kAvatarSide));
  }
  UICollectionViewCell::layoutSubviews();
}
