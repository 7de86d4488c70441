/*
 * Lays out a directory row once, at construction, and afterwards just swaps its contents. Filling
 * a row replaces the icon, the three texts and the badge count together, and the badge goes
 * through one setter that construction and reuse also call with zero.
 */
#include "app/notes/screens/list/FriendNoteDirCell.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/notes/data/records/FriendNoteDirInfo.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

FriendNoteDirCell::FriendNoteDirCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  createSubviews();
}

void FriendNoteDirCell::createSubviews() {
  UIView& content = contentView();
  content.setBackgroundColor(UIColor::colorWithRGB255(241, 241, 241));
  const CGFloat width = content.bounds().size.width;
  icon_ = std::make_shared<UIImageView>(CGRectMake(12, 12, 36, 36));
  icon_->layer().setCornerRadius(4);
  icon_->setClipsToBounds(true);
  content.addSubview(icon_);

  const double titleLine = std::ceil(getDefaultFontWithSize(15)->lineHeight());
  // The width leaves 54 points on the left and 12 on the right, 66 in all; the flexible width
  // keeps both margins when the row is resized.
  title_ = std::make_shared<UILabel>(CGRectMake(54, 14, width - 66, titleLine));
  title_->setFont(getDefaultFontWithSize(15));
  title_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  title_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  content.addSubview(title_);
  const double subLine = std::ceil(getDefaultFontWithSize(12)->lineHeight());
  // The subtitle is placed by its bottom edge at 46: a line height of 15 puts its top at 31, and a
  // taller font grows upwards.
  subTitle_ = std::make_shared<UILabel>(CGRectMake(54, 46 - subLine, width - 66, subLine));
  subTitle_->setFont(getDefaultFontWithSize(12));
  subTitle_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  subTitle_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  content.addSubview(subTitle_);
  const UIFontPtr timeFont = getDefaultFontWithSize(Device::isIphone6OrLater() ? 14 : 12);
  // 112 is the label's width of 100 plus a right margin of 12, which the flexible left margin
  // preserves.
  time_ = std::make_shared<UILabel>(CGRectMake(bounds().size.width - 112, 12, 100, std::ceil(timeFont->lineHeight())));
  time_->setFont(timeFont);
  time_->setTextAlignment(NSTextAlignmentRight);
  time_->setTextColor(UIColor::colorWithRGB255(179, 179, 179));
  time_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  content.addSubview(time_);

  // The badge's centre is (48, 14): the icon's right edge, 12 + 36, and 2 points below its top. It
  // belongs to the content view because the icon clips its own subviews, and it is added last so
  // that it lies over the icon.
  badge_ = std::make_shared<UIView>(CGRectMake(48 - 9, 14 - 9, 18, 18));
  badge_->layer().setCornerRadius(9);
  badge_->setClipsToBounds(true);
  badgeLabel_ = std::make_shared<UILabel>(badge_->bounds());
  badgeLabel_->setTextColor(UIColor::whiteColor());
  badgeLabel_->setFont(getDefaultFontWithSize(13));
  badgeLabel_->setTextAlignment(NSTextAlignmentCenter);
  badge_->addSubview(badgeLabel_);
  content.addSubview(badge_);
  setMsgCount(0);
}

void FriendNoteDirCell::setFriendNoteDirInfo(const FriendNoteDirInfo& info) {
  icon_->setImage(UIImage::imageNamed(info.imgName));
  title_->setText(info.title);
  subTitle_->setText(info.subTitle);
  time_->setText(info.time);
  setMsgCount(info.unreadMsgCount);
}

void FriendNoteDirCell::setMsgCount(int64_t count) {
  // Zero clears the colour and the text but leaves the view in place, so the next count has
  // nothing to unhide. A count of 99 reads "99", and 100 takes the overflow text.
  if (count == 0) {
    badge_->setBackgroundColor(UIColor::clearColor());
    badgeLabel_->setText("");
    return;
  }
  badge_->setBackgroundColor(UIColor::redColor());
  badgeLabel_->setText(count < 100 ? stringWithFormat("%ld", static_cast<long>(count)) : kBadgeOverflow);
}

double FriendNoteDirCell::getStringWidth(const std::string& text, double fontSize, bool, double viewHeight) {
  if (text.empty()) return 0;
  return std::ceil(TextMetrics::width(text, getDefaultFontWithSize(fontSize), viewHeight));
}

// Drops the title and the badge; the icon, subtitle and time stay until `setFriendNoteDirInfo`
// overwrites them.
void FriendNoteDirCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  title_->setAttributedText(std::nullopt);
  setMsgCount(0);
}
